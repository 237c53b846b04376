// The shop and the chest information popup as the player sees them: every item drawn with its
// own art (no placeholder anywhere), the free chest's countdown after a claim, and the popup's
// cells and button over the shop. LOOTGUARD_SHOP_SCREENSHOTS=<folder> keeps the pictures.
#include "ShopWorld.h"

#include "game/shop/ChestInfoPopup.h"
#include "platform/core/RectTransform.h"
#include "platform/render/PngFile.h"
#include "platform/render/Screenshot.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace game::test {
namespace {

using platform::Bitmap;
using platform::Rgba8;

// Pictures are taken at half size. Sampling steps are in world units, so 3 units are 1.5 pixels
// here and neighbouring samples hit different pixels; below a third, samples would start to repeat
// and the counts would mean less.
constexpr float SCALE = 0.5f;

class ShopScreenshotTest : public ShopWorld {
protected:
    // A failed capture is reported and gives an empty Bitmap, which the test recognises by its
    // width of 0. Saving happens only when the variable is set, and a failed save also fails the
    // test.
    Bitmap Shot(const char* name) {
        auto shot = platform::Screenshot::Capture(world, SCALE);
        EXPECT_TRUE(shot.Ok()) << (shot.Ok() ? "" : shot.ErrorText());
        if (!shot.Ok()) return Bitmap();
        if (const char* dir = std::getenv("LOOTGUARD_SHOP_SCREENSHOTS")) {
            EXPECT_TRUE(platform::PngFile::Save(shot.Value(), std::filesystem::path(dir) / name).Ok());
        }
        return shot.Value();
    }
    // Converts world units to a pixel. World y grows upwards while picture rows grow downwards,
    // hence the subtraction: in a picture 540 pixels high, y = 200 gives row 540 - 100 = 440. At y
    // = 0 the row would be 540, one past the end, so it is clamped to 539.
    static Rgba8 At(const Bitmap& picture, float x, float y) {
        const int px = std::clamp(static_cast<int>(x * SCALE), 0, picture.width - 1);
        const int py = std::clamp(static_cast<int>(picture.height - y * SCALE), 0, picture.height - 1);
        return picture.At(px, py);
    }
    // Pixels of an object's rect (every 3 units) that pass `test`.
    static int Count(const Bitmap& picture, const platform::GameObject* object, bool (*test)(Rgba8)) {
        EXPECT_NE(object, nullptr);
        if (object == nullptr) return 0;
        // The result counts samples, not pixels: a rect of 30 by 30 units gives 10 x 10 = 100
        // samples. The thresholds in the test are in this measure and depend on the step of 3.
        const platform::Rect r = object->GetRectTransform()->GetWorldRect();
        int n = 0;
        for (float x = r.x; x < r.x + r.width; x += 3)
            for (float y = r.y; y < r.y + r.height; y += 3)
                n += test(At(picture, x, y));
        return n;
    }
    // Visits each pixel instead of sampling, because the test expects exactly 0 hits and a small
    // placeholder could fall between samples.
    static int Everywhere(const Bitmap& picture, bool (*test)(Rgba8)) {
        int n = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                n += test(picture.At(x, y));
        return n;
    }
};

// The renderer's placeholder for art it cannot draw.
bool Magenta(Rgba8 c) {
    return c.r > 230 && c.g < 30 && c.b > 230;
}
// Brown means red well above green and green above blue: (150, 100, 60) passes, while a grey such
// as (150, 150, 150) fails on the margin of 40.
bool Wood(Rgba8 c) {
    return c.r > 130 && c.r > c.g + 40 && c.g > c.b;
}
bool GemBlue(Rgba8 c) {
    return c.b > 180 && c.b > c.r + 80;
}
// The margin over both other channels rejects greys, whose channels are equal. This is what
// separates an enabled button from a disabled one.
bool Green(Rgba8 c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}
// The upper limit on blue keeps white out: (255, 255, 255) passes the first three conditions and
// fails the last.
bool Parchment(Rgba8 c) {
    return c.r > 200 && c.g > 180 && c.b > 130 && c.b < 200;
}

TEST_F(ShopScreenshotTest, TheShopAndTheChestInformationPopup) {
    StartGame();
    ShowShop();
    ShopItem* freeChest = Item("Uncommon Chest");
    // The free chest is claimed before the first picture so that its button is in cooldown there,
    // next to the rare chest's button that can still be used.
    freeChest->buyChestButton.Get()->Click();
    Step(3);
    // The claimed chest's rewards popup, seen and closed: the shop behind it is the picture.
    for (platform::Popup* popup : platform::PopupService::instance->OpenPopups())
        popup->Close();
    // Gives the closed popups a second of frames to leave the screen, so they do not cover the
    // items being sampled.
    Step(60);
    const Bitmap shop = Shot("shop.png");
    ASSERT_GT(shop.width, 0);
    EXPECT_EQ(Everywhere(shop, Magenta), 0) << "every sprite of the shop is drawn";
    EXPECT_GT(Count(shop, freeChest->chestImage.Get()->GetGameObject(), Wood), 100) << "the wooden chest";
    EXPECT_GT(Count(shop, Item("premium_1")->premiumCurrencyImage.Get()->GetGameObject(), GemBlue), 50)
        << "the pouch of gems";
    // A few greenish samples are tolerated. The limit of 20 is far from the 200 that an enabled
    // button must exceed, so the two states cannot be confused.
    EXPECT_LT(Count(shop, freeChest->buyChestButton.Get()->GetGameObject(), Green), 20)
        << "the free chest's button is grey during its cooldown";
    EXPECT_GT(Count(shop, Item("Rare Chest")->buyChestButton.Get()->GetGameObject(), Green), 200)
        << "a chest that can be bought has a green button";

    Item("Rare Chest")->chestInfoButton.Get()->Click();
    Step(3);
    const Bitmap popup = Shot("chest_info_popup.png");
    auto open = platform::PopupService::instance->OpenPopups();
    ASSERT_FALSE(open.empty());
    ChestInfoPopup* info = open.back()->GetGameObject()->GetComponent<ChestInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Everywhere(popup, Magenta), 0);
    EXPECT_GT(Count(popup, platform::GameObject::Find("ChestInfoPopup/Panel"), Parchment), 2000);
    for (const auto& cell : info->constainsGrid.Get()->Children()) {
        const platform::GameObject* icon = cell->FindChild("CellIcon");
        // Icons differ in colour, so the test counts what is not panel background. The lambda
        // captures nothing, which lets it convert to the plain function pointer that Count takes.
        EXPECT_GT(Count(popup, icon, [](Rgba8 c) { return !Parchment(c); }), 150)
            << "each cell shows its icon";
    }
    EXPECT_TRUE(info->premiumCurrencyButton.Get()->GetGameObject()->ActiveInHierarchy());
}

} // namespace
} // namespace game::test
