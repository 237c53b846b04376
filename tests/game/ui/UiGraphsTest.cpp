// The battle's UI motion runs as content graphs: popups grow and fade in and out, the buy button
// gives on a click, the gold label punches when the gold changes, the boss warning pulses.
#include "support/BattleWorld.h"

#include "game/battle/Spawner.h"
#include "game/economy/CurrencyManager.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Screenshot.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "vyre/model/VyreGraph.h"

#include <algorithm>

namespace game::test {
namespace {

// Plays the interface animations frame by frame and judges them by what can be measured from
// outside: an object's x scale, a canvas group's alpha, the pixels of two screenshots. Most checks
// have the same shape: start a motion, sample the scale while it runs, then require the resting
// scale of 1 to be back. Tests that watch for log messages open a capture of their own, which
// hides the fixture's `log`; where a battle is used it opens after loading, so only the motion
// itself is held to account.
class UiGraphs : public BattleWorld {
protected:
    platform::Popup* OpenPopup() {
        // The last popup in the list is taken, and null stands for none open, which callers must
        // check before using it.
        std::vector<platform::Popup*> open = platform::PopupService::instance->OpenPopups();
        return open.empty() ? nullptr : open.back();
    }
    static float ScaleOf(platform::GameObject* object) { return object->GetTransform()->GetLocalScale().x; }
    // The largest and smallest x scale of `object` over `seconds` of frames.
    std::pair<float, float> ScaleRange(platform::GameObject* object, float seconds) {
        float low = ScaleOf(object), high = low;
        // Sixty frames make a second, so 0.5 runs 30 of them. The scale before the first frame
        // counts too, so the range always includes the starting size.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            low = std::min(low, ScaleOf(object));
            high = std::max(high, ScaleOf(object));
        }
        return {low, high};
    }
};

TEST_F(UiGraphs, TheShippedMotionGraphsLoadAndCopyWithoutWarnings) {
    // Here the capture opens before anything is loaded, because messages from loading and copying
    // are the very thing under test.
    platform::LogCapture log;
    for (const char* path : {"graphs/PopupOpenClose.json", "graphs/ButtonPress.json",
                             "graphs/LabelPunch.json", "graphs/WarningPulse.json"}) {
        SCOPED_TRACE(path);
        auto graph = platform::AssetDatabase::LoadDataAsset<Vyre::VyreGraph>(path);
        ASSERT_TRUE(graph.Ok()) << graph.ErrorText();
        EXPECT_GE(graph.Value()->Nodes().size(), 3u);
        // The models are checked on the copy, so one lost or swapped while cloning is caught as
        // well as one that loaded wrongly.
        auto copy = graph.Value()->Clone();
        ASSERT_TRUE(copy.Ok()) << copy.ErrorText();
        // Each node holds a model of its own class (a mistyped model class would be replaced by a
        // default one when the node first runs).
        for (const auto& node : copy.Value()->Nodes()) {
            ASSERT_TRUE(node->HasModel()) << node->QualifiedClassName();
            // The rule is by name: a node whose registered type is X must hold a model registered
            // as XModel.
            EXPECT_EQ(rttr::type::get(*node->GetModel()).get_name().to_string(),
                      rttr::type::get(*node).get_name().to_string() + "Model");
        }
    }
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::ERROR), 0u);
}

TEST_F(UiGraphs, PopupsOpenAndCloseThroughTheirGraphsWithoutWarnings) {
    LoadBattle();
    platform::LogCapture log;
    Spawner::instance->CreateVictoryPopup();
    platform::Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    platform::GameObject* object = popup->GetGameObject();
    auto* group = object->GetComponent<platform::CanvasGroup>();
    // Three frames are 0.05 s, early enough that both the fade and the growth are still short of
    // their end.
    Step(3);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_LT(ScaleOf(object), 1.0f);
    const auto [low, high] = ScaleRange(object, 0.6f);
    EXPECT_GT(high, 1.0f) << "BACK_OUT overshoots before it settles";
    // Exact equality is intended: the animation has to land on 1, since a leftover such as 1.001
    // would stay on the popup for as long as it is open.
    EXPECT_EQ(ScaleOf(object), 1.0f);
    EXPECT_EQ(group->alpha, 1.0f);

    popup->Close();
    // A Ref turns false once its object is destroyed, which the raw pointers cannot tell. After
    // the second wait only `closing` is read, because `object` and `group` no longer point at
    // anything.
    platform::Ref<platform::GameObject> closing(object);
    Step(6);
    ASSERT_TRUE(closing) << "the popup stays for its closing animation";
    EXPECT_LT(group->alpha, 1.0f);
    // Input is cut off as soon as closing starts, so a popup that is fading out cannot be pressed
    // again.
    EXPECT_FALSE(group->interactable);
    Step(30);
    EXPECT_FALSE(closing);
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::ERROR), 0u);
}

