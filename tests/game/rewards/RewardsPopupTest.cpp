// The reward popup on its shipped template: the chest opening, the one-at-a-time reveal, the grid,
// the flights to the bottom bar's buttons, the queue behind an open popup, and what it does when
// a card, a target or a piece of its template is missing.
#include "game/economy/EconomyWorld.h"

#include "game/battle/MoveAnimation.h"
#include "game/battle/SpriteSheetAnimation.h"
#include "game/economy/ChestScriptable.h"
#include "game/rewards/RewardCard.h"
#include "game/rewards/RewardsPopup.h"
#include "platform/anim/StateAnimator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/RectTransform.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/MessageBus.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <map>

using namespace platform;
using ::testing::ElementsAre;

namespace game::test {
namespace {

// Drives the reward popup on a small hand-built canvas with a popup service and two bottom bar
// buttons, using the shipped template and made-up cards. CardReward and CurrencyReward build the
// input, and most tests pass it to Show, which fills and opens a popup without crediting the
// wallet. Next presses then walk through the reveal, and closing launches icons towards the
// buttons. Destroyed objects are recognised by Ref handles that turn empty. Views and flights
// change over frames, so a test has to step the world before it checks what a press has removed or
// moved.
RewardData CardReward(int id, int amount, TurretCardRarity rarity = TurretCardRarity::COMMON) {
    return RewardData(id, rarity, CurrencyType::NONE, amount);
}
// NO_CARD marks the reward as a currency, just as CurrencyType::NONE marks a card in CardReward.
// The popup takes its name, picture and flight target from that difference.
RewardData CurrencyReward(CurrencyType type, int amount) {
    return RewardData(RewardData::NO_CARD, TurretCardRarity::COMMON, type, amount);
}

// The scene has the pieces the popup reaches outside itself: a canvas for its flights, the two
// named buttons they end at, and the service that opens and queues popups. Cards and managers come
// from EconomyWorld.
class RewardsPopupTest : public EconomyWorld {
protected:
    void SetUp() override {
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        AssetDatabase::Clear();
        MakeDefaultCards();
        // The pictures are filled in before BuildManagers runs; the grid test later looks for
        // these very names on the first reward's card.
        for (auto& card : cards) {
            card->cardBackround = "frame_common";
            card->cardNameBackground = "frame_common";
            card->turretImage = "turret_cannon";
        }
        BuildManagers();
        GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        Stretch(canvas);
        GameObject* bar = GameObject::Create("BottomBar", canvas, true);
        Stretch(bar);
        turretsButton = Button(bar, RewardCard::TURRETS_BUTTON, {300, 80});
        shopButton = Button(bar, RewardCard::SHOP_BUTTON, {800, 80});
        GameObject* popups = GameObject::Create("Popups", canvas, true);
        Stretch(popups);
        service = popups->AddComponent<PopupService>();
        auto loaded = AssetDatabase::LoadTemplate("templates/popups/RewardsPopup.json");
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
        // The service finds a template by its name, so Show can ask for "RewardsPopup" without
        // knowing the file.
        service->popupTemplates.push_back(loaded.Value());
        // The screen size comes before the first step, so that the layout the tests read is worked
        // out for 1080 by 1920.
        world.SetScreenSize({1080, 1920});
        Step();
    }
    // The asset cache is static and outlives the fixture; clearing it keeps loaded templates from
    // carrying over into the next test.
    void TearDown() override { AssetDatabase::Clear(); }

    // Anchors on opposite corners with no size difference make the rect equal to its parent's.
    // Every level down from the canvas is stretched this way, so the positions of the buttons can
    // be read as screen positions.
    static void Stretch(GameObject* object) {
        RectTransform* rect = object->GetRectTransform();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
    }
    // A bare rect with a name and no button component: the popup looks it up by name and uses it
    // as a flight's end point. Both anchors sit in the parent's lower left corner, so a position
    // such as (800, 80) counts from there. Inside the fixture this name hides platform::Button,
    // which is why Press spells out the namespace.
    static GameObject* Button(GameObject* parent, const char* name, glm::vec2 at) {
        GameObject* button = GameObject::Create(name, parent, true);
        RectTransform* rect = button->GetRectTransform();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = {160, 120};
        return button;
    }

