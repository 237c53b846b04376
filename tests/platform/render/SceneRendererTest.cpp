/*
 * Draws small worlds offscreen and checks the outcome from two sides: the pixels read back, and
 * the draw list with its items, bounds and order. World sprites and lines reach the picture
 * through the main camera, UI elements through their rects in canvas units. The list follows the
 * world only when the scene is built, so each change needs a Render() or Build() before it can be
 * checked, and items are looked up again afterwards.
 */
#include "RenderTestSupport.h"
#include "support/TestWorld.h"

#include "platform/automation/AutomationConsole.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <tuple>
#include <unistd.h>

using namespace platform;
using test::PixelAt;

namespace {

constexpr glm::vec2 CANVAS{540, 960};
// Opaque black, so a spot where nothing was drawn reads 0 and a half transparent white reads 128.
const Color BACKGROUND{0, 0, 0, 1};

class SceneRendererTest : public test::TestWorld {
protected:
    SceneRendererTest() {
        world.SetScreenSize(CANVAS);
        auto made = SdlRenderer::Offscreen(270, 480); // half the canvas: pixels and units differ
        EXPECT_TRUE(made.Ok()) << (made.Ok() ? "" : made.ErrorText());
        backend = std::move(made.Value());
        scene = std::make_unique<SceneRenderer>(*backend);
        scene->clearColor = BACKGROUND;
    }

    // The battle's view: above the board, looking down at it, tilted.
    Camera* AddCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag(Camera::MAIN_CAMERA_TAG);
        object->GetTransform()->SetLocalPosition({0, 22, -9});
        // The view axis meets the ground 22 / tan 68 = 8.9 units ahead of the camera, at about z =
        // -0.1, so the world's origin lies near the middle of the picture.
        object->GetTransform()->SetLocalEulerAngles({68, 0, 0});
        return object->AddComponent<Camera>();
    }
    SpriteRenderer* AddSprite(const char* name, glm::vec3 position, Color color,
                              SpriteRenderer::Orientation o) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetLocalPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->color = color;
        sprite->orientation = o;
        sprite->size = {2, 2};
        return sprite;
    }
    GameObject* AddCanvas() {
        GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
        RectTransform* rt = canvas->GetRectTransform();
        // Anchors on the parent's corners with no extra size stretch the canvas over the whole
        // screen, so its children can be placed in canvas units from the bottom left.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        canvas->AddComponent<Canvas>();
        return canvas;
    }
    // A UI element with its bottom-left corner at `at` in canvas units.
    GameObject* AddRect(GameObject* parent, const char* name, glm::vec2 at, glm::vec2 size) {
        GameObject* object = GameObject::Create(name, parent, true);
        RectTransform* rt = object->GetRectTransform();
        // With both anchors on one point sizeDelta is the size itself, and with the pivot at the
        // corner anchoredPosition is where that corner goes.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return object;
    }
    // Rebuilds the draw list on the way to the picture, so ItemOf() and DrawPosition() answer for
    // the latest call.
    Bitmap Render() {
        scene->Render(world);
        auto pixels = backend->ReadPixels();
        EXPECT_TRUE(pixels.Ok());
        return pixels.Ok() ? pixels.Value() : Bitmap();
    }
    Rgba8 At(const Bitmap& b, glm::vec2 canvasPoint) { return PixelAt(b, canvasPoint, CANVAS); }
    // Gives the object's first item, or null if it put nothing in the list. An object can own
    // several, as a label drawn glyph by glyph does. The pointer leads into the list, so it has to
    // be fetched anew after each build.
    const DrawItem* ItemOf(const GameObject* object) {
        for (const DrawItem& item : scene->GetDrawList().Items())
            if (item.object == object) return &item;
        return nullptr;
    }
    // The object's place in the painting order, or -1 if it is not drawn. Order() holds indices
    // into Items(), so a place in Items() alone does not tell what is painted over what.
    int DrawPosition(const GameObject* object) {
        const auto& order = scene->GetDrawList().Order();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (scene->GetDrawList().Items()[static_cast<std::size_t>(order[i])].object == object)
                return static_cast<int>(i);
        return -1;
    }

    // Declared before the scene, which is built on a reference to it: members are destroyed in
    // reverse order, so the backend outlives its user.
    std::unique_ptr<SdlRenderer> backend;
    std::unique_ptr<SceneRenderer> scene;
};

