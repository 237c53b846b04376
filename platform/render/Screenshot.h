#pragma once
// A picture of the world as the player would see it, drawn offscreen (no window or display
// needed): the automation console's screenshot command and the tests use it.

#include "platform/core/Result.h"
#include "platform/render/Bitmap.h"

#include <filesystem>

namespace platform {

class World;

class Screenshot {
public:
    // The world's screen at `scale` pixels per canvas unit.
    static Result<Bitmap> Capture(World& world, float scale = 1.0f);
    static Status Save(World& world, const std::filesystem::path& file, float scale = 1.0f);
};

} // namespace platform
