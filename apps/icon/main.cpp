// Renders the game's icon from its vector art, at build time, in the sizes desktops look for:
//   lootguard-icon CONTENT_DIR SPRITE OUT_DIR SIZE...
// writes OUT_DIR/<size>x<size>/apps/lootguard.png for each size (the hicolor theme's layout). The
// sprite is scaled to fit the square and centred; what it does not cover stays transparent.

#include "platform/render/PngFile.h"
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

using namespace platform;

namespace {

Bitmap Square(const VectorSprite& sprite, int size) {
    const float scale = static_cast<float>(size) / std::max(sprite.size.x, sprite.size.y);
    const Bitmap drawn = sprite.Rasterise(scale);
    Bitmap out(size, size);
    const int left = (size - drawn.width) / 2;
    const int top = (size - drawn.height) / 2;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if (out.Contains(left + x, top + y)) out.At(left + x, top + y) = drawn.At(x, y);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: lootguard-icon CONTENT_DIR SPRITE OUT_DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::string name = argv[2];
    const std::filesystem::path out = argv[3];
    SpriteLibrary library;
    if (Status loaded = library.LoadFolder(content / "sprites"); !loaded) {
        std::cerr << "lootguard-icon: " << loaded.ErrorText() << '\n';
        return 1;
    }
    const VectorSprite* sprite = library.Find(name);
    if (sprite == nullptr) {
        std::cerr << "lootguard-icon: no sprite \"" << name << "\" in " << (content / "sprites").string()
                  << '\n';
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc{} || end != text.data() + text.size() || size < 8 || size > 1024) {
            std::cerr << "lootguard-icon: size \"" << text << "\" is not a whole number from 8 to 1024\n";
            return 2;
        }
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::error_code made;
        std::filesystem::create_directories(out / folder / "apps", made);
        if (Status saved = PngFile::Save(Square(*sprite, size), out / folder / "apps" / "lootguard.png");
            !saved) {
            std::cerr << "lootguard-icon: " << saved.ErrorText() << '\n';
            return 1;
        }
    }
    return 0;
}