TEST_F(SceneRendererTest, WorldSpritesShowWhereTheCameraProjectsThemFarOnesFirst) {
    Camera* camera = AddCamera();
    const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
    SpriteRenderer* ground = AddSprite("Ground", {0, 0, 0}, blue, SpriteRenderer::Orientation::FLAT);
    ground->size = {30, 40};
    // The low order has the ground painted before both figures, which then stand out against its
    // blue.
    ground->sortingOrder = -100;
    SpriteRenderer* far = AddSprite("Far", {2, 0, 6}, red, SpriteRenderer::Orientation::UPRIGHT);
    SpriteRenderer* nearer = AddSprite("Near", {2, 0, 5.5f}, green, SpriteRenderer::Orientation::UPRIGHT);
    const Bitmap picture = Render();

    // Each figure stands on its point: just above the projected foot is its colour.
    const glm::vec3 farFoot = camera->WorldToScreenPoint({-3, 0, 6});
    // Added only after the first picture, so the same spot can be compared without the figure and
    // with it.
    SpriteRenderer* lone = AddSprite("Lone", {-3, 0, 6}, red, SpriteRenderer::Orientation::UPRIGHT);
    const Bitmap withLone = Render();
    // Twenty canvas units are ten pixels, enough to keep clear of the blended edge. Red above the
    // foot and blue below it show that an upright sprite stands on its position and is not centred
    // on it.
    EXPECT_TRUE(test::Near(At(withLone, {farFoot.x, farFoot.y + 20}), {255, 0, 0, 255}))
        << test::Describe(At(withLone, {farFoot.x, farFoot.y + 20}));
    EXPECT_TRUE(test::Near(At(withLone, {farFoot.x, farFoot.y - 20}), {0, 0, 255, 255}))
        << "ground below the foot";
    EXPECT_TRUE(test::Near(At(picture, {farFoot.x, farFoot.y + 20}), {0, 0, 255, 255}))
        << "before it was added";
    // The nearer figure overlaps the far one and is drawn after it; the ground goes first.
    EXPECT_LT(DrawPosition(ground->GetGameObject()), DrawPosition(far->GetGameObject()));
    EXPECT_LT(DrawPosition(far->GetGameObject()), DrawPosition(nearer->GetGameObject()));
    const glm::vec3 nearFoot = camera->WorldToScreenPoint({2, 0, 5.5f});
    EXPECT_TRUE(test::Near(At(picture, {nearFoot.x, nearFoot.y + 10}), {0, 255, 0, 255}));
    // Bounds are in the same units as WorldToScreenPoint(), with y at the lower edge, so the foot
    // is the middle of the bottom side.
    const Rect bounds = ItemOf(lone->GetGameObject())->bounds;
    EXPECT_NEAR(bounds.Center().x, farFoot.x, 0.5f);
    EXPECT_NEAR(bounds.y, farFoot.y, 0.5f);
}

TEST_F(SceneRendererTest, FlatShapesUnderTheCameraAreClippedAtTheNearPlane) {
    AddCamera();
    SpriteRenderer* huge = AddSprite("Huge", {0, 0, 0}, {1, 1, 1}, SpriteRenderer::Orientation::FLAT);
    huge->size = {200, 200}; // reaches far behind the camera
    GameObject* ring = GameObject::Create("Ring");
    auto* line = ring->AddComponent<LineRenderer>();
    line->loop = true;
    // Sixteen points on a circle of radius 3 on the ground, 0.3927 radians or a sixteenth of a
    // turn apart. The loop flag closes the gap between the last and the first.
    for (int i = 0; i < 16; ++i)
        line->positions.push_back({std::cos(i * 0.3927f) * 3, 0, std::sin(i * 0.3927f) * 3});
    const Bitmap picture = Render();
    const DrawList& list = scene->GetDrawList();
    ASSERT_NE(ItemOf(huge->GetGameObject()), nullptr);
    // A corner behind the camera has a negative depth: dividing by it would throw the point to the
    // wrong side of the screen, and a depth near zero would send it towards infinity. Finite,
    // bounded vertices show that the shape was cut before the division.
    for (const RenderVertex& v : list.Vertices()) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // Within the guard band: a screen beyond each edge.
        EXPECT_LT(std::fabs(v.position.x), 3 * 270 + 1.0f);
        EXPECT_LT(std::fabs(v.position.y), 3 * 480 + 1.0f);
    }
    // The view spans 30 degrees to either side of its 68 degree tilt, so its lower edge looks 98
    // degrees down, slightly behind the spot below the camera. That is ground which a wrong cut
    // would lose.
    EXPECT_TRUE(test::Near(At(picture, {10, 10}), {255, 255, 255, 255})) << "the whole view is ground";
    EXPECT_NE(ItemOf(ring), nullptr);
}

