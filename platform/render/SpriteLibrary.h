#pragma once
// The game's art by name: one SVG file per sprite under the content root's "sprites" folder, named
// by its path there without ".svg" ("coin.svg" is "coin", "ui/icon_boss.svg" is "ui/icon_boss"; see
// content/sprites/README.md). An Image.sprite, Material.sprite or SpriteRenderer.sprite value is
// one of these names.
//
// Files are read on first use. A file that cannot be drawn is reported (its file and what is wrong)
// and stays in the library as a placeholder picture, so the mistake shows where the sprite is used.

#include "platform/core/Result.h"
#include "platform/render/VectorSprite.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SpriteLibrary {
public:
    // The library of the current content root (reloaded when the root changes).
    static SpriteLibrary& Shared();

    // Adds every *.svg file of the folder and its sub-folders, in name order. The problems of all
    // files, one a line; ok when every file can be drawn.
    Status LoadFolder(const std::filesystem::path& folder);
    // One sprite from its SVG text; `label` names its file in errors (e.g. "sprites/coin.svg"). A
    // document that cannot be drawn is added as a placeholder and reported.
    Status LoadSvg(std::string text, const std::string& name, const std::string& label);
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
