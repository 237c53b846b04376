/*
 * Fills in one stage icon and animates its size and highlight. SetupIcon has to come before
 * SetAsCurrent or SetAsDefault, because it stores the boss flag that decides whether they touch
 * the highlight. The fades run through the tween service, which feeds alpha values back into
 * ChangeCurrentIconAlpha.
 */
#include "game/battle/StageIcon.h"

#include "platform/core/Log.h"
#include "platform/services/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

using namespace platform;

void StageIcon::SetupIcon(int stageIndex, bool isBoss, bool showReward) {
    Log::Info("setuping icon ${0} | ${1}", stageIndex, isBoss);
    if (bossIcon) bossIcon->SetActive(isBoss);
    if (stageBottomText) stageBottomText->SetActive(isBoss);
    if (rewardIcon) rewardIcon->SetActive(showReward);
    isBossIcon = isBoss;
    if (stageText) stageText->SetText(fmt::format("{0}", stageIndex));
}

void StageIcon::ScaleHolderTo(float scale) {
    if (!iconHolder) return;
    TweenService::ScaleTo(
        iconHolder.Get(),
        {{"scale", glm::vec3(scale, scale, scale)}, {"time", TWEEN_SECONDS}, {"easetype", Ease::CUBIC_OUT}});
}

void StageIcon::SetAsCurrent() {
    ScaleHolderTo(CURRENT_SCALE);
    // A boss icon changes size but leaves the highlight alone.
    if (!isBossIcon) ShowCurrentIcon();
}

void StageIcon::SetAsDefault() {
    ScaleHolderTo(DEFAULT_SCALE);
    if (!isBossIcon) HideCurrentIcon();
}

// A missing highlight counts as hidden, one without a CanvasGroup as fully shown.
float StageIcon::CurrentIconAlpha() const {
    if (!currentIcon) return 0.0f;
    const CanvasGroup* group = currentIcon->GetComponent<CanvasGroup>();
    return group != nullptr ? group->alpha : 1.0f;
}

void StageIcon::ShowCurrentIcon() {
    // Already fully shown, so calling this again does not restart the fade.
    if (CurrentIconAlpha() == 1.0f) return;
    // The callback is passed as text, so renaming ChangeCurrentIconAlpha means changing this
    // string too.
    TweenService::ValueTo(GetGameObject(), {{"from", 0.0f},
                                            {"to", 1.0f},
                                            {"time", TWEEN_SECONDS},
                                            {"onupdate", std::string("ChangeCurrentIconAlpha")}});
}

void StageIcon::HideCurrentIcon() {
    if (CurrentIconAlpha() == 0.0f) return;
    TweenService::ValueTo(GetGameObject(), {{"from", 1.0f},
                                            {"to", 0.0f},
                                            {"time", TWEEN_SECONDS},
                                            {"onupdate", std::string("ChangeCurrentIconAlpha")}});
}

void StageIcon::ChangeCurrentIconAlpha(float newValue) {
    if (!currentIcon) return;
    // Activated first, as an inactive highlight would stay unseen whatever its alpha.
    currentIcon->SetActive(true);
    if (CanvasGroup* group = currentIcon->GetComponent<CanvasGroup>()) group->alpha = newValue;
}

} // namespace game