TEST_F(UiGraphs, TheBossWarningPulsesUntilItsPopupGoes) {
    LoadBattle();
    platform::LogCapture log;
    Spawner::instance->CreateBossPopup();
    platform::Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    platform::GameObject* title = popup->labels.at(0)->GetGameObject();
    // The two bounds together ask for a swing: a title that merely sat enlarged at 1.2 would pass
    // the first and fail the second.
    const auto [low, high] = ScaleRange(title, 1.2f);
    EXPECT_GT(high, 1.1f);
    EXPECT_LT(low, 1.05f);
    // Nothing here closes the popup; about 3.2 s after it was created it must have gone by itself.
    // `title` is not touched from this point on.
    world.StepSeconds(2.0f);
    EXPECT_TRUE(platform::PopupService::instance->OpenPopups().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), 0u);
}

TEST_F(UiGraphs, TheBuyButtonGivesOnAClickAndTheGoldLabelPunchesOnAChange) {
    LoadBattle();
    // Half a second lets the scene come to rest, and the check on the gold label below confirms
    // it, so the punch is measured from a scale of 1.
    Step(30);
    platform::LogCapture log;
    platform::GameObject* button = platform::GameObject::Find("Canvas/BuyButton");
    platform::GameObject* gold = platform::GameObject::Find("Canvas/GoldLabel");
    ASSERT_EQ(ScaleOf(gold), 1.0f);
    button->GetComponent<platform::Button>()->Click();
    const auto [pressed, released] = ScaleRange(button, 0.5f);
    EXPECT_LT(pressed, 0.95f);
    EXPECT_EQ(ScaleOf(button), 1.0f);

    CurrencyManager::instance->ModifyGold(5);
    // The 30 frames must hold the whole punch, up past 1.2 and back to exactly 1.
    const auto [small, punched] = ScaleRange(gold, 0.5f);
    EXPECT_GT(punched, 1.2f);
    EXPECT_EQ(ScaleOf(gold), 1.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), 0u);
}

// Every button of the bar and of the battle's own controls gives under a finger, as the buy
// button does (their pictures are the same content graph).
TEST_F(UiGraphs, TheBarAndBattleButtonsGiveOnAClick) {
    LoadBattle();
    Step(30);
    // The battle button is pressed while the battle is already on show, so the motion must come
    // from the click and not from a change of screen.
    for (const char* path :
         {"Canvas/BottomBar/BattleButton", "Canvas/BottomBar/TurretsButton", "Canvas/BottomBar/ShopButton"}) {
        SCOPED_TRACE(path);
        platform::GameObject* button = platform::GameObject::Find(path);
        ASSERT_NE(button, nullptr);
        button->GetComponent<platform::Button>()->Click();
        const auto [pressed, released] = ScaleRange(button, 0.5f);
        EXPECT_LT(pressed, 0.95f);
        EXPECT_EQ(ScaleOf(button), 1.0f);
    }
}

TEST_F(UiGraphs, APopupMidAnimationLooksDifferentFromThePopupAtRest) {
    LoadBattle();
    Spawner::instance->CreateVictoryPopup();
    platform::Popup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Four frames is about 0.07 s, while the popup is still growing.
    Step(4);
    auto moving = platform::Screenshot::Capture(world, 0.5f);
    ASSERT_TRUE(moving.Ok()) << moving.ErrorText();
    Step(45); // 0.8 s: open, settled, not yet closing
    // If the popup had begun to close by now, the second picture would show another animation and
    // the comparison would mean nothing.
    ASSERT_TRUE(popup->IsShown());
    auto resting = platform::Screenshot::Capture(world, 0.5f);
    ASSERT_TRUE(resting.Ok()) << resting.ErrorText();
    // The area is measured at rest, when the popup has its full size.
    const platform::Rect r = popup->GetGameObject()->GetRectTransform()->GetWorldRect();
    int differing = 0, sampled = 0;
    // A stride of 4 units is 2 pixels in the half-size pictures, which keeps the sampling cheap.
    for (float x = r.x; x < r.x + r.width; x += 4)
        for (float y = r.y; y < r.y + r.height; y += 4) {
            const int px = std::clamp(static_cast<int>(x * 0.5f), 0, resting.Value().width - 1);
            // World y grows upwards and picture rows grow downwards, so the row is counted from
            // the height: in a picture 400 high, y = 100 gives row 350. At y = 0 the result is
            // 400, one past the last row, which the clamp brings back to 399.
            const int py = std::clamp(static_cast<int>(resting.Value().height - y * 0.5f), 0,
                                      resting.Value().height - 1);
            const platform::Rgba8 a = moving.Value().At(px, py), b = resting.Value().At(px, py);
            ++sampled;
            // The three channel differences are summed before the comparison, so 10 + 10 + 10 does
            // not count as different but 31 does; this keeps slight shading changes out.
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
    // More than a quarter of the samples must differ. An empty rectangle would give 0 > 0 and
    // fail, so the test cannot pass without having compared anything.
    EXPECT_GT(differing, sampled / 4) << differing << " of " << sampled << " samples differ";
}

} // namespace
} // namespace game::test
