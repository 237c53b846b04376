#pragma once
// The game's font, opened once per pixel size and shared by everything that lays out or draws
// text: label textures, per-character label geometry and single glyphs.
//
// The font is DejaVu Sans Bold from the system's fonts-dejavu-core package (regular as a
// fallback, or SetFontPath). Without a font, text has no geometry and is not drawn; the reason
// is logged once.

#include <filesystem>
#include <map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary {
public:
    static constexpr int MAX_PIXEL_SIZE = 512;
    static constexpr const char* DEFAULT_FONTS[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };

    static FontLibrary& Shared();
    ~FontLibrary();

    // For fonts opened after the call (tests, a game shipping its own font).
    static void SetFontPath(std::filesystem::path path);
    // The paths tried in order: the override, then the defaults.
    static std::vector<std::filesystem::path> Candidates();

    // The font at pixelSize (clamped to 1 .. MAX_PIXEL_SIZE); null when there is none.
    TTF_Font* Get(int pixelSize);

private:
    FontLibrary();
    std::map<int, TTF_Font*> fonts;
    bool missing = false;
};

} // namespace platform
