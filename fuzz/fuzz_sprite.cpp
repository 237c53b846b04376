// One sprite file as the game reads it: an SVG document checked, then rasterised at a small and at
// its own size through SDL2_image, as the renderer and the rich-text icons do.

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/VectorSprite.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    platform::SpriteLibrary library;
    (void)library.LoadSvg(std::string(reinterpret_cast<const char*>(data), size), "fuzzed",
                          "sprites/fuzzed.svg");
    const platform::VectorSprite* sprite = library.Find("fuzzed");
    if (sprite == nullptr) return 0;
    (void)sprite->Rasterise(0.25f);
    // Its own size is at most 4096 x 4096 by the checks; keep the fuzzer fast on big documents.
    if (sprite->size.x * sprite->size.y <= 256.0f * 256.0f) (void)sprite->Rasterise(1.0f);
    return 0;
}
