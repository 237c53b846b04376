// The tutorial and the boost panel drawn offscreen, as a new player sees them: the pirate's speech
// bubble with its words, the hand over the board, and the panel with both boosts, their timers and
// bonus bars.
#include "support/BoardWorld.h"

#include "game/boosts/BoostPanel.h"
#include "game/boosts/DoubleDamageManager.h"
#include "game/boosts/DoubleGoldManager.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/RectTransform.h"
#include "platform/render/PngFile.h"
#include "platform/render/Screenshot.h"

#include <cstdlib>

using namespace platform;

namespace game::test {
namespace {

// Draws the loaded battle into a bitmap and judges it by sampling colours inside the layout rects
// of live UI objects. Each test drives the managers into a state, steps a frame so that the scene
// reflects it, takes a Shot, and then counts samples that match a colour predicate. RectOf
// supplies canvas rects, CountIn walks them, and At converts each point into picture pixels with
// this scale. The layout is read after the capture with no step in between, so rects and picture
// describe the same frame.
constexpr float SCALE = 0.5f;

class TutorialAndBoostScreenshotTest : public BoardWorld {
protected:
    TutorialAndBoostScreenshotTest() : BoardWorld(nullptr, true) {}

    // EXPECT is used here because gtest's ASSERT macros cannot return from a function that yields
    // a value. After a failed capture the 1x1 bitmap lets the caller go on: At clamps each point
    // to its single pixel, so the sampling stays in bounds while the test is already marked as
    // failed.
    Bitmap Shot(const char* name) {
        auto shot = Screenshot::Capture(world, SCALE);
        EXPECT_TRUE(shot.Ok()) << shot.ErrorText();
        if (!shot.Ok()) return Bitmap(1, 1);
        // LOOTGUARD_SCREENSHOT_DIR=folder keeps the pictures to look at.
        if (const char* dir = std::getenv("LOOTGUARD_SCREENSHOT_DIR")) {
            EXPECT_TRUE(PngFile::Save(shot.Value(), std::string(dir) + "/" + name + ".png").Ok());
        }
        return shot.Value();
    }
    // Canvas y grows upwards and picture rows grow downwards, hence the flip. In a picture 960
    // high, canvas point (540, 1800) becomes x = 270 and y = 960 - 900 = 60. Canvas y = 0 would
    // give row 960, one past the end, so the clamp brings it to 959.
    static Rgba8 At(const Bitmap& picture, glm::vec2 canvasPoint) {
        const int x = std::clamp(static_cast<int>(canvasPoint.x * SCALE), 0, picture.width - 1);
        const int y =
            std::clamp(static_cast<int>(picture.height - canvasPoint.y * SCALE), 0, picture.height - 1);
        return picture.At(x, y);
    }
    static Rect RectOf(const GameObject* object) { return object->GetRectTransform()->GetWorldRect(); }
    // How many sampled pixels of a rect pass a test.
    template <typename F> static int CountIn(const Bitmap& picture, const Rect& r, F&& test) {
        int n = 0;
        // Steps of 4 canvas units are 2 picture pixels at this scale, so a 400 by 200 rect yields
        // 100 * 50 = 5000 samples. Thresholds in the tests count these samples, not pixels;
        // changing the step or the size of a rect shifts them.
        for (float x = r.x; x < r.x + r.width; x += 4)
            for (float y = r.y; y < r.y + r.height; y += 4)
                n += test(At(picture, {x, y}));
        return n;
    }
};

// The last condition keeps pure white out: for 255, 255, 255 it asks 255 < 245.
bool Parchment(Rgba8 c) {
    return c.r > 225 && c.g > 200 && c.b > 150 && c.b < c.r - 10;
}
bool Ink(Rgba8 c) {
    return c.r < 120 && c.g < 100 && c.b < 90;
}
bool Skin(Rgba8 c) {
    return c.r > 220 && c.g > 160 && c.g < 235 && c.b > 110 && c.b < 210 && c.r > c.b + 30;
}
bool Wood(Rgba8 c) {
    return c.r > c.g && c.g > c.b && c.r > 150 && c.b < 170;
}
bool Red(Rgba8 c) {
    return c.r > 170 && c.g < 110 && c.b < 110;
}
// Green must lead both other channels by more than 30, so bright greys and whites do not count.
bool Green(Rgba8 c) {
    return c.g > 150 && c.g > c.r + 30 && c.g > c.b + 30;
}

TEST_F(TutorialAndBoostScreenshotTest, TheWelcomeBubbleAndTheHandOverTheBoard) {
    Input::Install(world);
    LoadBattle();
    TutorialManager& tutorial = *TutorialManager::instance;
    Step();
    const Bitmap bubble = Shot("tutorial_bubble");
    const Rect bubbleRect = RectOf(tutorial.textBubble.Get());
    // The second count accepts every colour and so gives the number of samples in the rect;
    // parchment must fill more than half of them.
    EXPECT_GT(CountIn(bubble, bubbleRect, Parchment),
              CountIn(bubble, bubbleRect, [](Rgba8) { return true; }) / 2)
        << "the bubble is drawn";
    EXPECT_GT(CountIn(bubble, RectOf(tutorial.textBubbleText->GetGameObject()), Ink), 30) << "with its words";

    // The move step: the hand stands on the bought turret's slot and slides to the map.
    tutorial.ContinueAfterText();
    tutorial.ContinueAfterText();
    Plane().CreateRandomTurret();
    Step();
    tutorial.ContinueAfterText();
    Step();
    ASSERT_TRUE(tutorial.IsMergingHandShown());
    const Bitmap hand = Shot("tutorial_hand");
    const Rect handRect = RectOf(tutorial.tutorialMergingHand->GetGameObject());
    EXPECT_GT(CountIn(hand, handRect, Skin), 20)
        << "the hand is drawn at (" << handRect.x << ", " << handRect.y << ")";
    // The turret lives in the world and the hand on the canvas, so the turret's position is
    // projected to the screen before the two are compared.
    const glm::vec2 slot = ScreenOf(Plane().GetMergePlaneTurretNode(0)->GetTransform()->GetPosition());
    EXPECT_TRUE(handRect.Contains(slot)) << "the fingertip on the turret it asks to move";
}

TEST_F(TutorialAndBoostScreenshotTest, TheBoostPanelShowsBothBoosts) {
    auto& prefs = PlayerPrefs::Get();
    // Stored ahead of LoadQuietBattle so that the value is in place when the scene starts.
    prefs.SetInt("tutorial_step", 18);
    ASSERT_TRUE(prefs.Save().Ok());
    LoadQuietBattle();
    DoubleDamageManager::instance->ChargeTime();
    DoubleDamageManager::instance->ChargeTime();
    DoubleGoldManager::instance->ChargeTime();
    GameObject::Find("Canvas/Boosts")->GetComponent<BoostPanel>()->Show();
    Step();
    const Bitmap panel = Shot("boost_panel");
    const GameObject* panelObject = GameObject::Find("Canvas/Boosts/Panel");
    ASSERT_NE(panelObject, nullptr);
    const Rect panelRect = RectOf(panelObject);
    EXPECT_GT(CountIn(panel, panelRect, Wood), CountIn(panel, panelRect, [](Rgba8) { return true; }) / 2)
        << "the panel is drawn";
    // Two charges followed by one frame leave just under two hours on the timer.
    EXPECT_EQ(DoubleDamageManager::instance->timerText->text, "01:59:59");
    EXPECT_GT(CountIn(panel, RectOf(DoubleDamageManager::instance->timerText->GetGameObject()), Ink), 20)
        << "the timer is written";
    EXPECT_GT(CountIn(panel, RectOf(DoubleDamageManager::instance->chargeButton->GetGameObject()), Green), 20)
        << "the charge button is drawn";
    const Rect fill = RectOf(DoubleDamageManager::instance->adRewardBarFill->GetGameObject());
    // The fill's edge is expected at 0.4 of the bar. The two strips cover 0 to 0.35 and 0.6 to
    // 0.95, which keeps both clear of the edge: on a bar 200 wide they span 0 to 70 and 120 to
    // 190, with the edge at 80.
    const Rect filled{fill.x, fill.y, fill.width * 0.35f, fill.height};
    const Rect empty{fill.x + fill.width * 0.6f, fill.y, fill.width * 0.35f, fill.height};
    EXPECT_GT(CountIn(panel, filled, Red), 10) << "two fifths of the bar filled";
    EXPECT_EQ(CountIn(panel, empty, Red), 0) << "and no more";
}

} // namespace
} // namespace game::test
