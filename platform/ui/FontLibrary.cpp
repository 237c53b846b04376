/*
 * Opens fonts through SDL_ttf on demand and keeps each one in a map by pixel size. Get hands out
 * pointers the library still owns, so callers must not close them.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace platform {

namespace {
// A function-local static is built on first use, so the override can be set before the shared
// library exists.
std::filesystem::path& FontOverride() {
    static std::filesystem::path path;
    return path;
}
} // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        Log::Error("text: cannot start the font library: {0}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The shared instance is destroyed at program exit; if SDL_ttf was shut down earlier, closing
    // its fonts is no longer allowed.
    if (TTF_WasInit() == 0) return;
    for (auto& [size, font] : fonts)
        TTF_CloseFont(font);
}

void FontLibrary::SetFontPath(std::filesystem::path path) {
    FontOverride() = std::move(path);
}

std::vector<std::filesystem::path> FontLibrary::Candidates() {
    std::vector<std::filesystem::path> candidates;
    if (!FontOverride().empty()) candidates.push_back(FontOverride());
    for (const char* path : DEFAULT_FONTS)
        candidates.emplace_back(path);
    return candidates;
}

TTF_Font* FontLibrary::Get(int pixelSize) {
    if (missing || TTF_WasInit() == 0) return nullptr;
    // Clamped before the lookup, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
    const std::vector<std::filesystem::path> candidates = Candidates();
    for (const auto& path : candidates) {
        if (TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize)) {
            fonts.emplace(pixelSize, font);
            return font;
        }
    }
    missing = true;
    Log::Error("text: no font found (tried {0}); labels are not drawn. Install the fonts-dejavu-core package",
               candidates.front().string());
    return nullptr;
}

} // namespace platform