    // A new popup from the service, filled and shown the way the wallet does it.
    RewardsPopup* Show(const std::vector<RewardData>& rewards, const std::string& chest = "chest_iron") {
        Popup* popup = service->GetPopup("RewardsPopup");
        if (popup == nullptr) return nullptr;
        auto* view = popup->GetGameObject()->GetComponent<RewardsPopup>();
        view->SetupRewardsPopup(rewards, chest);
        popup->GetGameObject()->SetActive(true);
        popup->Show();
        Step();
        return view;
    }
    // False covers a null object, an object without a button and a click the button refused, so
    // tests that need the press wrap it in ASSERT_TRUE.
    static bool Press(GameObject* buttonObject) {
        auto* button = buttonObject != nullptr ? buttonObject->GetComponent<platform::Button>() : nullptr;
        return button != nullptr && button->Click();
    }
    static RewardCard* CardOf(const Ref<GameObject>& view) {
        return view ? view->GetComponent<RewardCard>() : nullptr;
    }
    // The marker for a missing label differs from an empty text, so a failed comparison tells the
    // two apart.
    static std::string TextOf(const Ref<Text>& label) { return label ? label->GetText() : "<none>"; }

    // Every flying icon of the screen canvas, by sprite.
    std::map<std::string, int> FlyingIcons() const {
        std::map<std::string, int> icons;
        for (Component* c : world.FindObjectsOfType(rttr::type::get<MoveAnimation>()))
            for (const Ref<GameObject>& icon : static_cast<MoveAnimation*>(c)->movingObjects)
                if (icon) ++icons[icon->GetName()];
        return icons;
    }