// A turret head carries its model's tilt (-90 about x) and turns about the world's up axis to
// aim. Its top-down picture must lie on the ground and turn there: the same footprint as an
// untilted sprite of that heading, never a sliver standing on edge.
TEST_F(SceneRendererTest, FlatSpritesTurnOnlyAboutTheUpAxis) {
    AddCamera();
    // Both sprites lie on the same spot, so their bounds can be compared directly without allowing
    // for perspective.
    SpriteRenderer* plain = AddSprite("Plain", {0, 0, 5}, {1, 1, 1}, SpriteRenderer::Orientation::FLAT);
    SpriteRenderer* tilted = AddSprite("Tilted", {0, 0, 5}, {1, 1, 1}, SpriteRenderer::Orientation::FLAT);
    plain->size = tilted->size = {2, 1}; // not square, so a quarter turn shows
    for (float yaw : {0.0f, 45.0f, 90.0f, 180.0f, -135.0f}) {
        plain->GetTransform()->SetLocalEulerAngles({0, yaw, 0});
        tilted->GetTransform()->SetLocalEulerAngles({-90, yaw, 0});
        // Building the list is enough here, as only bounds are compared and no pixel is read.
        scene->Build(world);
        const Rect expected = ItemOf(plain->GetGameObject())->bounds;
        const Rect drawn = ItemOf(tilted->GetGameObject())->bounds;
        EXPECT_NEAR(drawn.x, expected.x, 0.5f) << "yaw " << yaw;
        EXPECT_NEAR(drawn.y, expected.y, 0.5f) << "yaw " << yaw;
        EXPECT_NEAR(drawn.width, expected.width, 0.5f) << "yaw " << yaw;
        EXPECT_NEAR(drawn.height, expected.height, 0.5f) << "yaw " << yaw;
    }
    // A quarter turn on the ground swaps the long side from across the screen to along it.
    plain->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    scene->Build(world);
    const Rect level = ItemOf(plain->GetGameObject())->bounds;
    plain->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    scene->Build(world);
    const Rect turned = ItemOf(plain->GetGameObject())->bounds;
    // The tilted view shortens depth on the ground, so the 2 by 1 sprite looks more than twice as
    // wide as high when level, and less than twice as high as wide after the turn. The limits
    // leave room for that.
    EXPECT_GT(level.width, level.height * 1.5f);
    EXPECT_LT(turned.width, turned.height);
}

TEST_F(SceneRendererTest, UiImagesFillFadeAndShowButtonStates) {
    GameObject* canvas = AddCanvas();
    const Color white = Color::White();
    // Each image is 100 units square and they start 120 apart, so a probe near one's middle cannot
    // touch its neighbour.
    auto image = [&](const char* name, glm::vec2 at, Color color) {
        Image* i = AddRect(canvas, name, at, {100, 100})->AddComponent<Image>();
        i->color = color;
        return i;
    };
    image("Plain", {0, 0}, {1, 0, 0});
    Image* bar = image("Bar", {120, 0}, {0, 1, 0});
    bar->type = Image::ImageType::FILLED;
    // Half of the 100 units fills x from 120 to 170, so the probes at 140 and 200 fall on either
    // side of the edge.
    bar->SetFillAmount(0.5f);
    Image* faded = image("Faded", {240, 0}, white);
    // White at alpha 0.5 over black comes out as 255 * 0.5, about 128 in each channel.
    faded->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* hidden = image("Hidden", {360, 0}, white);
    hidden->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Image* disabled = image("Disabled", {0, 200}, white);
    // No targetGraphic is set, unlike on the usable button below, so the image on the button's own
    // object has to take the disabled look.
    auto* button = disabled->GetGameObject()->AddComponent<Button>();
    button->interactable = false;
    Image* usable = image("Usable", {120, 200}, white);
    usable->GetGameObject()->AddComponent<Button>()->targetGraphic = Ref<Image>(usable);

    const Bitmap picture = Render();
    EXPECT_TRUE(test::Near(At(picture, {50, 50}), {255, 0, 0, 255}));
    EXPECT_TRUE(test::Near(At(picture, {140, 50}), {0, 255, 0, 255})) << "filled part";
    EXPECT_TRUE(test::Near(At(picture, {200, 50}), {0, 0, 0, 255})) << "unfilled part";
    EXPECT_TRUE(test::Near(At(picture, {290, 50}), {128, 128, 128, 255}))
        << test::Describe(At(picture, {290, 50}));
    EXPECT_EQ(ItemOf(hidden->GetGameObject()), nullptr) << "a group at alpha 0 draws nothing";
    // Only a clear darkening of the white is required, not an exact shade.
    const Rgba8 grey = At(picture, {50, 250});
    EXPECT_LT(grey.r, 160) << "disabled look " << test::Describe(grey);
    EXPECT_TRUE(test::Near(At(picture, {170, 250}), {255, 255, 255, 255})) << "usable button as it is";

    // The images stay active themselves; switching off their parent must be enough to keep them
    // out of the picture.
    canvas->SetActive(false);
    EXPECT_TRUE(test::Near(At(Render(), {50, 50}), {0, 0, 0, 255})) << "inactive canvas";
}

