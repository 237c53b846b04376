#pragma once
// The boost panel: opened from either boost button on the battle screen, closed by its own
// button. It is hidden by its canvas group, never deactivated, so that nothing under it stops
// running (the boost managers sit beside it and keep their timers).

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <vector>

namespace game {

class BoostPanel : public platform::Component {
public:
    BoostPanel() {}

    platform::Ref<platform::CanvasGroup> panelGroup;
    std::vector<platform::Ref<platform::Button>> openButtons;
    platform::Ref<platform::Button> closeButton;

    void Show();
    void Hide();
    bool IsShown() const;

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);

    std::vector<platform::EventToken> openTokens;
    platform::EventToken closeToken = 0;
};

} // namespace game
