/*
 * Runs the popup that opens a chest and hands out its rewards. SetupRewardsPopup builds a grid
 * view and a hidden reveal view for each reward; presses of the next button then open the chest
 * and show the reveal views one by one, and the close button flies the grid views' icons and
 * closes the popup. Meanwhile LateUpdate replaces the chest's current frame with the frame of the
 * same name from the sheet of the chest being opened, so one animation can serve several chest
 * looks.
 */
#include "game/rewards/RewardsPopup.h"

#include "game/battle/SpriteSheetAnimation.h"
#include "game/rewards/RewardCard.h"
#include "platform/anim/StateAnimator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/MessageBus.h"
#include "platform/services/Popup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

using namespace platform;

namespace {

// The last "/"-separated part of a sprite path: the name a chest picture or a frame goes by.
std::string LastPart(const std::string& path) {
    // "a/b/open" gives "open"; a name without a slash comes back whole.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void DestroyView(const Ref<GameObject>& view) {
    if (GameObject* object = view.Get()) World::Current()->Destroy(object);
}

} // namespace

void RewardsPopup::Awake() {
    BindButtons();
}

void RewardsPopup::Start() {
    LoadSpriteSheet();
}

StateAnimator* RewardsPopup::Animator() const {
    return GetGameObject()->GetComponent<StateAnimator>();
}

// A token of 0 means not subscribed yet. That lets Awake and each setup call this freely: a button
// that was absent earlier is bound later, and none is bound twice, which would run its handler
// twice per press.
void RewardsPopup::BindButtons() {
    if (closeToken == 0) {
        if (Button* button = closeButton.Get())
            closeToken = button->onClick.Subscribe(this, [this] { StartCollectRewardAnimation(); });
    }
    if (nextToken == 0) {
        GameObject* next = animateNextButton.Get();
        if (Button* button = next != nullptr ? next->GetComponent<Button>() : nullptr)
            nextToken = button->onClick.Subscribe(this, [this] { AnimateNext(); });
    }
}

void RewardsPopup::ClearViews() {
    // Destroyed, not just detached: a detached view would live on, unseen and unowned.
    if (GameObject* container = grid.Get())
        for (const std::unique_ptr<GameObject>& child : container->Children())
            World::Current()->Destroy(child.get());
    // Reveal views hang under the popup itself, not the grid, so the loop above doesn't reach
    // them.
    for (const Ref<GameObject>& view : animatedCards)
        DestroyView(view);
    // AnimateNext takes the shown view out of animatedCards, so it needs its own destroy.
    DestroyView(currentlyAnimatedCard);
    rewardCards.clear();
    animatedCards.clear();
    currentlyAnimatedCard = nullptr;
}

GameObject* RewardsPopup::CreateView(const Template* view, GameObject* parent, const RewardData& reward) {
    GameObject* object = Instantiate(view, parent);
    if (object == nullptr) return nullptr;
    if (RewardCard* card = object->GetComponent<RewardCard>())
        card->SetupReward(reward);
    else
        Log::Warning("{0}: the reward view has no RewardCard", object->Path());
    return object;
}

void RewardsPopup::SetupRewardsPopup(const std::vector<RewardData>& rewards,
                                     const std::string& chestImageSprite) {
    MessageBus::Send(CHEST_OPENED_MESSAGE);
    if (Image* image = chestImage.Get()) image->sprite = chestImageSprite;
    // LateUpdate notices the changed name and reloads the sheet, so setup may also come after
    // Start.
    spriteSheetName = LastPart(chestImageSprite);

    ClearViews();
    GameObject* container = grid.Get();
    if (container == nullptr)
        Log::Warning("{0}: the rewards popup has no grid; the rewards are revealed without it",
                     GetGameObject()->Path());
    for (const RewardData& reward : rewards) {
        if (container == nullptr) break;
        if (GameObject* view = CreateView(rewardCardTemplate, container, reward))
            rewardCards.emplace_back(view);
    }
    for (const RewardData& reward : rewards) {
        GameObject* view = CreateView(animatedRewardCard, GetGameObject(), reward);
        if (view == nullptr) continue;
        // Waits out of sight until its turn in the reveal.
        view->SetActive(false);
        animatedCards.emplace_back(view);
    }
    // Clearing both flags lets a popup that is set up again start with the chest press and be
    // collected once more.
    chestOpenAnimationPlayed = false;
    collected = false;
    if (GameObject* next = animateNextButton.Get()) next->SetActive(true);
    BindButtons();
}

