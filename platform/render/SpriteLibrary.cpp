/*
 * Parses a folder tree of SVG files into a map of sprites and hands them out by name. Shared
 * empties and refills the map when the content root differs from the one last loaded; LoadFolder
 * walks the files and passes each text to LoadSvg, which stores the result. One failing file adds
 * to the report without stopping the others. Pointers from Find survive later insertions, since
 * map nodes do not move, but dangle after Clear.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    const std::filesystem::path& root = AssetDatabase::ContentRoot();
    if (!library.loaded || library.loadedRoot != root) {
        library.Clear();
        // Set before the attempt, so a folder that is missing or has faulty files is not walked
        // and reported again on every call; only a change of root loads again.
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
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".svg") files.push_back(it->path());
    // A failed walk returns before any file is read, so the map is left as it was.
    if (error) {
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a chain of + starting at a literal.
        std::string text = "\"";
        text += folder.string();
        text += "\": ";
        text += error.message();
        return MakeError(text);
    }
    // The order of a directory walk is unspecified; sorting gives the same report on every run.
    std::sort(files.begin(), files.end());
    std::string problems;
    for (const fs::path& file : files) {
        const std::string name = file.lexically_relative(folder).replace_extension().generic_string();
        const std::string label = "sprites/" + file.lexically_relative(folder).generic_string();
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Status added =
            in.bad() ? MakeError(label + ": cannot be read") : LoadSvg(std::move(text), name, label);
        if (!added) problems += (problems.empty() ? "" : "\n") + added.ErrorText();
    }
    if (!problems.empty()) return MakeError(problems);
    return {};
}

Status SpriteLibrary::LoadSvg(std::string text, const std::string& name, const std::string& label) {
    if (name.empty()) return MakeError(label + ": a sprite needs a name");
    // The first sprite of a name stays; the second is refused before its text is parsed.
    if (sprites.contains(name)) return MakeError(label + ": sprite \"" + name + "\" is defined twice");
    VectorSprite sprite = VectorSprite::FromSvg(std::move(text));
    // Copied out first, because the next line moves the sprite into the map.
    std::string problem = sprite.problem;
    sprites.emplace(name, std::move(sprite));
    if (!problem.empty()) return MakeError(label + ": " + problem + "; drawn as a placeholder");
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
