#pragma once
// Lets one chest animation show several chest skins: the animation sets frames of one sheet by
// name on the sprite renderer, and after every frame's updates this component swaps in the frame
// of the same name from the sheet named SpriteSheetName. A sheet is a folder of sprites,
// sprites/AnimationSprites/Chests/<sheet>/<frame>.svg, keyed by frame name.

#include "platform/core/Component.h"

#include <map>
#include <string>

namespace platform {
class SpriteRenderer;
}

namespace game {

class SpriteSheetAnimation : public platform::Component {
public:
    SpriteSheetAnimation() {}
    static constexpr const char* SHEETS_PATH = "AnimationSprites/Chests/";

    std::string SpriteSheetName;
    std::string LoadedSpriteSheetName;
    std::map<std::string, std::string> spriteSheet; // frame name -> sprite name
    platform::Ref<platform::SpriteRenderer> spriteRenderer;

    void LoadSpriteSheet();

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::string reportedMissing; // the frame last reported missing, so a held frame warns once
};

} // namespace game