    // The world owns these objects and the fixture only points at them. Once a test destroys a
    // button, its pointer here must not be used again.
    PopupService* service = nullptr;
    GameObject* turretsButton = nullptr;
    GameObject* shopButton = nullptr;
};

// Three rewards take five presses: one for the chest, one for each reward and one to end the
// reveal.
TEST_F(RewardsPopupTest, NextOpensTheChestThenRevealsOneRewardAtATimeThenEnds) {
    int chestMessages = 0;
    const EventToken token =
        MessageBus::Subscribe(RewardsPopup::CHEST_OPENED_MESSAGE, [&] { ++chestMessages; });
    // The subscribed callback refers to a local counter. The guard removes it on every way out,
    // including the early return of a failed ASSERT, so the bus never calls into a dead stack
    // frame. The subscription comes before Show because the message is sent while the popup opens.
    struct Unsubscribe {
        EventToken token;
        ~Unsubscribe() { MessageBus::Unsubscribe(RewardsPopup::CHEST_OPENED_MESSAGE, token); }
    } unsubscribe{token};
    RewardsPopup* popup = Show({CardReward(1, 3), CardReward(10, 1, TurretCardRarity::RARE),
                                CurrencyReward(CurrencyType::SOFT, 500)});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(chestMessages, 1);
    auto* animator = popup->GetGameObject()->GetComponent<StateAnimator>();
    ASSERT_NE(animator, nullptr);
    Image* chest = popup->chestSpriteRenderer.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(popup->chestImage->sprite, "chest_iron");
    EXPECT_EQ(chest->sprite, "AnimationSprites/Chests/chest_iron/closed");
    ASSERT_EQ(popup->animatedCards.size(), 3u);
    for (const auto& view : popup->animatedCards)
        EXPECT_FALSE(view->ActiveSelf()) << "a reveal view shows before its turn";

    // First press: the chest opens and ends on the open frame of its own sheet.
    ASSERT_TRUE(Press(popup->animateNextButton.Get()));
    EXPECT_TRUE(popup->chestOpenAnimationPlayed);
    EXPECT_TRUE(animator->GetBool(RewardsPopup::OPEN_CHEST));
    // Opening the chest uses up a press of its own; no reward appears with it.
    EXPECT_FALSE(popup->currentlyAnimatedCard);
    world.StepSeconds(1.0f);
    EXPECT_EQ(chest->sprite, "AnimationSprites/Chests/chest_iron/open");

    // Presses two to four: each shows the next reward in list order and removes the one before.
    const char* expectedAmounts[] = {"3x", "1x", "500"};
    // A handle, not an owner: it turns empty once the view is destroyed, which is how the loop
    // notices that the previous reveal is gone.
    Ref<GameObject> previous;
    for (const char* amount : expectedAmounts) {
        ASSERT_TRUE(Press(popup->animateNextButton.Get()));
        ASSERT_TRUE(popup->currentlyAnimatedCard) << amount;
        // The press has already set the new card; the frame lets the destruction of the old view
        // take effect and starts the new card's animation before both are checked.
        Step();
        GameObject* shown = popup->currentlyAnimatedCard.Get();
        EXPECT_TRUE(shown->ActiveInHierarchy());
        EXPECT_EQ(TextOf(shown->GetComponent<RewardCard>()->amountText), amount);
        auto* cardAnimator = shown->GetComponent<StateAnimator>();
        EXPECT_EQ(cardAnimator->GetSpeed(), RewardsPopup::REVEAL_SPEED);
        EXPECT_TRUE(cardAnimator->GetBool(RewardsPopup::START_ANIMATION));
        EXPECT_FALSE(previous) << "the previous reveal view is still there under " << amount;
        previous = shown;
        world.StepSeconds(0.6f); // at double speed the reveal is over
        EXPECT_FLOAT_EQ(shown->GetTransform()->GetLocalScale().x, 1.0f);
    }
    // Each reveal took one view off the list, so three presses emptied it. The last view was still
    // on screen until the fifth press.
    EXPECT_TRUE(popup->animatedCards.empty());

    // Fifth press: the next control hides and the reveal ends.
    ASSERT_TRUE(Press(popup->animateNextButton.Get()));
    Step();
    EXPECT_FALSE(previous);
    EXPECT_FALSE(popup->currentlyAnimatedCard);
    // With the next control hidden, the player cannot press past the end of the reveal.
    EXPECT_FALSE(popup->animateNextButton->ActiveSelf());
    EXPECT_TRUE(animator->GetBool(RewardsPopup::CARD_SHOW_ENDED));
    EXPECT_EQ(animator->currentState, "CardShowEnded");
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
}

TEST_F(RewardsPopupTest, TheGridShowsEveryRewardInListOrderWithItsPictureNameAndTarget) {
    RewardsPopup* popup =
        Show({CardReward(1, 3), CardReward(10, 2, TurretCardRarity::RARE),
              CardReward(99, 2, TurretCardRarity::EPIC), CurrencyReward(CurrencyType::PREMIUM, 5),
              CurrencyReward(CurrencyType::SOFT, 500)});
    ASSERT_NE(popup, nullptr);
    // The "flies" field is the sprite sent to the bottom bar on closing; an empty one goes with a
    // null target and an amount of 0.
    struct Expected {
        std::string name, amount, flies;
        int rewardAmount;
        GameObject* target;
    };
    const Expected expected[] = {
        {"card 1", "3x", "Cards/card_icon_common", 3, turretsButton},
        {"card 10", "2x", "Cards/card_icon_rare", 2, turretsButton},
        // Not in the collection: the wallet skipped it, so it shows plainly and flies nothing.
        {"?", "2x", "", 0, nullptr},
        {"Gems", "5", "Currency/currency_gem", 5, shopButton},
        {"Nails", "500", "Currency/currency_nails", 500, shopButton},
    };
    // Checked with ASSERT because the loop below indexes the cards and the grid's children by the
    // same number.
    ASSERT_EQ(popup->rewardCards.size(), std::size(expected));
    ASSERT_EQ(popup->grid->ChildCount(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        // Compares the objects themselves, so the order on screen is shown to be the list's order
        // and not merely one of equal length.
        EXPECT_EQ(popup->grid->GetChild(i), popup->rewardCards[i].Get());
        RewardCard* card = CardOf(popup->rewardCards[i]);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(TextOf(card->rewardNameText), expected[i].name);
        EXPECT_EQ(TextOf(card->amountText), expected[i].amount);
        EXPECT_EQ(card->spriteToMove, expected[i].flies);
        EXPECT_EQ(card->rewardAmount, expected[i].rewardAmount);
        EXPECT_EQ(card->moveToObject.Get(), expected[i].target);
    }
    EXPECT_EQ(CardOf(popup->rewardCards[0])->rewardImage->sprite, "turret_cannon");
    EXPECT_EQ(CardOf(popup->rewardCards[0])->backgroundCard->sprite, "frame_common");
    EXPECT_EQ(CardOf(popup->rewardCards[4])->rewardImage->sprite, "Currency/currency_nails");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "reward card 99 is not in the card collection"));

