// One sprite file as the game reads it: an SVG document checked, then rasterised at a small and at
// its own size through SDL2_image, as the renderer and the rich-text icons do.

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/VectorSprite.h"

#include <SDL_error.h>

#include <cstddef>
#include <cstdint>
#include <string>

// SDL2_image 2.6's SVG parser loses a few bytes on some malformed documents (this target found
// it). The game reads its sprite files once, at start-up, so the loss is bounded; the leak check
// stays on for everything else. The full malloc stacks it needs to name the library's function cost
// speed, which this target can spare.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:IMG_LoadSizedSVG_RW\n";
}
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetConsoleEnabled(false);
        // SDL keeps its error text in storage it allocates for the thread on the first error and
        // keeps for the thread's life; making it here keeps it out of the per-input leak check.
        SDL_SetError("warm-up");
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
