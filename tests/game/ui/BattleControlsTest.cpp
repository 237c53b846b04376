// The pause and speed buttons of the battle ask for what Esc and Space ask for, and the speed
// button shows the speed in play whoever changed it.
#include "support/BattleWorld.h"

#include "game/ui/BattleControls.h"
#include "platform/core/GameObject.h"
#include "platform/render/PlayControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Clicks the battle screen's own pause and speed buttons and compares three views of the same
// state: what PlayControl holds, what the speed label reads, and what a subscriber to the pause
// event hears. PlayControl is static and outlives a test, so it is reset before the scene loads
// and again on teardown; otherwise a speed or pause left by one test would be the next one's
// starting point.
class BattleControlsTest : public BattleWorld {
protected:
    void SetUp() override {
        platform::PlayControl::Reset();
        LoadBattle();
        platform::GameObject* screen = platform::GameObject::Find("Canvas/BattleScreen");
        ASSERT_NE(screen, nullptr);
        controls = screen->GetComponent<BattleControls>();
        ASSERT_NE(controls, nullptr);
    }
    void TearDown() override { platform::PlayControl::Reset(); }
    BattleControls* controls = nullptr;
};

TEST_F(BattleControlsTest, TheSpeedButtonCyclesTheSpeedAndShowsIt) {
    EXPECT_EQ(controls->speedText->GetText(), "x1");
    // Starting from 1, three clicks give 2, 4 and then 1 again, so the step back from the highest
    // speed is covered too.
    for (int expected : {2, 4, 1}) {
        ASSERT_TRUE(controls->speedButton->Click());
        EXPECT_EQ(platform::PlayControl::Speed(), expected);
        EXPECT_EQ(controls->speedText->GetText(), "x" + std::to_string(expected));
    }
    platform::PlayControl::SetSpeed(4); // Space, or the saved starting speed
    EXPECT_EQ(controls->speedText->GetText(), "x4");
    // With 4 in play, a request for 3 ends at 1: an unlisted speed is neither taken nor ignored.
    platform::PlayControl::SetSpeed(3);
    EXPECT_EQ(platform::PlayControl::Speed(), 1) << "only the window's speeds";
}

TEST_F(BattleControlsTest, ThePauseButtonTogglesThePause) {
    std::vector<bool> heard;
    const auto token = platform::PlayControl::OnPausedChanged.Subscribe([&](bool p) { heard.push_back(p); });
    ASSERT_TRUE(controls->pauseButton->Click());
    EXPECT_TRUE(platform::PlayControl::IsPaused());
    platform::PlayControl::TogglePause();
    EXPECT_FALSE(platform::PlayControl::IsPaused());
    // The game already runs here, so this call must not add a third entry to `heard`.
    platform::PlayControl::SetPaused(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "a request that changes nothing is not raised";
    // The handler refers to the local `heard` while the event is static, so it has to be gone
    // before the test returns and TearDown resets the controls.
    platform::PlayControl::OnPausedChanged.Unsubscribe(token);
}

} // namespace
} // namespace game::test
