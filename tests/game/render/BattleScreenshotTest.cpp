// The shipped battle drawn offscreen, as a player would see it: the picture must show the game,
// with each thing drawn where the camera and the layout put it.
#include "support/BattleWorld.h"

#include "platform/core/RectTransform.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/Screenshot.h"

#include <functional>
#include <set>

using namespace platform;

namespace game::test {
namespace {

constexpr float SCALE = 0.5f; // half-size pictures: the same layout, a quarter of the pixels

struct Probe {
    const char* what;
    std::function<std::optional<glm::vec2>()> where; // canvas point; nullopt when it is not there
    std::function<bool(Rgba8)> looksRight;
};

class BattleScreenshotTest : public BattleWorld {
protected:
    Rgba8 PixelAt(const Bitmap& picture, glm::vec2 canvasPoint) {
        const int x = std::clamp(static_cast<int>(canvasPoint.x * SCALE), 0, picture.width - 1);
        const int y =
            std::clamp(static_cast<int>(picture.height - canvasPoint.y * SCALE), 0, picture.height - 1);
        return picture.At(x, y);
    }
    static std::optional<glm::vec2> OnScreen(glm::vec3 worldPoint) {
        const glm::vec3 s = Camera::Main()->WorldToScreenPoint(worldPoint);
        if (s.z <= 0) return std::nullopt;
        return glm::vec2(s.x, s.y);
    }
    static std::optional<glm::vec2> ObjectOnScreen(const char* path) {
        GameObject* object = GameObject::Find(path);
        if (object == nullptr) return std::nullopt;
        return OnScreen(object->GetTransform()->GetPosition());
    }
    // A point inside a UI element, a fraction of the way across its rect.
    static std::optional<glm::vec2> InRect(const char* name, glm::vec2 fraction = {0.5f, 0.5f}) {
        GameObject* object = GameObject::Find(name);
        if (object == nullptr || object->GetRectTransform() == nullptr) return std::nullopt;
        const Rect r = object->GetRectTransform()->GetWorldRect();
        return r.Min() + r.Size() * fraction;
    }
    void Check(const Bitmap& picture, const std::vector<Probe>& probes) {
        for (const Probe& probe : probes) {
            const auto point = probe.where();
            ASSERT_TRUE(point.has_value()) << probe.what << " is not in the scene";
            const Rgba8 c = PixelAt(picture, *point);
            EXPECT_TRUE(probe.looksRight(c))
                << probe.what << " at (" << point->x << ", " << point->y << "): rgba(" << int(c.r) << ","
                << int(c.g) << "," << int(c.b) << ")";
        }
    }
};

bool Sea(Rgba8 c) {
    return c.b > 150 && c.b > c.r + 60;
}
bool Sand(Rgba8 c) {
    return c.r > 190 && c.g > 150 && c.b < 150 && c.r > c.b + 60;
}
bool Wood(Rgba8 c) {
    return c.r > c.g && c.g > c.b && c.r > 120 && c.r < 200 && c.b < 110;
}
bool Parchment(Rgba8 c) {
    return c.r > 220 && c.g > 180 && c.b < 210 && c.b < c.r - 20;
}
bool Gold(Rgba8 c) {
    return c.r > 200 && c.g > 140 && c.b < 90;
}
bool Dark(Rgba8 c) {
    return c.r < 140 && c.g < 110 && c.b < 90;
}

TEST_F(BattleScreenshotTest, TheBattleShowsItsMapSlotsPathEnemiesAndPopup) {
    LoadBattle();
    StartStageNow(0);
    world.StepSeconds(2.0f); // the first enemies are on the path
    auto shot = Screenshot::Capture(world, SCALE);
    ASSERT_TRUE(shot.Ok()) << shot.ErrorText();
    const Bitmap& picture = shot.Value();
    ASSERT_EQ(picture.width, static_cast<int>(world.ScreenSize().x * SCALE));

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 5)
        colours.insert((picture.pixels[i].r << 16) | (picture.pixels[i].g << 8) | picture.pixels[i].b);
    EXPECT_GT(colours.size(), 200u) << "the picture is nearly single-coloured";

    // A bit of sand left of the map centre, off the path and the slots.
    const std::vector<Probe> map = {
        {"sea beyond the island", [] { return std::optional<glm::vec2>(glm::vec2(15, 1900)); }, Sea},
        {"sand of the island",
         [] {
             return OnScreen({-1.0f, 0, 2.0f});
         },
         Sand},
        {"map slot 0", [] { return ObjectOnScreen("Slots/Slot0"); }, Wood},
        {"path between two waypoints",
         [] {
             return OnScreen({-4.0f, 0, 6.5f});
         },
         [](Rgba8 c) { return c.r > 150 && c.r < 215 && c.b < 120; }},
        {"buy button",
         [] {
             return InRect("BuyButton", {0.1f, 0.5f});
         },
         [](Rgba8 c) { return c.g > c.r + 40; }},
        {"merge slot 0", [] { return ObjectOnScreen("MergeArea/MergeSlot0"); },
         [](Rgba8 c) { return c.b > c.r; }},
    };
    Check(picture, map);

    // The gold label: its coin icon in the left part of its rect, and the amount beside it.
    const auto labelLeft = InRect("GoldLabel", {0.0f, 0.0f});
    const auto labelRight = InRect("GoldLabel", {0.3f, 1.0f});
    ASSERT_TRUE(labelLeft && labelRight);
    int coin = 0;
    for (float x = labelLeft->x; x < labelRight->x; x += 2)
        for (float y = labelLeft->y; y < labelRight->y; y += 2)
            coin += Gold(PixelAt(picture, {x, y}));
    EXPECT_GT(coin, 50) << "no coin icon in the gold label";

    const auto enemies = Enemies();
    ASSERT_FALSE(enemies.empty());
    const glm::vec3 foot = enemies.front()->GetTransform()->GetPosition();
    const auto body = OnScreen(foot + glm::vec3(0, 0.4f, 0));
    ASSERT_TRUE(body.has_value());
    const Rgba8 enemy = PixelAt(picture, *body);
    EXPECT_FALSE(Sand(enemy)) << "the first enemy is drawn over the sand";

    // The victory popup: parchment background with its dark title.
    Spawner::instance->CreateVictoryPopup();
    Step(30);
    auto withPopup = Screenshot::Capture(world, SCALE);
    ASSERT_TRUE(withPopup.Ok());
    Check(withPopup.Value(), {{"popup background",
                               [] {
                                   return InRect("Background", {0.1f, 0.5f});
                               },
                               Parchment}});
    const auto title = GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    const Rect r = title->GetRectTransform()->GetWorldRect();
    int dark = 0;
    for (float x = r.x; x < r.x + r.width; x += 4)
        for (float y = r.y; y < r.y + r.height; y += 4)
            dark += Dark(PixelAt(withPopup.Value(), {x, y}));
    EXPECT_GT(dark, 20) << "the title \"Victory!\" is drawn";
    // LOOTGUARD_SCREENSHOT=file.png keeps the picture, e.g. for the README.
    if (const char* out = std::getenv("LOOTGUARD_SCREENSHOT")) {
        EXPECT_TRUE(PngFile::Save(picture, out).Ok());
    }
}

} // namespace
} // namespace game::test
