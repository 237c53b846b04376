#pragma once
// The information popup of a turret card: its stats in a grid (damage with the gain of the next
// level, range, rate of fire, splash), the copies toward the next level, and the select and
// upgrade buttons. A new instance is taken from the popup service at each opening; after a press
// it draws itself again, so what it shows is never a level or a selection behind.

#include "game/cards/UpgradeButtonLook.h"

#include "platform/assets/Template.h"
#include "platform/core/Component.h"

#include <functional>
#include <string>

namespace platform {
class Button;
class Image;
class Text;
class Transform;
} // namespace platform

namespace game {

class TurretCard;

class TurretInfoPopup : public platform::Component {
public:
    TurretInfoPopup() {}
    using CardAction = std::function<void()>;
    static constexpr const char* DAMAGE_STAT = "Damage";
    static constexpr const char* RANGE_STAT = "Range";
    static constexpr const char* RATE_OF_FIRE_STAT = "Rate Of Fire";
    static constexpr const char* SPLASH_STAT = "Has Splash";

    platform::Ref<platform::Image> backgroundImage;
    platform::Ref<platform::Text> turretName;
    platform::Ref<platform::Image> turretImage;
    platform::Ref<platform::GameObject> grid;
    // One stat line of the grid: a text label at its root.
    const platform::Template* gridCellTemplate = nullptr;
    platform::Ref<platform::Image> progressBarForeground;
    platform::Ref<platform::Text> progressBarText;
    platform::Ref<platform::GameObject> upgradeIcon;
    platform::Ref<platform::Button> selectButton;
    platform::Ref<platform::Text> selectButtonText;
    platform::Ref<platform::Button> upgradeButton;
    platform::Ref<platform::Text> upgradeButtonText;
    platform::Ref<platform::Button> closeButton;
    bool hasEnoughCards = false;
    // Whether a press of the upgrade button levels the card (copies and soft currency both there).
    bool canUpgrade = false;
    // The look of the upgrade button while it cannot level the card.
    std::string unavailableSprite = "button_disabled";
    TurretCard* card = nullptr;

    void SetupTurretInfoCard(TurretCard* turretCard, CardAction selectCardAction,
                             CardAction upgradeCardAction);
    void CreateGrid(TurretCard* turretCard);
    platform::GameObject* CreateIntGridCell(const std::string& statType, int currentStat,
                                            int upgradedStatDiff);
    platform::GameObject* CreateBoolGridCell(const std::string& statType, bool currentStat);
    void CreateProgressBar(TurretCard* turretCard);
    void SetupButtons(TurretCard* turretCard, CardAction selectCardAction, CardAction upgradeCardAction);
    void SetupSelectButton(int cardId, CardAction selectCardAction);
    void SetupUpgradeButton(int neededSoftCurrency, CardAction upgradeCardAction);
    // The select and upgrade buttons' presses, refused with a floating message when the card
    // cannot be selected or levelled.
    void PressSelect();
    void PressUpgrade();
    void Close();
    static void DestroyChildren(platform::Transform* transform);
    // "{0}: {1} {2}" with the gain in green after "+ " when there is one.
    static std::string IntCellText(const std::string& statType, int currentStat, int upgradedStatDiff);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;

private:
    platform::GameObject* CreateCell(const std::string& text);
    void Redraw();

    CardAction selectAction;
    CardAction upgradeAction;
    UpgradeButtonLook upgradeLook;
};

} // namespace game
