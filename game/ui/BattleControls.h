#pragma once
// The battle's pause and fast-forward as buttons a finger can press, beside the Esc and Space
// keys of the desktop. Both ask PlayControl, which the window applies; the speed button shows the
// speed in play, whoever changed it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class BattleControls : public platform::Component {
public:
    BattleControls() {}
    platform::Ref<platform::Button> pauseButton;
    platform::Ref<platform::Button> speedButton;
    platform::Ref<platform::Text> speedText;

    void PressPause();
    void PressSpeed();
    // "x1", "x2" or "x4".
    void UpdateSpeedText(int speed);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::EventToken speedToken = 0;
};

} // namespace game
