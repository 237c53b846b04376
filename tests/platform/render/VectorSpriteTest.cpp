#include "platform/render/VectorSprite.h"
#include "platform/render/SpriteLibrary.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;
using ::testing::HasSubstr;

namespace {

// A red square with a green disc in the middle, on a transparent 16 x 8 canvas.
constexpr const char* SQUARE_AND_DISC = R"(<?xml version="1.0"?>
<!-- a test picture -->
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8" viewBox="0 0 16 8">
  <rect x="0" y="0" width="8" height="8" fill="#ff0000"/>
  <circle cx="12" cy="4" r="3" fill="#00ff00" fill-opacity="0.5"/>
</svg>)";

TEST(VectorSpriteTest, DrawsTheDocumentAtItsSizeTimesTheScale) {
    const VectorSprite sprite = VectorSprite::FromSvg(SQUARE_AND_DISC);
    ASSERT_EQ(sprite.problem, "");
    EXPECT_EQ(sprite.size, glm::vec2(16, 8));

    const Bitmap b = sprite.Rasterise();
    ASSERT_EQ(b.width, 16);
    ASSERT_EQ(b.height, 8);
    EXPECT_EQ(b.At(3, 3), (Rgba8{255, 0, 0, 255})) << "inside the square";
    EXPECT_EQ(b.At(12, 4).g, 255) << "the disc keeps its colour";
    EXPECT_NEAR(b.At(12, 4).a, 128, 2) << "and its opacity (straight alpha)";
    EXPECT_EQ(b.At(15, 0).a, 0) << "outside every shape stays transparent";

    const Bitmap twice = sprite.Rasterise(2.0f);
    EXPECT_EQ(twice.width, 32);
    EXPECT_EQ(twice.height, 16);
    EXPECT_EQ(twice.At(6, 6), (Rgba8{255, 0, 0, 255}));
}

TEST(VectorSpriteTest, DocumentsThatCannotBeDrawnSayWhyAndDrawThePlaceholder) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "is not an SVG document"},
        {"<html><body/></html>", "is not an SVG document"},
        {"not xml at all", "is not an SVG document"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="8"><rect width="1" height="1"/></svg>)",
         "has no usable size"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/></svg>)",
         "has no usable size"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="5cm" height="5cm"/>)", "has no usable size"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="99999" height="8"/>)", "has no usable size"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><text x="0" y="8">Hi</text></svg>)",
         "uses <text>"},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><filter id="f"/></svg>)",
         "uses <filter>"},
    };
    for (const Case& c : cases) {
        const VectorSprite sprite = VectorSprite::FromSvg(c.text);
        const VectorSprite withNul = VectorSprite::FromSvg(std::string(c.text) + '\0');
        EXPECT_THAT(withNul.problem, HasSubstr("is not a text file"));
        EXPECT_THAT(sprite.problem, HasSubstr(c.problem)) << c.text;
        const Bitmap b = sprite.Rasterise();
        EXPECT_FALSE(b.Empty());
        EXPECT_EQ(b.At(b.width / 2, b.height / 2).a, 255) << "the placeholder is opaque: " << c.text;
    }
    // A viewBox alone gives the size.
    const VectorSprite boxed = VectorSprite::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><rect width="20" height="10" fill="#000"/></svg>)");
    EXPECT_EQ(boxed.problem, "");
    EXPECT_EQ(boxed.size, glm::vec2(20, 10));
    // "stroke-width" on the root is not its width.
    const VectorSprite stroked = VectorSprite::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="6" height="4"/>)");
    EXPECT_EQ(stroked.size, glm::vec2(6, 4));
}

TEST(SpriteLibraryTest, BadFilesAreReportedByFileAndDrawnAsPlaceholdersBesideTheGoodOnes) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("lootguard-sprites-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "ui");
    std::ofstream(folder / "good.svg") << SQUARE_AND_DISC;
    std::ofstream(folder / "ui" / "nested.svg") << SQUARE_AND_DISC;
    std::ofstream(folder / "broken.svg") << "<svg width=\"8\"";
    std::ofstream(folder / "notes.txt") << "not a sprite";

    SpriteLibrary library;
    const Status status = library.LoadFolder(folder);
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(status.Ok());
    EXPECT_THAT(status.ErrorText(), HasSubstr("sprites/broken.svg: "));
    EXPECT_THAT(status.ErrorText(), HasSubstr("drawn as a placeholder"));
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"broken", "good", "ui/nested"}));
    EXPECT_EQ(library.Find("good")->problem, "");
    EXPECT_EQ(library.Find("broken")->Rasterise().At(1, 1).a, 255);

    const Status twice = library.LoadSvg(SQUARE_AND_DISC, "good", "sprites/other.svg");
    EXPECT_THAT(twice.ErrorText(), HasSubstr("sprites/other.svg: sprite \"good\" is defined twice"));
}

TEST(SpriteLibraryTest, ShippedArtLoadsAndHasEveryNameTheGameUses) {
    SpriteLibrary library;
    const Status status = library.LoadFolder(std::filesystem::path(LOOTGUARD_CONTENT_DIR) / "sprites");
    ASSERT_TRUE(status.Ok()) << status.ErrorText();
    const char* names[] = {
        "map_ground",          "path_tile",       "slot_map",           "slot_merge",      "slot_locked",
        "recycle_bin",         "enemy_ground",    "enemy_flying",       "enemy_boss",      "coin",
        "icon_gold",           "icon_nails",      "icon_gem",           "button_green",    "popup_panel",
        "turret_cannon",       "turret_mortar",   "turret_poison",      "turret_ice",      "frame_common",
        "frame_uncommon",      "frame_rare",      "frame_epic",         "frame_legendary", "chest_wood",
        "ui/popup_victory_bg", "ui/icon_victory", "ui/popup_defeat_bg", "ui/icon_defeat",  "ui/popup_boss_bg",
        "ui/icon_boss",        "shape_disc",      "shape_roundrect",
    };
    for (const char* name : names) {
        const VectorSprite* sprite = library.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        const Bitmap b = sprite->Rasterise(0.25f);
        int opaque = 0;
        for (const Rgba8& p : b.pixels)
            opaque += p.a > 128;
        EXPECT_GT(opaque, static_cast<int>(b.pixels.size()) / 8) << name << " draws next to nothing";
    }
}

} // namespace