TEST_F(SceneRendererTest, LabelsAreRasterisedOnceAndDrawnInsideTheirRect) {
    if (!scene->Texts().HasFont()) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    GameObject* canvas = AddCanvas();
    Text* label = AddRect(canvas, "Gold", {20, 400}, {500, 120})->AddComponent<Text>();
    // The tags have to be read as markup and not printed: one colours the digits, the other puts
    // an icon behind them.
    label->text = "<color=#FFD700>1,250</color> <sprite=0>";
    label->fontSize = 80;
    Bitmap first = Render();
    const std::uint64_t built = scene->Texts().BuiltCount();
    EXPECT_EQ(built, 1u);
    for (int i = 0; i < 3; ++i)
        Render();
    EXPECT_EQ(scene->Texts().BuiltCount(), built) << "an unchanged label is not rasterised again";

    const DrawItem* item = ItemOf(label->GetGameObject());
    ASSERT_NE(item, nullptr);
    // The rect and the item's bounds are both in canvas units; the half unit of slack below is a
    // quarter of a pixel.
    const Rect rect = label->GetGameObject()->GetRectTransform()->GetWorldRect();
    EXPECT_GE(item->bounds.x, rect.x - 0.5f);
    EXPECT_LE(item->bounds.x + item->bounds.width, rect.x + rect.width + 0.5f);
    int gold = 0;
    // Two canvas units are one pixel, so these steps visit each pixel of the rect about once.
    for (float x = rect.x; x < rect.x + rect.width; x += 2)
        for (float y = rect.y; y < rect.y + rect.height; y += 2) {
            const Rgba8 c = At(first, {x, y});
            // The label's colour is 255, 215, 0. The limits lie below that in red and green and
            // above it in blue, so slightly blended glyph edges count too.
            gold += c.r > 200 && c.g > 150 && c.b < 100;
        }
    EXPECT_GT(gold, 50) << "gold glyphs and icon";

    label->SetText("9,999,999,999 gold and more gold");
    Render();
    const DrawItem* wide = ItemOf(label->GetGameObject());
    EXPECT_LE(wide->bounds.width, rect.width + 0.5f) << "a long label shrinks to its rect";
    // One changed text costs one build, the shrinking included.
    EXPECT_EQ(scene->Texts().BuiltCount(), built + 1);

    // A scaled label's text grows with its rect, from the texture it already has.
    label->SetText("1,250");
    Render();
    const float plain = ItemOf(label->GetGameObject())->bounds.height;
    // Read after the new text has been drawn, so that a build caused by the scaling alone would
    // show as a difference.
    const std::uint64_t rebuilt = scene->Texts().BuiltCount();
    label->GetTransform()->SetLocalScale({1.25f, 1.25f, 1.0f});
    Render();
    EXPECT_NEAR(ItemOf(label->GetGameObject())->bounds.height, plain * 1.25f, 1.0f);
    EXPECT_EQ(scene->Texts().BuiltCount(), rebuilt);
}

// The pixels of the picture brighter than the background, as a box in pixels.
struct Ink {
    // The box starts inside out, so the first bright pixel sets both its lower and upper limits.
    // Without such a pixel the count stays 0 and the maxima stay -1.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};
// Judges by the red channel alone, which is enough for light text on black. Rows count downwards
// in the picture, so minY is the top edge.
Ink InkOf(const Bitmap& picture) {
    Ink ink;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y).r > 128) {
                ink = {std::min(ink.minX, x), std::min(ink.minY, y), std::max(ink.maxX, x),
                       std::max(ink.maxY, y), ink.count + 1};
            }
    return ink;
}