    // The reveal views name the reward in its rarity colour and tint their shines with it.
    RewardCard* rare = CardOf(popup->animatedCards[1]);
    EXPECT_EQ(TextOf(rare->AnimatedCardName), " <color=#84B7CC>card 10</color>");
    ASSERT_FALSE(rare->CardShines.empty());
    // The red part of #84B7CC is 0x84 = 132, and 132 / 255 is about 0.518 in the float colour of
    // the shine. The tolerance absorbs the conversion.
    for (const auto& shine : rare->CardShines)
        EXPECT_NEAR(shine->color.r, 0x84 / 255.0f, 1e-4f);
    // A currency has no rarity colour of its own to show and is named in white.
    EXPECT_EQ(TextOf(CardOf(popup->animatedCards[4])->AnimatedCardName), " <color=#FFFFFF>Nails</color>");
    // Gold is not among the rewards above, so it is asked for directly. NONE must be false because
    // card rewards carry it.
    EXPECT_TRUE(RewardCard::IsCurrency(CurrencyType::GOLD));
    EXPECT_FALSE(RewardCard::IsCurrency(CurrencyType::NONE));
}

TEST_F(RewardsPopupTest, ClosingFliesCurrenciesToTheShopButtonAndCardsToTheTurretsButton) {
    RewardsPopup* popup = Show({CardReward(1, 3), CurrencyReward(CurrencyType::SOFT, 500)});
    ASSERT_NE(popup, nullptr);
    Popup* window = popup->GetGameObject()->GetComponent<Popup>();
    // Read after Show, which bypasses the wallet; any change from here on could come only from the
    // popup itself.
    const int softBefore = wallet->GetSoftCurrency();
    ASSERT_TRUE(Press(popup->closeButton->GetGameObject()));
    // Called directly, since it is the guard inside the popup that is tested here and not whether
    // the button still accepts a click. Without that guard the counts below would double.
    popup->StartCollectRewardAnimation(); // a second press flies nothing more
    EXPECT_TRUE(window->IsClosed());
    // Three copies of a card send three icons, but 500 nails send just 20, so the number of icons
    // does not simply follow a large amount.
    EXPECT_THAT(FlyingIcons(), ElementsAre(std::pair<const std::string, int>("Cards/card_icon_common", 3),
                                           std::pair<const std::string, int>("Currency/currency_nails", 20)));

    // Follow every icon to its last position before it goes.
    std::map<std::int64_t, std::pair<std::string, glm::vec2>> lastSeen;
    // The limit of 240 frames ends the loop even if an icon never arrives; the check after it then
    // reports the failure. Positions are recorded before each step, so the frame that removes an
    // icon cannot hide where it stood.
    for (int frame = 0; frame < 240 && !FlyingIcons().empty(); ++frame) {
        for (Component* c : world.FindObjectsOfType(rttr::type::get<MoveAnimation>()))
            for (const Ref<GameObject>& icon : static_cast<MoveAnimation*>(c)->movingObjects)
                if (icon)
                    lastSeen[icon->GetInstanceId()] = {icon->GetName(),
                                                       icon->GetRectTransform()->GetCanvasPoint()};
        Step();
    }
    EXPECT_TRUE(FlyingIcons().empty()) << "icons still flying after four seconds";
    // 3 card icons and 20 nail icons; a smaller number would mean that some were never tracked.
    ASSERT_EQ(lastSeen.size(), 23u);
    const glm::vec2 shop = shopButton->GetRectTransform()->GetCanvasPoint();
    const glm::vec2 turrets = turretsButton->GetRectTransform()->GetCanvasPoint();
    for (const auto& [id, seen] : lastSeen) {
        // The sprite name decides the expected end point, as only two kinds of icon are in the
        // air.
        const glm::vec2 target = seen.first == "Cards/card_icon_common" ? turrets : shop;
        EXPECT_NEAR(seen.second.x, target.x, 1.0f) << seen.first;
        EXPECT_NEAR(seen.second.y, target.y, 1.0f) << seen.first;
    }
    EXPECT_TRUE(service->OpenPopups().empty());
    EXPECT_EQ(wallet->GetSoftCurrency(), softBefore) << "the popup only shows what was credited";
}

TEST_F(RewardsPopupTest, AFlightWhoseButtonIsMissingOrHiddenIsSkipped) {
    RewardsPopup* popup = Show(
        {CardReward(1, 3), CurrencyReward(CurrencyType::SOFT, 50), CurrencyReward(CurrencyType::PREMIUM, 2)});
    ASSERT_NE(popup, nullptr);
    // Both buttons were there when the popup was filled, so it already had its targets. Hiding one
    // and destroying the other afterwards shows that the target is examined again at the moment of
    // closing.
    turretsButton->SetActive(false);
    world.Destroy(shopButton);
    // Lets the destruction take effect before the popup looks for the button.
    Step();
    ASSERT_TRUE(Press(popup->closeButton->GetGameObject()));
    EXPECT_TRUE(FlyingIcons().empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "no active \"TurretsButton\""));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "no active \"ShopButton\""));
    // The popup must finish closing even though no flight was started.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(service->OpenPopups().empty());
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);

    // A button that was hidden when the popup was filled and shows by the time it closes is found.
    turretsButton->SetActive(false);
    RewardsPopup* second = Show({CardReward(1, 2)});
    ASSERT_NE(second, nullptr);
    // Filling found no target; the one used below must therefore come from a second lookup when
    // the popup closes.
    EXPECT_FALSE(CardOf(second->rewardCards[0])->moveToObject);
    turretsButton->SetActive(true);
    ASSERT_TRUE(Press(second->closeButton->GetGameObject()));
    // The index operator on the returned map yields 0 for a missing sprite, so a skipped flight
    // fails as 0 against 2.
    EXPECT_EQ(FlyingIcons()["Cards/card_icon_common"], 2);
}

