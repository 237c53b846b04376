#include "support/TestWorld.h"

#include "platform/render/FrameOverlay.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class FrameOverlayTest : public test::TestWorld {};

TEST_F(FrameOverlayTest, ShowsTheMeanOfTheLastHalfSecondOnceItHasPassed) {
    FrameOverlay overlay;
    // Half a second at 50 frames a second, drawing getting slower: the mean is what shows.
    for (int i = 0; i < 24; ++i)
        overlay.AddFrame({0.02, 0.0002, 0.001 + 0.0001 * i, 100u + static_cast<std::size_t>(i), 10 + i});
    EXPECT_THAT(overlay.Lines(), ElementsAre("", "", "", ""));
    overlay.AddFrame({0.021, 0.0002, 0.0034, 140, 40});
    EXPECT_THAT(overlay.Lines(),
                ElementsAre("50 fps", "sim 0.20 ms, draw 2.20 ms", "140 objects", "40 draw calls"));
    // The next window starts afresh: the old frames no longer count.
    for (int i = 0; i < 4; ++i)
        overlay.AddFrame({0.125, 0.001, 0.004, 7, 3});
    EXPECT_THAT(overlay.Lines(),
                ElementsAre("8 fps", "sim 1.00 ms, draw 4.00 ms", "7 objects", "3 draw calls"));
}

TEST_F(FrameOverlayTest, DrawsOverEverythingOnlyWhenShown) {
    auto backend = SdlRenderer::Offscreen(270, 480);
    ASSERT_TRUE(backend.Ok()) << backend.ErrorText();
    SceneRenderer scene(*backend.Value());
    world.SetScreenSize({540, 960});
    FrameOverlay overlay;
    for (int i = 0; i < 31; ++i) // just over half a second: the lines are written
        overlay.AddFrame({1.0 / 60, 0.0001, 0.001, 3, 2});
    auto overlayItems = [&] {
        scene.Build(world);
        overlay.Draw(scene, world.ScreenSize());
        int count = 0;
        for (const DrawItem& item : scene.GetDrawList().Items())
            count += item.layer == DrawLayer::OVERLAY;
        return count;
    };
    EXPECT_EQ(overlayItems(), 0);
    overlay.Toggle();
    const int shown = overlayItems();
    // The panel, and a label per line when the system has the font.
    EXPECT_EQ(shown, 1 + (scene.Texts().HasFont() ? static_cast<int>(FrameOverlay::LINE_COUNT) : 0));
    scene.Draw();
    EXPECT_EQ(backend.Value()->DrawCalls(), shown);
    overlay.Toggle();
    EXPECT_EQ(overlayItems(), 0);
}

} // namespace
