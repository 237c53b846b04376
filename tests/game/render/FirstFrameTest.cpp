// The battle's first picture, before any frame has run: it must already show the level's map (the
// spawner builds it in its first Start), not the bare sea with the buttons over it.
#include "support/AutomationSession.h"

#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

namespace {

TEST(FirstFrame, TheFirstScreenshotShowsTheMap) {
    const auto dir = lootguard::test::FreshDirectory("first-frame");
    const auto file = dir / "first.png";
    {
        lootguard::test::AutomationSession game(dir, {"--scene", "Battle", "--seed", "1"});
        const auto shot = game.AskOk({{"cmd", "screenshot"}, {"file", file.string()}, {"scale", 0.25}});
        EXPECT_EQ(shot.value("file", ""), file.string());
        EXPECT_EQ(game.Quit(), 0);
    }
    auto picture = platform::PngFile::Load(file);
    ASSERT_TRUE(picture.Ok()) << picture.ErrorText();
    // The island's sand covers a good part of the view once the map is there.
    std::size_t sand = 0;
    for (const platform::Rgba8& c : picture.Value().pixels)
        sand += c.r > 190 && c.g > 150 && c.b < 150 && c.r > c.b + 60;
    EXPECT_GT(sand, picture.Value().pixels.size() / 10) << "no map in the first picture";
    std::filesystem::remove_all(dir);
}

} // namespace