TEST_F(RewardsPopupTest, ASecondChestWaitsBehindTheOpenPopupAndKeepsItsRewards) {
    ChestScriptable small, big;
    // A chance of 1 and equal limits take the randomness out: the chests give exactly 40 and 900,
    // which add up to the 940 checked below.
    small.chanceToGetSoftCurrency = big.chanceToGetSoftCurrency = 1.0f;
    small.softMin = small.softMax = 40;
    big.softMin = big.softMax = 900;
    small.chestImage = "chest_wooden";
    big.chestImage = "chest_gold";
    wallet->CreateRewardsScreen(&small);
    wallet->CreateRewardsScreen(&big);
    Step();
    EXPECT_EQ(wallet->GetSoftCurrency(), 940) << "both chests are credited at once";
    ASSERT_EQ(service->OpenPopups().size(), 1u);
    ASSERT_EQ(service->WaitingPopups().size(), 1u);
    auto* first = service->OpenPopups()[0]->GetGameObject()->GetComponent<RewardsPopup>();
    // The waiting popup is already filled at this point, which is what lets it keep its rewards;
    // being inactive, it has not run a frame yet.
    auto* waiting = service->WaitingPopups()[0]->GetGameObject()->GetComponent<RewardsPopup>();
    EXPECT_EQ(TextOf(CardOf(first->rewardCards[0])->amountText), "40");
    EXPECT_FALSE(waiting->GetGameObject()->ActiveSelf());

    // Pressing through the first does not touch the one waiting.
    Press(first->animateNextButton.Get());
    Press(first->animateNextButton.Get());
    EXPECT_FALSE(waiting->chestOpenAnimationPlayed);
    Press(first->closeButton->GetGameObject());
    // The next popup in the queue takes its turn within the frame after the close.
    Step();
    ASSERT_EQ(service->OpenPopups().size(), 1u);
    EXPECT_EQ(service->OpenPopups()[0]->GetGameObject(), waiting->GetGameObject());
    EXPECT_TRUE(waiting->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(TextOf(CardOf(waiting->rewardCards[0])->amountText), "900");
    Step();
    // Its first frame came when it opened: its chest shows its own frames now.
    EXPECT_EQ(waiting->chestSpriteRenderer->sprite, "AnimationSprites/Chests/chest_gold/closed");
    ASSERT_TRUE(Press(waiting->animateNextButton.Get()));
    EXPECT_TRUE(waiting->chestOpenAnimationPlayed);
}

TEST_F(RewardsPopupTest, FillingAgainDestroysTheOldViews) {
    RewardsPopup* popup = Show({CardReward(1, 3), CurrencyReward(CurrencyType::SOFT, 50)});
    ASSERT_NE(popup, nullptr);
    Press(popup->animateNextButton.Get());
    Press(popup->animateNextButton.Get()); // one reveal view on screen
    std::vector<Ref<GameObject>> old = popup->rewardCards;
    // Two grid views, the one reveal view still to come and the one on screen make the four
    // handles expected below. The first press opened the chest and the second moved one view from
    // animatedCards to currentlyAnimatedCard.
    old.insert(old.end(), popup->animatedCards.begin(), popup->animatedCards.end());
    old.push_back(popup->currentlyAnimatedCard);
    ASSERT_EQ(old.size(), 4u);

    popup->SetupRewardsPopup({CurrencyReward(CurrencyType::PREMIUM, 7)}, "chest_gold");
    // Gives the destruction a frame to go through; until then the old handles could still be
    // filled.
    Step();
    for (const Ref<GameObject>& view : old)
        EXPECT_FALSE(view) << "an old view lives on (detached instead of destroyed)";
    // One child proves that the old cards left the grid as well as the popup's own list.
    ASSERT_EQ(popup->grid->ChildCount(), 1u);
    EXPECT_EQ(TextOf(CardOf(popup->rewardCards[0])->amountText), "7");
    // Filling also rewinds the reveal: the chest counts as closed again and nothing is being
    // shown, so the next press starts from the beginning.
    EXPECT_FALSE(popup->chestOpenAnimationPlayed);
    EXPECT_FALSE(popup->currentlyAnimatedCard);
    EXPECT_EQ(popup->loadedSpriteSheetName, "chest_gold");
    EXPECT_EQ(popup->chestSpriteRenderer->sprite, "AnimationSprites/Chests/chest_gold/closed");
}

TEST_F(RewardsPopupTest, AChestWithoutItsSheetKeepsTheFramesItIsAnimatedWith) {
    RewardsPopup* popup = Show({CurrencyReward(CurrencyType::SOFT, 50)}, "Chests/chest_unknown");
    ASSERT_NE(popup, nullptr);
    // The sheet name is the last part of the chest's picture path, so "Chests/chest_unknown" looks
    // for its frames under "chest_unknown".
    EXPECT_EQ(popup->spriteSheetName, "chest_unknown");
    EXPECT_TRUE(popup->spriteSheet.empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING,
                                      "no chest frames under \"AnimationSprites/Chests/chest_unknown/\""));
    Press(popup->animateNextButton.Get());
    world.StepSeconds(1.0f);
    // The animation itself is made with the Wood sheet, and its frames are normally swapped for
    // those of the chest's sheet. With no sheet to swap from, the Wood frame stays.
    EXPECT_EQ(popup->chestSpriteRenderer->sprite, "AnimationSprites/Chests/Wood/open");

    // A frame the chest's sheet lacks keeps the current sprite, with one warning.
    RewardsPopup* gold = Show({CurrencyReward(CurrencyType::SOFT, 50)}, "chest_gold");
    Press(popup->closeButton->GetGameObject());
    world.StepSeconds(0.5f);
    // The last part of the sprite's path is the frame name looked up in the chest's own sheet.
    // "broken" is not in chest_gold, which forces the missing-frame path.
    gold->chestSpriteRenderer->sprite = "AnimationSprites/Chests/Wood/broken";
    // Several frames meet the same missing name, so a warning given on each of them would push the
    // count below above one.
    Step(3);
    EXPECT_EQ(gold->chestSpriteRenderer->sprite, "AnimationSprites/Chests/Wood/broken");
    std::size_t reported = 0;
    for (const LogLine& line : log.Lines())
        reported +=
            line.level == LogLevel::WARNING && line.text.find("has no frame \"broken\"") != std::string::npos;
    EXPECT_EQ(reported, 1u);
}

