#pragma once
// The window an opened chest shows its rewards in, on the root of the "RewardsPopup" template
// beside its Popup and StateAnimator. The wallet has credited the rewards before it asks for this
// popup, so nothing here grants or loses anything: it only shows them.
//
// Closed chest -> (first press of next) the chest opens ("openChest") -> (each further press) one
// large reveal view at a time -> (the press after the last) the next control hides and
// "cardShowEnded" plays. The grid of every reward is there from the start, and the close button
// works in any state: it flies every reward to its button and closes the popup.
//
// The chest is animated once against a reference sheet of frames; after every frame's updates the
// frame on chestSpriteRenderer is swapped for the frame of the same name in the sheet of the chest
// being shown (SpriteSheetAnimation::SHEETS_PATH + the chest picture's name).

#include "game/economy/RewardData.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <map>
#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class StateAnimator;
} // namespace platform

namespace game {

class RewardsPopup : public platform::Component {
public:
    RewardsPopup() {}
    static constexpr const char* CHEST_OPENED_MESSAGE = "ChestOpened";
    static constexpr const char* OPEN_CHEST = "openChest";
    static constexpr const char* CARD_SHOW_ENDED = "cardShowEnded";
    static constexpr const char* START_ANIMATION = "startAnimation";
    static constexpr float REVEAL_SPEED = 2.0f;
    // The frame of the reference sheet the opening ends on.
    static constexpr const char* OPEN_FRAME = "open";

    platform::Ref<platform::Image> chestImage;
    platform::Ref<platform::Image> chestSpriteRenderer;
    platform::Ref<platform::GameObject> grid;
    const platform::Template* rewardCardTemplate = nullptr;
    const platform::Template* animatedRewardCard = nullptr;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::GameObject> animateNextButton;
    std::vector<platform::Ref<platform::GameObject>> rewardCards;
    std::vector<platform::Ref<platform::GameObject>> animatedCards;
    platform::Ref<platform::GameObject> currentlyAnimatedCard;
    bool chestOpenAnimationPlayed = false;
    std::string spriteSheetName;
    std::string loadedSpriteSheetName;
    std::map<std::string, std::string> spriteSheet; // frame name -> sprite

    void SetupRewardsPopup(const std::vector<RewardData>& rewards, const std::string& chestImageSprite);
    void AnimateNext();
    void StartCollectRewardAnimation();
    void LoadSpriteSheet();
    // End call of the "openChest" state: the chest shows its open frame.
    void ShowOpenedChest();

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    platform::StateAnimator* Animator() const;
    void BindButtons();
    void ClearViews();
    platform::GameObject* CreateView(const platform::Template* view, platform::GameObject* parent,
                                     const RewardData& reward);

    platform::EventToken nextToken = 0;
    platform::EventToken closeToken = 0;
    bool collected = false;
    std::string reportedMissingFrame; // a held frame that is not in the sheet warns once
    std::string shownFrame;           // the sprite last left on the chest, swapped or kept
};

} // namespace game