// With two rewards, the first press opens the chest, the second and third show the reveal views,
// and the fourth finds the queue empty, hides the button and reports the end of the show to the
// animator.
void RewardsPopup::AnimateNext() {
    StateAnimator* animator = Animator();
    if (!chestOpenAnimationPlayed) {
        if (animator != nullptr) animator->SetBool(OPEN_CHEST, true);
        chestOpenAnimationPlayed = true;
        return;
    }
    if (currentlyAnimatedCard) {
        World::Current()->Destroy(currentlyAnimatedCard.Get());
        currentlyAnimatedCard = nullptr;
    }
    while (!animatedCards.empty()) {
        GameObject* view = animatedCards.front().Get();
        // Erased before the null check, so the loop moves on past views that are gone.
        animatedCards.erase(animatedCards.begin());
        if (view == nullptr) continue; // gone with its parent or destroyed from outside
        currentlyAnimatedCard = view;
        view->SetAsLastSibling();
        view->SetActive(true);
        if (StateAnimator* cardAnimator = view->GetComponent<StateAnimator>()) {
            cardAnimator->SetSpeed(REVEAL_SPEED);
            cardAnimator->SetBool(START_ANIMATION, true);
        }
        return;
    }
    if (GameObject* next = animateNextButton.Get()) next->SetActive(false);
    if (animator != nullptr) animator->SetBool(CARD_SHOW_ENDED, true);
}

void RewardsPopup::StartCollectRewardAnimation() {
    // A second press while the popup is closing would fly every reward again.
    if (collected) return;
    collected = true;
    // The grid views fly, because reveal views are destroyed as the reveal advances.
    for (const Ref<GameObject>& view : rewardCards)
        if (GameObject* object = view.Get())
            if (RewardCard* card = object->GetComponent<RewardCard>()) card->DoAnimation();
    if (Popup* popup = GetGameObject()->GetComponent<Popup>())
        popup->Close();
    else
        World::Current()->Destroy(GetGameObject());
}

// Maps each frame's bare name to its full sprite name. Only direct entries count: with a prefix
// ending in "gold/", "gold/open" is stored under "open", while "gold/old/open" is passed over
// because of its further slash.
void RewardsPopup::LoadSpriteSheet() {
    spriteSheet.clear();
    const std::string prefix = std::string(SpriteSheetAnimation::SHEETS_PATH) + spriteSheetName + "/";
    for (const std::string& name : SpriteLibrary::Shared().Names())
        if (name.compare(0, prefix.size(), prefix) == 0 && name.find('/', prefix.size()) == std::string::npos)
            spriteSheet.emplace(name.substr(prefix.size()), name);
    if (spriteSheet.empty())
        Log::Warning("{0}: no chest frames under \"{1}\"; the chest keeps the frames it is animated with",
                     GetGameObject()->Path(), prefix);
    // Recorded even when no frame was found; otherwise LateUpdate would search and warn again
    // every frame.
    loadedSpriteSheetName = spriteSheetName;
    // Forgetting the last swap makes LateUpdate look up the current frame in the new sheet even if
    // the sprite hasn't changed.
    shownFrame.clear();
}

void RewardsPopup::ShowOpenedChest() {
    Image* chest = chestSpriteRenderer.Get();
    if (chest == nullptr) return;
    const std::size_t slash = chest->sprite.rfind('/');
    if (slash != std::string::npos) {
        // Keeps the folder with its slash and replaces only the frame name; a sprite without a
        // folder goes through the loaded sheet instead.
        chest->sprite = chest->sprite.substr(0, slash + 1) + OPEN_FRAME;
    } else if (auto found = spriteSheet.find(OPEN_FRAME); found != spriteSheet.end()) {
        chest->sprite = found->second;
    }
}

// When an animation writes a frame such as "base/f2", this looks up "f2" and puts the sheet's
// sprite in its place. Writing "base/f2" again differs from shownFrame, so the swap is repeated.
void RewardsPopup::LateUpdate() {
    if (spriteSheetName != loadedSpriteSheetName) LoadSpriteSheet();
    Image* chest = chestSpriteRenderer.Get();
    // Nothing new since the last swap: the frame is the sheet's already.
    if (chest == nullptr || chest->sprite.empty() || chest->sprite == shownFrame) return;
    const std::string frame = LastPart(chest->sprite);
    const auto found = spriteSheet.find(frame);
    if (found == spriteSheet.end()) {
        // An empty sheet was already reported on loading. Remembering the last missing name keeps
        // a frame that stays on screen from being logged repeatedly.
        if (!spriteSheet.empty() && reportedMissingFrame != frame) {
            reportedMissingFrame = frame;
            Log::Warning("{0}: chest sheet \"{1}\" has no frame \"{2}\"; the chest keeps its frame",
                         GetGameObject()->Path(), loadedSpriteSheetName, frame);
        }
        // Noting the sprite that has no match skips further lookups until another one is written.
        shownFrame = chest->sprite;
        return;
    }
    chest->sprite = found->second;
    shownFrame = chest->sprite;
}

} // namespace game