TEST_F(SceneRendererTest, ALabelWhoseGeometryIsTakenOverIsDrawnGlyphByGlyphWhereItsStringShows) {
    if (!scene->Texts().HasFont()) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    GameObject* canvas = AddCanvas();
    Text* label = AddRect(canvas, "Title", {20, 400}, {500, 160})->AddComponent<Text>();
    label->text = "Ahoy mate\nloot";
    label->fontSize = 72;
    auto itemsOf = [&] {
        int n = 0;
        for (const DrawItem& item : scene->GetDrawList().Items())
            n += item.object == label->GetGameObject();
        return n;
    };
    // The label drawn as one texture is the reference that the glyph by glyph picture is measured
    // against.
    const Ink whole = InkOf(Render());
    EXPECT_EQ(itemsOf(), 1) << "a label nobody animates is one texture";

    // The order matters: the label's own drawing is switched off, the layout is then worked out,
    // and UpdateVertexData() pushes the resulting quads, which are what the scene draws from here
    // on.
    label->renderMode = Text::TextRenderMode::NO_RENDER;
    label->ForceMeshUpdate();
    label->UpdateVertexData();
    const Ink glyphs = InkOf(Render());
    // Three words of four letters each: 4 + 4 + 4 = 12.
    EXPECT_EQ(itemsOf(), 12) << "one quad per visible character, spaces and line breaks none";
    for (auto [a, b, what] : {std::tuple{whole.minX, glyphs.minX, "left"},
                              {whole.maxX, glyphs.maxX, "right"},
                              {whole.minY, glyphs.minY, "top"},
                              {whole.maxY, glyphs.maxY, "bottom"}})
        EXPECT_NEAR(a, b, 3) << what << " edge of the ink";
    // A tenth is allowed either way, because antialiased edge pixels lie close to the brightness
    // limit and can fall on either side of it.
    EXPECT_NEAR(glyphs.count, whole.count, whole.count / 10);

    // Collapsing the first character's pushed quad removes its ink.
    const TextCharacterInfo& first = label->GetTextInfo().characterInfo[0];
    // This is a reference into the label's own vertices, so the edits below change the label, but
    // they reach the picture only with the next UpdateVertexData().
    auto& live = label->GetLiveVertices(first.materialIndex);
    const auto v = static_cast<std::size_t>(first.vertexIndex);
    // A character owns four vertices in a row from vertexIndex. The first and third are opposite
    // corners, so their mean is the quad's centre.
    const glm::vec3 centre = (live[v] + live[v + 2]) * 0.5f;
    // With all four corners on one point the quad has no area and leaves no pixel.
    for (std::size_t k = v; k < v + 4; ++k)
        live[k] = centre;
    label->UpdateVertexData();
    const Ink collapsed = InkOf(Render());
    // The leftmost ink was the first letter's, so without it the left edge has to move to the
    // right.
    EXPECT_GT(collapsed.minX, glyphs.minX + 5) << "the 'A' is gone";

    // A new text is drawn from its own layout, never through vertices pushed for the old one.
    // Same number of quads, so only knowing which layout the vertices were pushed for tells them apart.
    label->SetText("Loot mate\nahoy");
    Render();
    EXPECT_EQ(itemsOf(), 12);
    const std::vector<glm::vec3>& drawn = label->GetDrawnVertices(TextInfo::GLYPHS);
    // v still points at the first character's quad. Had the collapsed vertices been used again,
    // these opposite corners would be equal.
    EXPECT_NE(drawn[v], drawn[v + 2]) << "the 'L' has its full quad";
}

TEST_F(SceneRendererTest, AutomationScreenshotWritesThePictureAsPng) {
    GameObject* canvas = AddCanvas();
    // Covers the left half of the 540 unit wide canvas, so the probes at x = 100 and x = 400 fall
    // on and beside it.
    AddRect(canvas, "Panel", {0, 0}, {270, 960})->AddComponent<Image>()->color = {1, 0.5f, 0};
    AutomationConsole console(world);
    // The process id keeps test runs going on at the same time from writing to one file.
    const auto file =
        std::filesystem::temp_directory_path() / ("lootguard-shot-" + std::to_string(::getpid()) + ".png");
    const auto answer =
        console.Execute(R"({"cmd":"screenshot","file":")" + file.string() + R"(","scale":0.5})");
    // Stops here if the command failed, as there would be no picture to load. At scale 0.5 the
    // canvas of 540 x 960 gives 270 x 480 pixels.
    ASSERT_EQ(answer.value("ok", false), true) << answer.dump();
    EXPECT_EQ(answer["width"], 270);
    auto loaded = PngFile::Load(file);
    // The picture is in memory by now. Removing the file before the next ASSERT keeps it from
    // being left behind when that one ends the test early.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    EXPECT_EQ(loaded.Value().height, 480);
    EXPECT_TRUE(test::Near(PixelAt(loaded.Value(), {100, 500}, CANVAS), {255, 128, 0, 255}));
    EXPECT_FALSE(test::Near(PixelAt(loaded.Value(), {400, 500}, CANVAS), {255, 128, 0, 255}));
}

} // namespace
