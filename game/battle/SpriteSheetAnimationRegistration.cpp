/*
 * Registers SpriteSheetAnimation for lookup by name and teaches the JSON layer to write its frame
 * map but not to read one.
 */
#include "game/battle/SpriteSheetAnimation.h"
#include "platform/assets/AssetReferences.h"
#include "platform/render/SpriteRenderer.h"

#include <rttr/registration>

// SpriteSheetName is the writable way to choose a sheet; the loaded name and the map are read-only
// because LoadSpriteSheet sets them together.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::SpriteSheetAnimation;
    registration::class_<SpriteSheetAnimation>("SpriteSheetAnimation")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("SpriteSheetName", &SpriteSheetAnimation::SpriteSheetName)
        .property_readonly("LoadedSpriteSheetName", &SpriteSheetAnimation::LoadedSpriteSheetName)
        .property_readonly("spriteSheet", &SpriteSheetAnimation::spriteSheet)
        .property("spriteRenderer", &SpriteSheetAnimation::spriteRenderer)
        .method("LoadSpriteSheet", &SpriteSheetAnimation::LoadSpriteSheet);
    // The loaded sheet reads as an object of frame name to sprite name; it is filled by loading.
    using Sheet = std::map<std::string, std::string>;
    platform::JsonValue::RegisterConverter(
        type::get<Sheet>(),
        [](const nlohmann::json&, const type&, platform::JsonReadContext*,
           const std::string& fieldPath) -> platform::Result<variant> {
            // Reading always fails with this message, since a map supplied from outside could
            // disagree with LoadedSpriteSheetName.
            return platform::FieldError(fieldPath, "a sprite sheet is loaded by its name (SpriteSheetName)");
        },
        [](const variant& value) { return nlohmann::json(value.get_value<Sheet>()); });
}
