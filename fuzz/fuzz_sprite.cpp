// A sprite file from outside, read as the sprite library reads content/sprites/*.json, and every
// sprite it accepts drawn once, small: drawing is where a bad number would turn into a bad pixel.
#include "platform/assets/AssetDatabase.h"
#include "platform/reflect/JsonValue.h"
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::SpriteLibrary library;
    library.Clear();
    auto document = platform::AssetDatabase::ParseJson(
        std::string_view(reinterpret_cast<const char*>(data), size), "sprites/fuzz.json");
    if (!document) return 0;
    (void)library.LoadJson(document.Value(), "sprites/fuzz.json");
    for (const std::string& name : library.Names()) {
        const platform::VectorSprite* sprite = library.Find(name);
        // At most 24 pixels each way: every shape and edge is still drawn, in a fraction of the time.
        const float longest = std::max(sprite->size.x, sprite->size.y);
        (void)sprite->Rasterise(std::min(1.0f, 24.0f / longest));
    }
    return 0;
}
