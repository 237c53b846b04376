/*
 * Redirects the frame name on the renderer to the same-named frame of the chosen sheet. Loading
 * indexes that sheet by bare frame name; the late update reloads when the sheet name has changed,
 * then looks the frame up.
 */
#include "game/battle/SpriteSheetAnimation.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace platform;

void SpriteSheetAnimation::Start() {
    spriteRenderer = GetGameObject()->GetComponent<SpriteRenderer>();
    LoadSpriteSheet();
}

void SpriteSheetAnimation::LoadSpriteSheet() {
    spriteSheet.clear();
    const std::string prefix = std::string(SHEETS_PATH) + SpriteSheetName + "/";
    // With sheet "Gold", AnimationSprites/Chests/Gold/open is stored under "open"; a name with a
    // further slash is skipped as belonging to a subfolder.
    for (const std::string& name : SpriteLibrary::Shared().Names())
        if (name.compare(0, prefix.size(), prefix) == 0 && name.find('/', prefix.size()) == std::string::npos)
            spriteSheet.emplace(name.substr(prefix.size()), name);
    if (spriteSheet.empty())
        Log::Warning("{0}: no sprite sheet \"{1}\"", GetGameObject()->Path(), SpriteSheetName);
    // Recorded even when nothing matched, so LateUpdate does not reload and warn again every
    // frame.
    LoadedSpriteSheetName = SpriteSheetName;
}

void SpriteSheetAnimation::LateUpdate() {
    if (SpriteSheetName != LoadedSpriteSheetName) LoadSpriteSheet();
    SpriteRenderer* renderer = spriteRenderer.Get();
    if (renderer == nullptr || renderer->sprite.empty()) return;
    const std::size_t slash = renderer->sprite.rfind('/');
    const std::string frame =
        slash == std::string::npos ? renderer->sprite : renderer->sprite.substr(slash + 1);
    const auto found = spriteSheet.find(frame);
    if (found == spriteSheet.end()) {
        if (reportedMissing != frame) {
            reportedMissing = frame;
            Log::Warning("{0}: sprite sheet \"{1}\" has no frame \"{2}\"", GetGameObject()->Path(),
                         LoadedSpriteSheetName, frame);
        }
        return;
    }
    // A sprite already swapped maps to itself, so repeating this is harmless.
    renderer->sprite = found->second;
}

} // namespace game
