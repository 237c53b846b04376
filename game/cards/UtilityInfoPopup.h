#pragma once
// The information popup of a utility card: its description, the copies toward the next level and
// the upgrade button (a level of a utility card raises the buy merge level or opens a merge slot).
// A new instance is taken from the popup service at each opening; after a press it draws itself
// again.

#include "game/cards/UpgradeButtonLook.h"

#include "platform/core/Component.h"

#include <functional>
#include <string>

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform

namespace game {

class TurretCard;

class UtilityInfoPopup : public platform::Component {
public:
    UtilityInfoPopup() {}
    using CardAction = std::function<void()>;

    platform::Ref<platform::Text> cardName;
    platform::Ref<platform::Image> cardImage;
    platform::Ref<platform::Text> descriptionText;
    platform::Ref<platform::Image> progressBarForeground;
    platform::Ref<platform::Text> progressBarText;
    platform::Ref<platform::GameObject> upgradeIcon;
    platform::Ref<platform::Button> upgradeButton;
    platform::Ref<platform::Text> upgradeButtonText;
    platform::Ref<platform::Button> closeButton;
    bool hasEnoughCards = false;
    bool canUpgrade = false;
    std::string unavailableSprite = "button_disabled";
    TurretCard* card = nullptr;

    void SetupUtilityInfoCard(TurretCard* utilityCard, CardAction upgradeCardAction);
    void CreateProgressBar(TurretCard* utilityCard);
    void SetupButtons(TurretCard* utilityCard, CardAction upgradeCardAction);
    void SetupUpgradeButton(int neededSoftCurrency, CardAction upgradeCardAction);
    void PressUpgrade();
    void Close();

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;

private:
    void Redraw();

    CardAction upgradeAction;
    UpgradeButtonLook upgradeLook;
};

} // namespace game
