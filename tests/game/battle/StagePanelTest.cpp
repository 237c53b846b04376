/*
 * Drives the row of stage icons through stage changes and reads it back as short strings.
 * StagePanelTest builds a panel by hand: anchors and template first, then OnLevelLoaded, then the
 * stage count. Each check calls SetStage, steps 80 frames so that the slide can finish, and only
 * then reads Row, because numbers and sizes settle at the end of a slide. StagePanelBattleTest
 * loads a battle instead, where the panel gets its stage and count from the spawner.
 */
#include "support/BattleWorld.h"

#include "game/battle/StageIcon.h"
#include "game/battle/StagePanelController.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>

using namespace platform;
using game::StageIcon;
using game::StagePanelController;
using ::testing::ElementsAre;

namespace {

// What the row shows, left to right: the stage number, "-" for a hidden place, "*" after the
// current one.
std::vector<std::string> Row(const StagePanelController& panel) {
    std::vector<std::string> row;
    for (const auto& ref : panel.stageIcons) {
        // A reference to a destroyed icon reads as null and is skipped, so a lost icon makes the
        // row shorter and fails ElementsAre on its length.
        GameObject* icon = ref.Get();
        if (icon == nullptr) continue;
        const CanvasGroup* group = icon->GetComponent<CanvasGroup>();
        // Tested before the text is read, so a number left on a hidden icon never gets into the
        // row.
        if (group != nullptr && group->alpha == 0.0f) {
            row.push_back("-");
            continue;
        }
        const StageIcon* stage = icon->GetComponent<StageIcon>();
        std::string shown = stage->stageText->GetText();
        // An exact float comparison: the star appears only when the scale has been set to the
        // constant itself, not while it is somewhere in between.
        if (stage->iconHolder->GetTransform()->GetLocalScale().x == StageIcon::CURRENT_SCALE) shown += "*";
        row.push_back(shown);
    }
    return row;
}

// A row of five places built in code, with the shipped icon template and no spawner (no boss
// or reward marks), for a level of 12 stages.
class StagePanelTest : public test::TestWorld {
protected:
    StagePanelTest() {
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        world.SetScreenSize({1080, 1920});
        GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
        canvas->GetRectTransform()->anchorMin = {0, 0};
        canvas->GetRectTransform()->anchorMax = {1, 1};
        canvas->GetRectTransform()->sizeDelta = {0, 0};
        auto place = [&](const char* name, float x) {
            GameObject* o = GameObject::Create(name, canvas, true);
            o->GetRectTransform()->anchoredPosition = {x, 0};
            return o->GetTransform();
        };
        panel = GameObject::Create("Panel")->AddComponent<StagePanelController>();
        panel->ToHide = place("ToHide", -400);
        // Anchors stand at x = -220, -110, 0, 110 and 220, so index 2 is the middle of the row;
        // ToHide and FromShow lie beyond both ends.
        for (int i = 0; i < 5; ++i)
            panel->stageIconAnchors.emplace_back(place("Anchor", -220.0f + 110.0f * static_cast<float>(i)));
        panel->FromShow = place("FromShow", 400);
        auto icon = AssetDatabase::LoadTemplate("templates/ui/StageIcon.json");
        EXPECT_TRUE(icon.Ok()) << icon.ErrorText();
        panel->stageIconTemplate = icon.Value();
        panel->OnLevelLoaded(nullptr);
        // Set by hand after OnLevelLoaded, because the null level passed there brings no stage
        // count.
        panel->maxStageCount = 12;
    }
    ~StagePanelTest() override { AssetDatabase::Clear(); }

    StagePanelController* panel = nullptr;
};

TEST_F(StagePanelTest, TheRowIsNumberedAroundTheCurrentStage) {
    panel->SetStage(1);
    Step(80);
    // With 1 in the middle the first two places would be stages -1 and 0, so they are hidden.
    EXPECT_THAT(Row(*panel), ElementsAre("-", "-", "1*", "2", "3"));
    panel->ResetStageIcons();
    panel->OnLevelLoaded(nullptr);
    panel->maxStageCount = 12;
    panel->SetStage(11);
    Step(80);
    // The places run from 9 to 13, and 13 is past the 12 stages of the level.
    EXPECT_THAT(Row(*panel), ElementsAre("9", "10", "11*", "12", "-"));
}

TEST_F(StagePanelTest, WinningSlidesTheRowLeftAndLosingSlidesItRight) {
    panel->SetStage(4);
    Step(80);
    const float middleX = panel->stageIcons[2]->GetRectTransform()->GetWorldRect().Center().x;
    // The id is kept instead of a pointer because this icon is destroyed by the slide.
    const auto leaving = panel->stageIcons[0]->GetInstanceId();
    panel->SetStage(5);
    Step(80); // the slide takes half a second; the numbers and sizes are set when it is over
    EXPECT_THAT(Row(*panel), ElementsAre("3", "4", "5*", "6", "7"));
    EXPECT_EQ(panel->stageIcons.size(), 5u);
    EXPECT_EQ(world.FindByInstanceId(leaving), nullptr); // the leftmost icon left
    // Index 2 is now a different icon, the one that was at index 3; it must rest exactly where the
    // old middle icon stood.
    EXPECT_NEAR(panel->stageIcons[2]->GetRectTransform()->GetWorldRect().Center().x, middleX, 1e-3f);

    panel->SetStage(4);
    Step(80);
    EXPECT_THAT(Row(*panel), ElementsAre("2", "3", "4*", "5", "6"));
    EXPECT_EQ(panel->stageIcons.size(), 5u);
    EXPECT_NEAR(panel->stageIcons[2]->GetRectTransform()->GetWorldRect().Center().x, middleX, 1e-3f);
}

TEST_F(StagePanelTest, TheSameStageAgainChangesNothing) {
    panel->SetStage(3);
    Step(80);
    panel->SetStage(3);
    Step(80);
    EXPECT_THAT(Row(*panel), ElementsAre("1", "2", "3*", "4", "5"));
    EXPECT_EQ(panel->stageIcons.size(), 5u);
}

class StagePanelBattleTest : public game::test::BattleWorld {};

TEST_F(StagePanelBattleTest, TheSpawnerTellsThePanelItsStageAndBossesAreMarked) {
    LoadBattle();
    StagePanelController* panel = StagePanelController::instance;
    ASSERT_NE(panel, nullptr);
    // The test never calls SetStage here: loading the battle alone has to bring the panel to stage
    // 1.
    EXPECT_EQ(panel->previousStage, 1);
    EXPECT_EQ(panel->maxStageCount, game::Spawner::instance->GetMaxStageInLevel());
    Step(80);
    EXPECT_THAT(Row(*panel), ElementsAre("-", "-", "1*", "2", "3"));
    // Every fifth stage is a boss: renumbered around stage 4, the place right of the middle is one.
    panel->SetupStageNumbers(4, panel->maxStageCount);
    // The places now read 2, 3, 4, 5, 6, so index 3 is stage 5, a boss, and index 2 is stage 4,
    // which is not.
    const StageIcon* boss = panel->stageIcons[3]->GetComponent<StageIcon>();
    EXPECT_TRUE(boss->isBossIcon);
    EXPECT_TRUE(boss->bossIcon->ActiveSelf());
    EXPECT_TRUE(boss->stageBottomText->ActiveSelf());
    EXPECT_FALSE(panel->stageIcons[2]->GetComponent<StageIcon>()->isBossIcon);
}

} // namespace
