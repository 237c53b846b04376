#pragma once
// The game's art by name: vector sprites read from content/sprites/*.json, each file
// {"sprites": {"<name>": {"size": [w, h], "layers": [...]}, ...}} (see VectorSprite.h for the
// layer fields and content/sprites/README.md for the names the game ships). An Image.sprite,
// Material.sprite or SpriteRenderer.sprite value is one of these names.
//
// Files are read on first use from the content root's "sprites" folder; a file with an error is
// reported (file, sprite and field) and its other sprites still load. Names are unique across
// files: a second definition is an error and the first one stays.

#include "platform/core/Result.h"
#include "platform/render/VectorSprite.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SpriteLibrary {
public:
    // The library of the current content root (reloaded when the root changes).
    static SpriteLibrary& Shared();

    // Adds every *.json file of the folder, in name order. The errors of all files, one a line;
    // ok when every file loaded.
    Status LoadFolder(const std::filesystem::path& folder);
    // One file's sprites; `label` names it in errors (e.g. "sprites/map.json").
    Status LoadJson(const nlohmann::json& document, const std::string& label);
    Status Add(const std::string& name, VectorSprite sprite, const std::string& label);
    void Clear();

    // Null for an unknown name.
    const VectorSprite* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t Size() const { return sprites.size(); }

private:
    std::map<std::string, VectorSprite, std::less<>> sprites;
    std::filesystem::path loadedRoot;
    bool loaded = false;
};

} // namespace platform
