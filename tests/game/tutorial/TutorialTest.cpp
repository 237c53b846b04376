// The guided tutorial on the shipped battle: a new game walks through its steps in order, each
// action step waits for its own board event, the wave waits for the end, and a board the player
// changed behind the tutorial's back never leaves it stuck.
#include "support/BoardWorld.h"

#include "game/economy/LoadGameManager.h"
#include "game/economy/SaveGameManager.h"
#include "game/tutorial/TutorialConstants.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/reflect/EnumName.h"
#include "platform/services/TweenService.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <gmock/gmock.h>

using namespace platform;

namespace game::test {
namespace {

using S = TutorialState;

class TutorialTest : public BoardWorld {
protected:
    TutorialTest() : BoardWorld(nullptr, true) {}

    void SaveStep(int step, int stage = 0) {
        auto& prefs = PlayerPrefs::Get();
        prefs.SetInt("tutorial_step", step);
        prefs.SetInt("level_stage", stage);
        ASSERT_TRUE(prefs.Save().Ok());
    }
    void Load() {
        Input::Install(world);
        LoadBattle();
        ASSERT_NE(TutorialManager::instance, nullptr);
    }
    static TutorialManager& Tutorial() { return *TutorialManager::instance; }
    static S State() { return Tutorial().currentState; }
    // The board settles between the player's gestures, as it does for a finger.
    void Settle() { Step(3); }

