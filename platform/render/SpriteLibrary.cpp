#include "platform/render/SpriteLibrary.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/reflect/JsonValue.h"

#include <algorithm>
#include <fstream>
#include <rttr/type>
#include <sstream>

namespace platform {

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    const std::filesystem::path& root = AssetDatabase::ContentRoot();
    if (!library.loaded || library.loadedRoot != root) {
        library.Clear();
        library.loaded = true;
        library.loadedRoot = root;
        std::error_code error;
        if (std::filesystem::is_directory(root / "sprites", error))
            if (Status status = library.LoadFolder(root / "sprites"); !status)
                Log::Error("sprites: {0}", status.ErrorText());
    }
    return library;
}

void SpriteLibrary::Clear() {
    sprites.clear();
}

Status SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) {
        std::string text = "\"";
        text += folder.string();
        text += "\": ";
        text += error.message();
        return MakeError(text);
    }
    std::sort(files.begin(), files.end());
    std::string problems;
    auto report = [&](const std::string& text) { problems += (problems.empty() ? "" : "\n") + text; };
    for (const auto& file : files) {
        const std::string label = "sprites/" + file.filename().string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto document = AssetDatabase::ParseJson(text.str(), label);
        if (!document) {
            report(document.ErrorText());
            continue;
        }
        if (Status status = LoadJson(document.Value(), label); !status) report(status.ErrorText());
    }
    if (!problems.empty()) return MakeError(problems);
    return {};
}

Status SpriteLibrary::LoadJson(const nlohmann::json& document, const std::string& label) {
    if (!document.is_object() || !document.contains("sprites") || !document["sprites"].is_object())
        return MakeError(label + ": expected {\"sprites\": {\"<name>\": {...}}}");
    std::string problems;
    auto report = [&](const std::string& text) { problems += (problems.empty() ? "" : "\n") + text; };
    for (const auto& [name, value] : document["sprites"].items()) {
        auto read = JsonValue::Read(value, rttr::type::get<VectorSprite>(), nullptr, "");
        if (!read) {
            report(label + ": sprite \"" + name + "\": " + read.ErrorText());
            continue;
        }
        if (Status added = Add(name, read.Value().get_value<VectorSprite>(), label); !added)
            report(added.ErrorText());
    }
    if (!problems.empty()) return MakeError(problems);
    return {};
}

Status SpriteLibrary::Add(const std::string& name, VectorSprite sprite, const std::string& label) {
    if (name.empty()) return MakeError(label + ": a sprite needs a name");
    if (std::string problem = sprite.Problem(); !problem.empty())
        return MakeError(label + ": sprite \"" + name + "\": " + problem);
    if (sprites.contains(name)) return MakeError(label + ": sprite \"" + name + "\" is defined twice");
    sprites.emplace(name, std::move(sprite));
    return {};
}

const VectorSprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites.find(name);
    return it != sprites.end() ? &it->second : nullptr;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites)
        out.push_back(name);
    return out;
}

} // namespace platform
