#pragma once
// Scene singleton that walks a first-time player through buying, placing and merging turrets on
// the first stage, holding back the wave and the shop until it ends. Text steps show a speech
// bubble and wait for the player to continue; action steps show a hand and wait for a purchase,
// a move onto the map or a merge. The step is saved, so an interrupted tutorial resumes there.
//
// Action steps look at the board as it is: when the slots a step would point at are gone (the
// player sold, moved or merged turrets early), the hand points at another pair that serves, or at
// the buy button (with the gold for one purchase) until the step can be done again, or the step
// is passed when nothing on the board can do it. The tutorial never leaves the player stuck.
//
// The manager sits on an object that stays active; only its panel is switched off at the end.

#include "game/tutorial/TutorialTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/services/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace game {

class TurretNode;

class TutorialManager : public platform::Component {
public:
    TutorialManager() {}

    static constexpr float HAND_MOVE_SECONDS = 2.5f;
    static constexpr float HAND_CHECK_SECONDS = 0.5f;
    // The buy button, by the name the scene gives it; the merge area's own button otherwise.
    static constexpr const char* BUY_BUTTON_NAME = "CreateTower";
    static constexpr const char* SHOP_BUTTON_NAME = "ShopButton";

    platform::Ref<platform::Image> tutorialClickingHand;
    platform::Ref<platform::Image> tutorialMergingHand;
    platform::Ref<platform::GameObject> textPanel;
    platform::Ref<platform::GameObject> textBubble;
    platform::Ref<platform::Text> textBubbleText;
    std::vector<platform::Ref<platform::Transform>> textBubblePositions;
    // Found by name when the scene did not set it; the shop may not exist at all.
    platform::Ref<platform::Button> shopButton;
    int turretsNeededForTutorialStep = 0;
    TutorialState currentState = TutorialState::WELCOME_TEXT;
    std::function<void()> ContinueAfterTextAction;
    // The tutorial's own UI, switched off when it ends (the manager's object stays on).
    platform::Ref<platform::GameObject> tutorialPanel;
    // Visible characters per line of the bubble: its label does not wrap by itself.
    int bubbleLineLength = 30;

    static inline TutorialManager* instance = nullptr;

    void StartTutorial();
    bool TutorialFinished();
    TutorialState GetTutorialState();
    void SetupCurrentTutorialState(TutorialState loadedState);
    void SetTutorialForState(TutorialState state);
    void SetNextTutorialStep();
    void ShowTutorialText(const std::string& text, std::function<void()> afterTextAction,
                          TutorialBubblePosition bubblePosition);
    void ContinueAfterText();
    // Whether a text waits for the continue control.
    bool HasTextWaiting() const { return static_cast<bool>(ContinueAfterTextAction); }
    void ShowTextThenNextStep(const std::string& text, TutorialBubblePosition bubblePosition) {
        ShowTutorialText(
            text, [this] { SetNextTutorialStep(); }, bubblePosition);
    }
    platform::Transform* GetBubblePositionAnchor(TutorialBubblePosition position) const;
    void RunBuyTurretsTutorial(int turretsToBuy);
    void OnTurretBought();
    void StartTurretToMapMovingTutorial();
    void StartMovingTutorial(glm::vec3 handStartPosition, glm::vec3 targetToMoveTo);
    void OnTurretMoved(platform::GameObject* turretNode);
    void StartMergePlaneAndMapTurrets();
    void StartMergingMergePlaneTurrets();
    void StartMergingTutorial(TurretNode* firstTurret, TurretNode* secondTurret);
    void OnTurretMerge();
    void HideTutorial();
    void HideTutorialPanel();

    // The saved step is read on the first frame, or earlier when the spawner asks first.
    bool HasLoaded() const { return loaded; }
    // Whether the current step is a buy, move or merge step.
    bool IsActionStep() const;
    // Whether the tutorial is on screen and waiting for the player.
    bool IsRunning() const { return running; }
    // Where the hands point now (canvas points), for the bot and tests.
    glm::vec3 HandStart() const { return handStart; }
    glm::vec3 HandTarget() const { return handTarget; }
    bool IsClickingHandShown() const;
    bool IsMergingHandShown() const;
    // The text broken into lines of at most `lineLength` visible characters at its spaces; markup
    // tags take no room.
    static std::string WrapText(const std::string& text, int lineLength);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureLoaded();
    void EnsureSubscribed();
    void Unsubscribe();
    void SetShopInteractable(bool interactable);
    platform::Button* ShopButton();
    platform::GameObject* BuyButtonObject() const;
    // The player's gold brought up to one purchase at the current price.
    void TopUpGoldToBuyPrice();
    // Shows the clicking hand on the buy button: a purchase is what the step needs first.
    void PointAtBuyButton();
    void StopHandTweens();
    void ShowHand(platform::Image* hand, glm::vec3 at);
    // Looks at the board again for the current move or merge step.
    void RefreshActionStep();
    void OnBoardChanged();
    bool IsMoveStep() const { return currentState == TutorialState::MOVE_TURRET_TO_MAP; }
    bool IsMergeStep() const;
    bool IsBuyStep() const;
    bool FreeMergeSlotExists() const;
    // Whether the slots the merging hand shows still hold what the step asks of them.
    bool HandPairStillServes() const;
    static glm::vec3 ScreenPointOf(const TurretNode* node);

    bool loaded = false;
    bool running = false;
    bool subscribed = false;
    bool replanPending = false;
    std::uint64_t replanFrame = 0;
    bool shopMissingReported = false;
    glm::vec3 handStart{0.0f};
    glm::vec3 handTarget{0.0f};
    // The slots the merging hand slides between; a swap moves turrets without an event, so they
    // are looked at again now and then.
    platform::Ref<TurretNode> handFrom;
    platform::Ref<TurretNode> handTo;
    float nextHandCheck = 0.0f;
    platform::TweenId handTween = 0;
    platform::EventToken continueToken = 0;
    platform::EventToken boughtToken = 0;
    platform::EventToken movedToken = 0;
    platform::EventToken mergedToken = 0;
    platform::EventToken soldToken = 0;
};

} // namespace game
