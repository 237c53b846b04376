/*
 * Turns clicks on two buttons into PlayControl calls and shows the resulting speed. A press does
 * not write the label itself: the text follows OnSpeedChanged, so a change made elsewhere reaches
 * it by the same path.
 */
#include "game/ui/BattleControls.h"

#include "platform/core/Log.h"
#include "platform/render/PlayControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

using namespace platform;

void BattleControls::Awake() {
    if (Button* b = pauseButton.Get()) b->onClick.Subscribe(this, [this] { PressPause(); });
    if (Button* b = speedButton.Get()) b->onClick.Subscribe(this, [this] { PressSpeed(); });
    speedToken = PlayControl::OnSpeedChanged.Subscribe(this, [this](int speed) { UpdateSpeedText(speed); });
    // The event reports only later changes, so the label is first filled from the current speed; a
    // speed of 2 gives "x2".
    UpdateSpeedText(PlayControl::Speed());
}

void BattleControls::OnDestroy() {
    // The event is static and outlives this component, so the token kept in Awake is used to
    // remove the handler that captured `this`.
    PlayControl::OnSpeedChanged.Unsubscribe(speedToken);
}

void BattleControls::PressPause() {
    Log::Info("pause pressed");
    PlayControl::TogglePause();
}

void BattleControls::PressSpeed() {
    PlayControl::CycleSpeed();
}

void BattleControls::UpdateSpeedText(int speed) {
    if (Text* label = speedText.Get()) label->SetText(fmt::format("x{0}", speed));
}

} // namespace game
