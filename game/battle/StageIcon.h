#pragma once
// One icon of the stage progress panel: the stage number, a boss mark with its caption, a
// reward mark for a stage whose wave reward is still to be won, and the highlight of the
// current stage. Its size and highlight change through the option-table tween service.

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace game {

class StageIcon : public platform::Component {
public:
    StageIcon() {}
    static constexpr float CURRENT_SCALE = 1.0f;
    static constexpr float DEFAULT_SCALE = 0.8f;
    static constexpr float TWEEN_SECONDS = 0.5f;

    platform::Ref<platform::GameObject> iconHolder;
    platform::Ref<platform::GameObject> currentIcon;
    platform::Ref<platform::GameObject> bossIcon;
    platform::Ref<platform::Text> stageText;
    platform::Ref<platform::GameObject> stageBottomText;
    platform::Ref<platform::GameObject> rewardIcon;
    bool isBossIcon = false;

    void SetupIcon(int stageIndex, bool isBoss, bool showReward);
    void SetAsCurrent();
    void SetAsDefault();
    void ShowCurrentIcon();
    void HideCurrentIcon();
    void ChangeCurrentIconAlpha(float newValue);

    RTTR_ENABLE(platform::Component)

private:
    float CurrentIconAlpha() const;
    void ScaleHolderTo(float scale);
};

} // namespace game