// Pieces of the popup missing after the rewards were credited: no crash, it still closes.
TEST_F(RewardsPopupTest, APopupMissingItsPiecesStillRevealsAndCloses) {
    // Has the two components the service and Show need and nothing else: no children, so no grid,
    // buttons, chest or animator for the popup to refer to.
    Template bare("test/RewardsPopup.json",
                  {{"name", "RewardsPopup"},
                   {"rect", true},
                   {"components", {{{"class", "Popup"}}, {{"class", "RewardsPopup"}}}}});
    // The service stores the address of this local template, so it has to stay alive while popups
    // are made from it.
    service->popupTemplates = {&bare};
    // Cards can then not be looked up either, on top of the missing views.
    world.Destroy(collection->GetGameObject()); // and no card collection either
    Step();
    RewardsPopup* popup = Show({CardReward(1, 3), CurrencyReward(CurrencyType::SOFT, 50)});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "has no grid"));
    // Called directly because there is no button to press. Two rewards need 1 + 2 + 1 = 4 calls,
    // so the fifth runs past the end of the reveal.
    for (int i = 0; i < 5; ++i)
        popup->AnimateNext();
    popup->StartCollectRewardAnimation();
    Step();
    // Closing must work without a close button, a grid or anything to fly; otherwise the popup
    // would block the queue behind it.
    EXPECT_TRUE(service->OpenPopups().empty());
}