    void Continue() {
        ASSERT_TRUE(Tutorial().ContinueAfterTextAction) << "no text waits in " << EnumName(State());
        Tutorial().ContinueAfterText();
        Settle();
    }
    void Buy() {
        Plane().CreateRandomTurret();
        Settle();
    }
    void Move(TurretNode* from, TurretNode* to) {
        MoveAndMergeManager::instance->SetHoldingTurret(from);
        MoveAndMergeManager::instance->MoveTurretTo(to);
        Settle();
    }
    void Merge(TurretNode* dragged, TurretNode* onto) {
        MoveAndMergeManager::instance->SetHoldingTurret(dragged);
        ASSERT_TRUE(dragged->GetNodeTurret()->MergeTurretsIfAble(onto->GetNodeTurret()));
        Settle();
    }
    void Sell(TurretNode* from) {
        MoveAndMergeManager::instance->SetHoldingTurret(from);
        MoveAndMergeManager::instance->RecycleTurret();
        Settle();
    }
    static TurretNode* FreeMapSlot() { return Plane().GetUnlockedMapNode(); }
    static TurretNode* AreaTurret(int n) { return Plane().GetMergePlaneTurretNode(n); }
    static TurretNode* MapTurret(int n) { return Plane().GetMapTurretNode(n); }
    // The words on the bubble, its line breaks read as the spaces they replace.
    std::string BubbleText() {
        std::string text = Tutorial().textBubbleText->text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    bool TextShown() { return Tutorial().textPanel->ActiveInHierarchy(); }
};

TEST_F(TutorialTest, WithoutAShopButtonItRunsAndSaysSoOnce) {
    Load();
    platform::DestroyImmediate(GameObject::Find(TutorialManager::SHOP_BUTTON_NAME));
    Tutorial().shopButton = nullptr;
    Tutorial().StartTutorial();
    Tutorial().StartTutorial();
    EXPECT_EQ(State(), S::WELCOME_TEXT);
    int shopNotes = 0;
    for (const LogLine& line : log.Lines())
        shopNotes += line.text == "tutorial: no \"ShopButton\" in the scene to hold back";
    EXPECT_EQ(shopNotes, 1);
}

TEST_F(TutorialTest, ANewGameWalksTheStepsInOrderAndStartsTheWaveAtTheEnd) {
    // The bottom bar's shop button, held back until the end.
    Load();
    GameObject* shop = GameObject::Find(TutorialManager::SHOP_BUTTON_NAME);
    ASSERT_NE(shop, nullptr);
    Button* shopButton = shop->GetComponent<Button>();
    ASSERT_NE(shopButton, nullptr);
    EXPECT_FALSE(shopButton->interactable);

    std::vector<S> seen{State()};
    auto advanced = [&] {
        if (seen.back() != State()) seen.push_back(State());
    };
    EXPECT_EQ(State(), S::WELCOME_TEXT);
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(BubbleText(), TutorialConstants::WELCOME_TEXT);
    Continue(), advanced();
    EXPECT_EQ(BubbleText(), TutorialConstants::BUY_FIRST_TOWER_TEXT);
    Continue(), advanced();

    // 2: a purchase; the hand taps the buy button.
    EXPECT_TRUE(Tutorial().IsClickingHandShown());
    EXPECT_FALSE(TextShown());
    Buy(), advanced();
    Continue(), advanced();

    // 4: only a move onto the map counts.
    EXPECT_TRUE(Tutorial().IsMergingHandShown());
    ASSERT_NE(MergeSlot(3), nullptr);
    Move(AreaTurret(0), MergeSlot(3));
    EXPECT_EQ(State(), S::MOVE_TURRET_TO_MAP) << "a move inside the merge area does not advance";
    EXPECT_TRUE(Tutorial().IsMergingHandShown()) << "the hand follows the turret to its new slot";
    Move(AreaTurret(0), FreeMapSlot()), advanced();
    Continue(), advanced();
    Continue(), advanced();
    Buy(), advanced(); // 7
    Continue(), advanced();
    Continue(), advanced();
    Merge(AreaTurret(0), MapTurret(0)), advanced(); // 10
    EXPECT_EQ(BubbleText(), TutorialConstants::BUY_TOWERS_FOR_MERGE_PLANE_MERGE);
    Continue(), advanced();
    Buy(), advanced();
    Buy(), advanced();
    Continue(), advanced();
    Merge(AreaTurret(1), AreaTurret(0)), advanced(); // 15
    Continue(), advanced();
    EXPECT_TRUE(Enemies().empty()) << "no enemy while the tutorial runs";
    EXPECT_EQ(Spawner::enemiesSpawnedInWave, 0);
    Merge(AreaTurret(0), MapTurret(0)), advanced(); // 17

    std::vector<S> all;
    for (int s = 0; s <= 18; ++s)
        all.push_back(static_cast<S>(s));
    EXPECT_EQ(seen, all);
    EXPECT_TRUE(Tutorial().TutorialFinished());
    EXPECT_FALSE(Tutorial().tutorialPanel->ActiveInHierarchy());
    EXPECT_TRUE(Tutorial().GetGameObject()->ActiveInHierarchy()) << "the manager stays to be saved";
    EXPECT_TRUE(shopButton->interactable);
    Step(100); // the first enemy comes with the wave's first spawn, not 3 s later
    EXPECT_EQ(Spawner::enemiesSpawnedInWave, 2);

    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    EXPECT_EQ(LoadGameManager::GetSavedTutorialStep(), 18);
}

// Where a saved game resumes: the step it saved at on the first stage, past the tutorial on a
// later stage or level, and a step outside the table read as its nearest end.
TEST_F(TutorialTest, ASavedGameResumesAtItsStep) {
    struct Case {
        int step, stage, level;
        S state;
        bool showsText, clickingHand, waveAtOnce;
    };
    const Case cases[] = {
        {7, 0, 0, S::BUY_SECOND_TURRET, false, true, false},
        {3, 0, 0, S::AFTER_BUYING_TURRET_TEXT, true, false, false},
        {3, 2, 0, S::TUTORIAL_FINISHED, false, false, true},
        {0, 0, 1, S::TUTORIAL_FINISHED, false, false, true},
        {99, 0, 0, S::TUTORIAL_FINISHED, false, false, false},
        {-5, 0, 0, S::WELCOME_TEXT, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "saved step " << c.step << " at level " << c.level << " stage " << c.stage);
        while (!world.Roots().empty())
            DestroyImmediate(world.Roots().front().get());
        auto& prefs = PlayerPrefs::Get();
        prefs.DeleteAll();
        prefs.SetInt("tutorial_step", c.step);
        prefs.SetInt("level_stage", c.stage);
        prefs.SetInt("world_level", c.level);
        prefs.SetInt("gold_currency", 40);
        ASSERT_TRUE(prefs.Save().Ok());
        Load();
        // Read before the spawner's first stage asked for it, though the tutorial starts later.
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(TextShown(), c.showsText);
        EXPECT_EQ(Tutorial().IsClickingHandShown(), c.clickingHand);
        EXPECT_EQ(Tutorial().IsRunning(), c.state != S::TUTORIAL_FINISHED);
        // Past the tutorial: the wave at once (the start of the spawning routine), or after the
        // usual 3 seconds when the game was saved that way.
        Step();
        EXPECT_EQ(Spawner::instance->spawningRoutine.IsRunning(), c.waveAtOnce);
        EXPECT_EQ(Spawner::instance->IsInvoking("StartWave"),
                  c.state == S::TUTORIAL_FINISHED && !c.waveAtOnce);
    }
}

TEST_F(TutorialTest, BuyStepsTopTheGoldUpToThePrice) {
    SaveStep(2);
    struct Case {
        int gold, price, expected;
    };
    for (const Case c : {Case{0, 2, 2}, Case{5, 2, 5}, Case{1, 6, 6}}) {
        Load();
        SetGold(c.gold);
        Plane().buyCost = c.price;
        Tutorial().SetTutorialForState(S::BUY_FIRST_TURRET);
        EXPECT_EQ(Wallet().GetGold(), c.expected) << c.gold << " gold at the price of " << c.price;
        EXPECT_EQ(Tutorial().turretsNeededForTutorialStep, 1);
    }
}

// The player sells the turret in the move step: the tutorial gives the gold for one purchase and
// asks for it, then shows the move again.
TEST_F(TutorialTest, ATurretSoldInTheMoveStepIsBoughtAgain) {
    SaveStep(2);
    Load();
    SetGold(0);
    Tutorial().SetTutorialForState(S::BUY_FIRST_TURRET);
    Buy();
    Continue();
    ASSERT_EQ(State(), S::MOVE_TURRET_TO_MAP);
    Sell(AreaTurret(0));
    EXPECT_EQ(Wallet().GetGold(), Plane().buyCost) << "half the price back, topped up to the price";
    EXPECT_TRUE(Tutorial().IsClickingHandShown());
    EXPECT_FALSE(Tutorial().IsMergingHandShown());
    Buy();
    EXPECT_EQ(State(), S::MOVE_TURRET_TO_MAP);
    EXPECT_TRUE(Tutorial().IsMergingHandShown());
    Move(AreaTurret(0), FreeMapSlot());
    EXPECT_EQ(State(), S::AFTER_PLACING_TURRET_ON_MAP);
}

// Turrets merged before the merge step leave no pair: the tutorial asks for purchases (paid for
// when the gold is short) until two turrets can merge, points at them, and any merge advances.
TEST_F(TutorialTest, AMergeStepWithoutAPairAsksForPurchasesUntilThereIsOne) {
    SaveStep(10);
    Load();
    Step();
    Build(FreeMapSlot(), 1, 2); // the early merge's turret
    SetGold(0);
    Tutorial().SetTutorialForState(S::MERGE_FIRST_TURRETS);
    EXPECT_TRUE(Tutorial().IsClickingHandShown());
    Buy();
    EXPECT_EQ(State(), S::MERGE_FIRST_TURRETS);
    EXPECT_TRUE(Tutorial().IsClickingHandShown()) << "one level-1 turret pairs with nothing";
    EXPECT_GE(Wallet().GetGold(), Plane().buyCost);
    Buy();
    ASSERT_TRUE(Tutorial().IsMergingHandShown());
    const glm::vec2 from = ScreenOf(AreaTurret(0)->GetTransform()->GetPosition());
    const glm::vec2 to = ScreenOf(AreaTurret(1)->GetTransform()->GetPosition());
    EXPECT_NEAR(Tutorial().HandStart().x, from.x, 0.01f);
    EXPECT_NEAR(Tutorial().HandStart().y, from.y, 0.01f);
    EXPECT_NEAR(Tutorial().HandTarget().x, to.x, 0.01f);
    EXPECT_NEAR(Tutorial().HandTarget().y, to.y, 0.01f);
    Merge(AreaTurret(0), AreaTurret(1));
    EXPECT_EQ(State(), S::BUY_MERGE_PLANE_TURRETS_INFO);
}

// A swap raises no event; the hand notices within a moment that its pair no longer merges.
TEST_F(TutorialTest, AfterASwapTheHandPointsAtAPairThatMerges) {
    SaveStep(15);
    Load();
    Step();
    Build(MergeSlot(0), 1);
    Build(MergeSlot(1), 1);
    Build(FreeMapSlot(), 1, 3);
    Tutorial().SetTutorialForState(S::MERGE_MERGE_PLANE_TURRETS);
    ASSERT_TRUE(Tutorial().IsMergingHandShown());
    // The level-3 map turret changes places with the first merge-area turret.
    MoveAndMergeManager::instance->SetHoldingTurret(MergeSlot(0));
    MoveAndMergeManager::instance->SwapTurrets(MapTurret(0));
    world.StepSeconds(1.0f);
    const TurretNode* from = AreaTurret(1);
    const TurretNode* onto = MapTurret(0);
    ASSERT_EQ(from->GetNodeTurret()->mergeLevel, 1);
    ASSERT_EQ(onto->GetNodeTurret()->mergeLevel, 1);
    EXPECT_NEAR(Tutorial().HandStart().x, ScreenOf(from->GetTransform()->GetPosition()).x, 0.01f);
    EXPECT_NEAR(Tutorial().HandTarget().x, ScreenOf(onto->GetTransform()->GetPosition()).x, 0.01f);
}

// A step whose board cannot do it moves on instead of waiting for ever.
TEST_F(TutorialTest, AStepTheBoardCannotDoIsPassed) {
    SaveStep(4);
    Load();
    Step();
    // The turret already stands on the map: the move is done.
    Build(FreeMapSlot(), 1);
    Tutorial().SetTutorialForState(S::MOVE_TURRET_TO_MAP);
    EXPECT_EQ(State(), S::AFTER_PLACING_TURRET_ON_MAP);
    // A full merge area takes no purchase.
    for (const auto& node : Plane().mergeNodes)
        if (node && node->IsUnlocked() && !node->IsRecycleBin() && !node->turret) Build(node.Get(), 2);
    Tutorial().SetTutorialForState(S::BUY_SECOND_TURRET);
    EXPECT_EQ(State(), S::MERGE_UPGRADE_INFO);
}

TEST_F(TutorialTest, TheHandsStopOnlyTheirOwnTweens) {
    SaveStep(2);
    Load();
    GameObject* other = GameObject::Create("Other");
    const TweenId foreign = TweenService::ScaleTo(other, {{"x", 2.0f}, {"time", 30.0f}});
    Tutorial().SetTutorialForState(S::BUY_FIRST_TURRET);
    Buy();
    Continue();
    ASSERT_TRUE(Tutorial().IsMergingHandShown());
    EXPECT_GT(TweenService::Count(Tutorial().tutorialMergingHand->GetGameObject()), 0u);
    Move(AreaTurret(0), FreeMapSlot());
    EXPECT_EQ(TweenService::Count(Tutorial().tutorialMergingHand->GetGameObject()), 0u);
    EXPECT_TRUE(TweenService::IsRunning(foreign));
}

// The continue control belongs to the text on screen: in an action step it does nothing.
TEST_F(TutorialTest, ContinuingDoesNotSkipAnActionStep) {
    Load();
    Button* next = Tutorial().textPanel->GetComponent<Button>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Click());
    EXPECT_TRUE(next->Click());
    ASSERT_EQ(State(), S::BUY_FIRST_TURRET);
    Tutorial().ContinueAfterText();
    EXPECT_EQ(State(), S::BUY_FIRST_TURRET);
}

TEST(TutorialText, TheBubbleBreaksLinesAtSpacesAndCountsNoMarkup) {
    EXPECT_EQ(TutorialManager::WrapText("one two three four", 9), "one two\nthree\nfour");
    EXPECT_EQ(TutorialManager::WrapText("<color=#FF0000>CANNOT</color> attack", 7),
              "<color=#FF0000>CANNOT</color>\nattack");
    EXPECT_EQ(TutorialManager::WrapText("unbreakable", 4), "unbreakable");
    EXPECT_EQ(TutorialManager::WrapText("a b", 0), "a b");
}

} // namespace
} // namespace game::test
