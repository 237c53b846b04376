#pragma once
// One card of the card screen: picture, name, level and the copies gathered toward the next level.
// A card not found yet is drawn locked (tinted picture, grey star, no name, level or count) and
// ignores taps; an owned card opens its information popup. The view redraws itself when its
// copies change or it levels up, and marks itself when a chest has just brought copies.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <string>

namespace platform {
class Button;
class Image;
class Material;
class Text;
} // namespace platform

namespace game {

class TurretCard;

class TurretCardGUI : public platform::Component {
public:
    TurretCardGUI() {}
    static constexpr const char* TURRET_INFO_POPUP = "TurretInfoPopup";
    static constexpr const char* UTILITY_INFO_POPUP = "UtilityInfoPopup";
    // Shown instead of the copies count once a card cannot level any further.
    static constexpr const char* MAX_LEVEL_TEXT = "Max";

    TurretCard* turretCard = nullptr;
    platform::Ref<platform::Image> cardBackgroundImage;
    platform::Ref<platform::Image> cardNameBackgroundImage;
    platform::Ref<platform::Image> turretImage;
    platform::Ref<platform::Text> cardNameText;
    platform::Ref<platform::Text> cardLevelText;
    platform::Ref<platform::Text> progressText;
    platform::Ref<platform::Image> cardlevelStarImage;
    platform::Ref<platform::GameObject> progressBar;
    platform::Ref<platform::Image> progressBarFill;
    platform::Ref<platform::GameObject> newsStar;
    platform::Ref<platform::Button> infoButton;
    platform::Color lockedColor{0.22f, 0.2f, 0.24f, 1.0f};
    platform::Material* greyScaleMaterial = nullptr;
    int cardOwning = 0;
    // Optional padlock over the picture of a card not found yet.
    platform::Ref<platform::GameObject> lockedIcon;

    void SetTurretCard(TurretCard* card);
    void SetupCardGUI();
    void RefreshCardGUI(int cardIndex);
    void ApplyLockedState();
    void ApplyUnlockedState();
    void ShowCardInfo();
    void CreateTurretCardInfoPopup();
    void CreateUtilityCardInfoPopup();
    void ShowNewsStar(int cardId);
    bool IsLocked() const;

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;

private:
    void RememberStarLook();

    bool walletSubscribed = false;
    bool starLookKnown = false;
    platform::Color starColor = platform::Color::White();
    std::string starSprite;
};

} // namespace game