TEST_F(RewardsPopupTest, EveryShippedChestHasItsPictureAndASheetWithTheReferenceFrames) {
    const SpriteLibrary& sprites = SpriteLibrary::Shared();
    const std::string sheets = SpriteSheetAnimation::SHEETS_PATH;
    // Walks the folder instead of a fixed list, so a chest added later is checked without touching
    // this test.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(LOOTGUARD_CONTENT_DIR) / "chests")) {
        const std::string path = "chests/" + entry.path().filename().string();
        auto chest = AssetDatabase::LoadDataAsset<ChestScriptable>(path);
        ASSERT_TRUE(chest.Ok()) << chest.ErrorText();
        // One name serves twice: as the sprite of the chest's picture and as the folder of its
        // frames. For chest_gold the second use gives "AnimationSprites/Chests/chest_gold/closed".
        const std::string picture = chest.Value()->chestImage;
        EXPECT_NE(sprites.Find(picture), nullptr) << path << ": no sprite \"" << picture << "\"";
        for (const char* frame : {"closed", RewardsPopup::OPEN_FRAME}) {
            // Wood is the sheet the animation refers to, so each frame name has to exist there as
            // well as in the chest's own sheet for the swap to find its counterpart.
            EXPECT_NE(sprites.Find(sheets + "Wood/" + frame), nullptr)
                << "the reference sheet lacks " << frame;
            EXPECT_NE(sprites.Find(sheets + picture + "/" + frame), nullptr)
                << path << ": no frame " << frame;
        }
    }
    // The flights pick these icons by rarity or currency at run time, so no chest file names them
    // and the loop above would not notice a missing one.
    for (const char* icon : {"Cards/card_icon_common", "Cards/card_icon_uncommon", "Cards/card_icon_rare",
                             "Cards/card_icon_epic", "Cards/card_icon_legendary", "Cards/card_icon_unknown",
                             "Currency/currency_gold", "Currency/currency_gem", "Currency/currency_nails"})
        EXPECT_NE(sprites.Find(icon), nullptr) << icon;
}

} // namespace
} // namespace game::test
