// Winning the stage that opens a map slot raises two notices in one frame: "Victory!" and "New
// turret slot!". They must be read one after the other, and the second must show the player
// which slot opened.
#include "support/BoardWorld.h"

#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"

#include <gmock/gmock.h>

namespace game::test {
namespace {

using platform::Popup;
using platform::PopupService;

class NewSlotNotice : public BoardWorld {};

std::vector<std::string> Names(const std::vector<Popup*>& popups) {
    std::vector<std::string> out;
    for (Popup* p : popups)
        out.push_back(p->GetGameObject()->GetName());
    return out;
}

TEST_F(NewSlotNotice, OpensAfterTheVictoryNoticeAndPointsAtTheSlot) {
    LoadBattle();
    TurretNode* slot = MapSlot(105); // opens when the third stage of the first level is won
    ASSERT_NE(slot, nullptr);
    ASSERT_FALSE(slot->IsUnlocked());
    StartStageNow(2);
    WinStage();
    ASSERT_TRUE(slot->IsUnlocked());

    PopupService& service = *PopupService::instance;
    const std::vector<std::string> open = Names(service.OpenPopups());
    const std::vector<std::string> waiting = Names(service.WaitingPopups());
    ASSERT_EQ(open.size(), 1u) << "two notices cover each other";
    // The stage's chest shows its rewards after both notices.
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[1], "RewardsPopup");
    EXPECT_THAT((std::vector<std::string>{open[0], waiting[0]}),
                ::testing::UnorderedElementsAre("AfterStagePopup", "NewTurretSlot"));

    // The first one's time runs out, then the second opens for its own full time.
    Popup* notice = nullptr;
    for (float t = 0; t < 3.0f && notice == nullptr; t += 0.1f) {
        world.StepSeconds(0.1f);
        for (Popup* p : service.OpenPopups())
            if (p->GetGameObject()->GetName() == "NewTurretSlot") notice = p;
    }
    ASSERT_NE(notice, nullptr) << "the slot notice never opened";
    EXPECT_THAT(Names(service.OpenPopups()), ::testing::ElementsAre("NewTurretSlot"));

    platform::RectTransform* arrow = notice->pointer.Get();
    ASSERT_NE(arrow, nullptr) << "the notice has no pointer";
    const platform::Rect r = arrow->GetWorldRect();
    const glm::vec2 tip = r.Min() + r.Size() * arrow->pivot;
    const glm::vec2 at = ScreenOf(slot->GetBuildPosition());
    EXPECT_NEAR(tip.x, at.x, 1.0f);
    EXPECT_NEAR(tip.y, at.y, 1.0f);
    EXPECT_TRUE(arrow->GetGameObject()->ActiveInHierarchy());
}

} // namespace
} // namespace game::test
