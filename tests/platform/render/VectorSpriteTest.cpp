/*
 * Checks vector sprites from three sides: how they are drawn, which descriptions are refused, and
 * how they load from JSON. Sprites built by hand go through Problem(), which gives an empty text
 * when a sprite can be drawn, and Rasterise(), whose bitmap is sampled at chosen pixels. The
 * library tests feed JSON to LoadJson or a folder to LoadFolder, then look the results up by name
 * with Find.
 */
#include "platform/render/VectorSprite.h"
#include "platform/render/SpriteLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using ::testing::HasSubstr;

namespace {

// Sets nothing but the shape. The refusal test relies on this: a fresh layer has no points, radius
// or rect size, so each shape fails for its own missing geometry.
SpriteLayer Layer(SpriteShape shape) {
    SpriteLayer l;
    l.shape = shape;
    return l;
}

TEST(VectorSpriteTest, ShapesFillInsideOutlineAtTheEdgeAndBlendInOrder) {
    VectorSprite sprite;
    sprite.size = {40, 40};
    SpriteLayer back = Layer(SpriteShape::RECT);
    back.rect = {0, 0, 40, 40};
    back.gradient.colors = {Color{1, 0, 0}, Color{0, 0, 1}}; // red at the top, blue at the bottom
    back.gradient.from = {0, 0};
    back.gradient.to = {0, 40};
    SpriteLayer disc = Layer(SpriteShape::CIRCLE);
    disc.center = {20, 20};
    disc.radius = 10;
    disc.fill = Color{0, 1, 0};
    disc.outline = Color::Black();
    disc.outlineWidth = 2;
    SpriteLayer half = Layer(SpriteShape::POLYGON); // a translucent white triangle in the top-left corner
    half.points = {{0, 0}, {12, 0}, {0, 12}};
    half.fill = Color{1, 1, 1, 0.5f};
    // List order is paint order: the disc covers the background, and the translucent triangle is
    // blended over what is already there.
    sprite.layers = {back, disc, half};
    ASSERT_EQ(sprite.Problem(), "");

    const Bitmap b = sprite.Rasterise();
    ASSERT_EQ(b.width, 40);
    ASSERT_EQ(b.height, 40);
    EXPECT_EQ(b.At(20, 20), (Rgba8{0, 255, 0, 255})) << "disc centre";
    // The disc spans y 10 to 30, so (20, 10) lies on its rim. Green would be 255 there if the fill
    // were not covered by the black outline.
    EXPECT_LT(b.At(20, 10).g, 60) << "outline on the disc's edge";
    EXPECT_GT(b.At(20, 39).b, 200) << "gradient bottom";
    EXPECT_GT(b.At(35, 1).r, 200) << "gradient top";
    // Inside the triangle, since 2 + 2 is below 12, and clear of the disc. Sampled at the pixel's
    // centre the gradient is 2.5 / 40 of the way to blue, so red is about 239; half white over it
    // gives about 247 red and 127 green.
    const Rgba8 mixed = b.At(2, 2);
    EXPECT_NEAR(mixed.g, 127, 8) << "white at half over red";
    EXPECT_GT(mixed.r, 235);

    // The scale multiplies the picture's size, so the disc's centre moves from (20, 20) to (40,
    // 40).
    const Bitmap twice = sprite.Rasterise(2.0f);
    EXPECT_EQ(twice.width, 80);
    EXPECT_EQ(twice.At(40, 40), (Rgba8{0, 255, 0, 255}));
}

TEST(VectorSpriteTest, DescriptionsThatCannotBeDrawnAreNamed) {
    struct Case {
        SpriteShape shape;
        const char* expected;
    } cases[] = {
        {SpriteShape::POLYGON, "layers[0]: a POLYGON needs 3 points or more"},
        {SpriteShape::LINE, "layers[0]: a LINE needs 2 points or more"},
        {SpriteShape::CIRCLE, "layers[0]: a CIRCLE needs a radius above 0"},
        {SpriteShape::ELLIPSE, "layers[0]: an ELLIPSE needs radii above 0"},
        {SpriteShape::RECT, "layers[0]: a RECT needs a width and height above 0"},
    };
    for (const Case& c : cases) {
        VectorSprite sprite;
        sprite.layers = {Layer(c.shape)};
        EXPECT_EQ(sprite.Problem(), c.expected);
    }
    VectorSprite huge;
    huge.size = {5000, 10};
    EXPECT_THAT(huge.Problem(), HasSubstr("size"));

    // Numbers whose distances or gradient steps overflow a float would draw NaN pixels; sizes that
    // make drawing take minutes would stall loading.
    VectorSprite far;
    // This circle has no radius either, so the expected text also fixes the order of checks: the
    // gradient's range is reported before the missing radius.
    far.layers = {Layer(SpriteShape::CIRCLE)};
    far.layers[0].gradient.to = {3e38f, 0};
    EXPECT_EQ(far.Problem(), "layers[0]: gradient.to must be within -65536..65536");
    far.layers[0] = Layer(SpriteShape::LINE);
    // One point past the limit: 1025 where 1024 are allowed.
    far.layers[0].points.assign(VectorSprite::MAX_POINTS + 1, glm::vec2(1, 1));
    EXPECT_EQ(far.Problem(), "layers[0]: a shape has at most 1024 points");
    // 257 circles without a radius: the layer count has to be reported before any single layer's
    // fault.
    far.layers.assign(VectorSprite::MAX_LAYERS + 1, Layer(SpriteShape::CIRCLE));
    EXPECT_EQ(far.Problem(), "a sprite has at most 256 layers");
}

TEST(SpriteLibraryTest, BadFilesAreReportedWithFileSpriteAndFieldAndTheRestLoads) {
    SpriteLibrary library;
    const auto doc = nlohmann::json::parse(R"({"sprites": {
        "good": {"size": [8, 8], "layers": [{"shape": "CIRCLE", "center": [4, 4], "radius": 3, "fill": "#FF0000"}]},
        "typo": {"size": [8, 8], "layers": [{"shape": "CIRCLE", "radius": 3, "fil": "#FF0000"}]},
        "badshape": {"layers": [{"shape": "STAR"}]},
        "nopoints": {"layers": [{"shape": "POLYGON", "points": [[0, 0]]}]}
    }})");
    // One bad sprite does not stop the load. The status gathers the faults of all three bad
    // entries, while the good one is still stored.
    const Status status = library.LoadJson(doc, "sprites/test.json");
    ASSERT_FALSE(status.Ok());
    EXPECT_THAT(status.ErrorText(), HasSubstr("sprites/test.json: sprite \"typo\": layers[0]"));
    EXPECT_THAT(status.ErrorText(), HasSubstr("fil"));
    EXPECT_THAT(status.ErrorText(), HasSubstr("sprite \"badshape\": layers[0].shape"));
    EXPECT_THAT(status.ErrorText(), HasSubstr("sprite \"nopoints\": layers[0]: a POLYGON needs 3 points"));
    EXPECT_NE(library.Find("good"), nullptr);
    EXPECT_EQ(library.Size(), 1u);

    const Status twice =
        library.LoadJson(nlohmann::json::parse(R"({"sprites": {"good": {"size": [2, 2], "layers": []}}})"),
                         "sprites/other.json");
    EXPECT_THAT(twice.ErrorText(), HasSubstr("sprites/other.json: sprite \"good\" is defined twice"));
    // The second file gives the size as 2 x 2, so a width of 8 shows that the duplicate did not
    // overwrite the stored sprite.
    EXPECT_EQ(library.Find("good")->size.x, 8.0f) << "the first definition stays";
    EXPECT_THAT(library.LoadJson(nlohmann::json::array(), "sprites/x.json").ErrorText(),
                HasSubstr("sprites/x.json: expected {\"sprites\""));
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
        // Stops at the first absent name, because the pointer is dereferenced next; the coverage
        // check below lets the loop go on to the other names.
        ASSERT_NE(sprite, nullptr) << name;
        const Bitmap b = sprite->Rasterise(0.25f);
        int opaque = 0;
        for (const Rgba8& p : b.pixels)
            opaque += p.a > 128;
        // More than an eighth of the pixels must be over half opaque. A 64 x 64 sprite drawn at
        // quarter scale has 16 x 16 = 256 pixels, so it needs at least 33 of them.
        EXPECT_GT(opaque, static_cast<int>(b.pixels.size()) / 8) << name << " draws next to nothing";
    }
}

} // namespace
