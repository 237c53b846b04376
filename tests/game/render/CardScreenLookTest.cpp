// The card screen and its popups where the layout puts them, on the 1080 x 1920 reference and on a
// landscape desktop window: nothing the player presses overlaps, everything is on screen, and the
// pictures show what they should (the bar at the bottom, the cards on the dark screen, a locked
// card darker than a found one, the popup's parchment over the screen).
#include "support/CardScreenWorld.h"

#include "game/cards/TurretInfoPopup.h"
#include "game/cards/UtilityInfoPopup.h"
#include "game/ui/ScreenNavigator.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Screenshot.h"

#include <algorithm>

namespace game::test {
namespace {

// At multiplies canvas points by this same factor, so points and pictures agree only while every
// picture comes from Shot. The sampling grids below step in canvas units, so their counts do not
// depend on the scale.
constexpr float SCALE = 0.5f;

// The object must have a rect transform, as it is used unchecked; a caller that may hold another
// kind of object tests for one first.
platform::Rect RectOf(const platform::GameObject* object) {
    return object->GetRectTransform()->GetWorldRect();
}
platform::Rect RectOf(const char* path) {
    const platform::GameObject* object = platform::GameObject::Find(path);
    // A wrong path fails the test here, but not fatally: the caller goes on with an empty rect, so
    // its remaining checks still report.
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? RectOf(object) : platform::Rect{};
}
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    // Strict comparisons let neighbours share an edge: a rect ending at x = 100 and one starting
    // at 100 do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const platform::Rect& inner, glm::vec2 screen) {
    // Half a unit of slack on each side absorbs float rounding, so on a 1080 wide screen a right
    // edge at 1080.5 still passes.
    return inner.x >= -0.5f && inner.y >= -0.5f && inner.x + inner.width <= screen.x + 0.5f &&
           inner.y + inner.height <= screen.y + 0.5f;
}
std::string Describe(const platform::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

class CardScreenLook : public CardScreenWorld, public ::testing::WithParamInterface<glm::vec2> {
protected:
    void SetUp() override {
        CardScreenWorld::SetUp();
        // The size is set once the base fixture has built its world, and the step that follows
        // lets the layout settle before a test reads rects.
        world.SetScreenSize(GetParam());
        Step();
    }
    platform::Bitmap Shot() {
        auto shot = platform::Screenshot::Capture(world, SCALE);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(shot.Ok()) << (shot.Ok() ? "" : shot.ErrorText());
        return shot.Ok() ? shot.Value() : platform::Bitmap();
    }
    static platform::Rgba8 At(const platform::Bitmap& picture, glm::vec2 p) {
        const int x = std::clamp(static_cast<int>(p.x * SCALE), 0, picture.width - 1);
        // Canvas y grows upwards and picture rows downwards, hence the flip. On the 1080 x 1920
        // screen the picture is 540 x 960, so point (540, 40) reads pixel (270, 940). At y = 0 the
        // flip gives row 960, one past the end, which the clamp brings back to 959.
        const int y = std::clamp(static_cast<int>(picture.height - p.y * SCALE), 0, picture.height - 1);
        return picture.At(x, y);
    }
    // A sum of the three channels, from 0 to 765, not their average; thresholds compared with it
    // are on that scale.
    static int Brightness(platform::Rgba8 c) { return c.r + c.g + c.b; }
    // The mean brightness over a rect, sampled every 4 units.
    static int MeanBrightness(const platform::Bitmap& picture, const platform::Rect& r) {
        // Sampling starts 2 units in, the middle of each 4-unit cell. A rect too small to hold a
        // sample yields 0 instead of a division by zero.
        long sum = 0, n = 0;
        for (float x = r.x + 2; x < r.x + r.width; x += 4)
            for (float y = r.y + 2; y < r.y + r.height; y += 4, ++n)
                sum += Brightness(At(picture, {x, y}));
        return n > 0 ? static_cast<int>(sum / n) : 0;
    }
    // How many samples of a rect, every 4 units, pass `test`.
    template <typename F> static int Count(const platform::Bitmap& picture, const platform::Rect& r, F test) {
        // Each passing sample adds 1, so a 100 x 40 rect can give at most 25 x 10 = 250.
        int n = 0;
        for (float x = r.x; x < r.x + r.width; x += 4)
            for (float y = r.y; y < r.y + r.height; y += 4)
                n += test(At(picture, {x, y}));
        return n;
    }
    std::vector<platform::GameObject*> CardViews() {
        // A card without a view is left out, so a missing view shows up as a short list.
        std::vector<platform::GameObject*> out;
        for (TurretCard* card : TurretsCardManager::instance->GetAllCards())
            if (TurretCardGUI* view = View(card->DefId)) out.push_back(view->GetGameObject());
        return out;
    }
};

TEST_P(CardScreenLook, TheBattleControlsAndTheBarDoNotOverlap) {
    const glm::vec2 screen = world.ScreenSize();
    const char* pressed[] = {"Canvas/BuyButton",
                             "Canvas/BottomBar/BattleButton",
                             "Canvas/BottomBar/TurretsButton",
                             "Canvas/BottomBar/ShopButton",
                             "Canvas/BattleScreen/PauseButton",
                             "Canvas/BattleScreen/SpeedButton",
                             "Canvas/GoldPanel",
                             "Canvas/StagePanel/Anchor4",
                             "Canvas/BottomBar/Balances"};
    for (std::size_t i = 0; i < std::size(pressed); ++i) {
        EXPECT_TRUE(Inside(RectOf(pressed[i]), screen)) << pressed[i] << " " << Describe(RectOf(pressed[i]));
        // Starting at i + 1 compares each pair once and never a rect with itself, which would
        // count as an overlap.
        for (std::size_t j = i + 1; j < std::size(pressed); ++j)
            EXPECT_FALSE(Overlap(RectOf(pressed[i]), RectOf(pressed[j])))
                << pressed[i] << " and " << pressed[j];
    }
}

TEST_P(CardScreenLook, TheCardScreenShowsEveryCardAboveTheBar) {
    ScreenNavigator::instance->ShowCardsScreen();
    Step();
    const glm::vec2 screen = world.ScreenSize();
    const platform::Rect bar = RectOf("Canvas/BottomBar");
    const platform::Rect header = RectOf("Canvas/CardsScreen/Header");
    const std::vector<platform::GameObject*> views = CardViews();
    // Fatal, since with views missing the loops below would pass while checking fewer cards.
    ASSERT_EQ(views.size(), 19u);
    for (std::size_t i = 0; i < views.size(); ++i) {
        const platform::Rect r = RectOf(views[i]);
        EXPECT_TRUE(Inside(r, screen)) << views[i]->Path() << " " << Describe(r);
        EXPECT_FALSE(Overlap(r, bar)) << views[i]->Path() << " under the bar";
        EXPECT_FALSE(Overlap(r, header)) << views[i]->Path() << " under the header";
        for (std::size_t j = i + 1; j < views.size(); ++j)
            EXPECT_FALSE(Overlap(r, RectOf(views[j]))) << views[i]->Path() << " and " << views[j]->Path();
    }

    const platform::Bitmap picture = Shot();
    // The screen covers the battle: the sand of the map does not show between the cards.
    const platform::Rgba8 back = At(picture, {screen.x * 0.5f, bar.y + bar.height + 20});
    // The sample lies 20 units above the bar, at mid-width. Sand is strongly red, so a low red
    // value tells the dark back from the map.
    EXPECT_LT(back.r, 90) << "the screen's dark back, not the map: " << int(back.r) << "," << int(back.g);
    // A found card's level star is gold, a locked one's grey, and the lock stands on its picture.
    auto golden = [](platform::Rgba8 c) { return c.r > 220 && c.g > 170 && c.b < 110; };
    // These checks rely on the fixture leaving card 1 found and card 5 locked.
    EXPECT_GT(Count(picture, RectOf(View(1)->cardlevelStarImage->GetGameObject()), golden), 20);
    EXPECT_EQ(Count(picture, RectOf(View(5)->cardlevelStarImage->GetGameObject()), golden), 0)
        << "a locked card's star is grey";
    // The padlock's centre is compared with a point near the lower left corner of the same card,
    // so the check holds whatever the card's exact shade.
    const platform::Rgba8 lock = At(picture, RectOf(View(5)->lockedIcon.Get()).Center());
    EXPECT_GT(Brightness(lock),
              Brightness(At(picture, RectOf(View(5)->GetGameObject()).Min() + glm::vec2(20, 60))))
        << "the padlock shows on the dark card";
    const platform::Rect barButton = RectOf("Canvas/BottomBar/TurretsButton");
    // 150 of 765 is about 50 per channel, a level the dark back would pull the bar below if it
    // were drawn on top.
    EXPECT_GT(MeanBrightness(picture, barButton), 150) << "the bar's buttons are drawn over the screen";
}

TEST_P(CardScreenLook, EachInfoPopupSitsOnScreenOverTheCards) {
    ScreenNavigator::instance->ShowCardsScreen();
    // One copy makes card 18 count as found; card 1 is the starter and needs none.
    SetCopies(18, 1);
    const glm::vec2 screen = world.ScreenSize();
    // One card for each popup class: 1 opens the turret popup and 18, a utility card, the other.
    for (int id : {1, 18}) {
        SCOPED_TRACE(id);
        View(id)->ShowCardInfo();
        Step();
        platform::GameObject* root = id == 18 ? OpenPopup<UtilityInfoPopup>()->GetGameObject()
                                              : OpenPopup<TurretInfoPopup>()->GetGameObject();
        platform::GameObject* panel = root->FindChild("Panel");
        ASSERT_NE(panel, nullptr);
        const platform::Rect r = RectOf(panel);
        EXPECT_TRUE(Inside(r, screen)) << Describe(r);
        // Only direct children are checked, and against the screen, so one may stick out of the
        // panel itself.
        for (const auto& child : panel->Children()) {
            if (child->GetRectTransform() != nullptr) {
                EXPECT_TRUE(Inside(RectOf(child.get()), screen)) << child->Path();
            }
        }
        const platform::Bitmap picture = Shot();
        auto parchment = [](platform::Rgba8 c) {
            // Blue must trail red by more than 30, which keeps white and grey from counting as
            // parchment.
            return c.r > 200 && c.g > 170 && c.b > 110 && c.b < c.r - 30;
        };
        // Walks the same grid as Count, so the two numbers form a true share of the panel.
        int samples = 0;
        for (float x = r.x; x < r.x + r.width; x += 4)
            for (float y = r.y; y < r.y + r.height; y += 4)
                ++samples;
        // More than two fifths must match, leaving room for text and pictures: of 1000 samples, at
        // least 401.
        EXPECT_GT(Count(picture, r, parchment), samples * 2 / 5)
            << "the popup's parchment over the dimmed screen";
        // The popup is closed and a step run so that the next round finds its own popup, not this
        // one.
        root->GetComponent<platform::Popup>()->Close();
        Step();
    }
}

// Both screens are 1920 high; the landscape width is 1920 x 16 / 9.
INSTANTIATE_TEST_SUITE_P(Screens, CardScreenLook,
                         ::testing::Values(glm::vec2(1080, 1920), glm::vec2(3413.33f, 1920)),
                         [](const ::testing::TestParamInfo<glm::vec2>& info) {
                             return info.param.x > info.param.y ? std::string("Landscape")
                                                                : std::string("Portrait");
                         });

} // namespace
} // namespace game::test
