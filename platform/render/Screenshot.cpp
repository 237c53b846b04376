/*
 * Draws the world into an offscreen picture and returns it as a bitmap or saves it as PNG. Capture
 * sizes the picture, renders through a renderer and scene kept between calls, then reads the
 * pixels back; Save passes its result to the PNG writer.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/World.h"
#include "platform/render/PngFile.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"

#include <cmath>
#include <memory>
#include <string>

namespace platform {

namespace {
// Kept while screenshots keep their size, so the sprites are rasterised once per run, not per shot.
struct OffscreenTarget {
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    glm::ivec2 size{0};
};
OffscreenTarget& Target() {
    static OffscreenTarget target;
    return target;
}
} // namespace

Result<Bitmap> Screenshot::Capture(World& world, float scale) {
    // Written as a negation so that NaN is rejected too.
    if (!(scale > 0.0f && scale <= 4.0f))
        return MakeError("scale must be above 0 and at most 4, got " + std::to_string(scale));
    const glm::vec2 canvas = world.ScreenSize();
    // A 1080 x 1920 canvas at scale 0.5 gives 540 x 960 pixels; a tiny product still gives 1
    // pixel.
    const glm::ivec2 size{std::max(1, static_cast<int>(std::lround(canvas.x * scale))),
                          std::max(1, static_cast<int>(std::lround(canvas.y * scale)))};
    OffscreenTarget& target = Target();
    if (target.renderer == nullptr || target.size != size) {
        // The scene holds a reference to the renderer, so it has to go first.
        target.scene.reset();
        target.renderer.reset();
        auto made = SdlRenderer::Offscreen(size.x, size.y);
        if (!made) return MakeError(made.ErrorText());
        target.renderer = std::move(made.Value());
        target.scene = std::make_unique<SceneRenderer>(*target.renderer);
        target.size = size;
    }
    target.scene->Render(world);
    return target.renderer->ReadPixels();
}

Status Screenshot::Save(World& world, const std::filesystem::path& file, float scale) {
    auto picture = Capture(world, scale);
    if (!picture) return MakeError(picture.ErrorText());
    return PngFile::Save(picture.Value(), file);
}

} // namespace platform
