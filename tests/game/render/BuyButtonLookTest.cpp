// Whether the player can buy, and how much gold there is, must read at a glance on the sand: the
// buy button turns grey and its price red when the gold is short, a coin stands beside the price,
// and the gold counter sits on a dark panel.
#include "support/BattleWorld.h"

#include "game/board/MergePlane.h"
#include "game/economy/CurrencyManager.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

constexpr float SCALE = 0.5f;

class BuyButtonLook : public BattleWorld {
protected:
    platform::Bitmap Shot() {
        auto shot = platform::Screenshot::Capture(world, SCALE);
        EXPECT_TRUE(shot.Ok()) << (shot.Ok() ? "" : shot.ErrorText());
        return shot.Ok() ? shot.Value() : platform::Bitmap();
    }
    // How many of the pixels of a UI element's rect (a grid every 2 units) pass `test`.
    static int Count(const platform::Bitmap& picture, const char* path, bool (*test)(platform::Rgba8)) {
        platform::GameObject* object = platform::GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) return 0;
        const platform::Rect r = object->GetRectTransform()->GetWorldRect();
        int n = 0;
        for (float x = r.x; x < r.x + r.width; x += 2)
            for (float y = r.y; y < r.y + r.height; y += 2)
                n += test(At(picture, {x, y}));
        return n;
    }
    static platform::Rgba8 At(const platform::Bitmap& picture, glm::vec2 p) {
        const int x = std::clamp(static_cast<int>(p.x * SCALE), 0, picture.width - 1);
        const int y = std::clamp(static_cast<int>(picture.height - p.y * SCALE), 0, picture.height - 1);
        return picture.At(x, y);
    }
    static glm::vec2 InButton() {
        const platform::Rect r =
            platform::GameObject::Find("Canvas/BuyButton")->GetRectTransform()->GetWorldRect();
        return r.Min() + r.Size() * glm::vec2(0.1f, 0.5f);
    }
};

bool Green(platform::Rgba8 c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}
bool Coin(platform::Rgba8 c) {
    return c.r > 200 && c.g > 140 && c.b < 90;
}
bool Dark(platform::Rgba8 c) {
    return c.r < 90 && c.g < 70 && c.b < 50;
}

TEST_F(BuyButtonLook, ShortGoldShowsAtAGlance) {
    LoadBattle();
    MergePlane& plane = *MergePlane::instance;
    platform::Text* price = plane.costText.Get();
    ASSERT_NE(price, nullptr);
    ASSERT_TRUE(CurrencyManager::instance->HasGold(plane.buyCost));
    const platform::Color affordablePrice = price->color;
    const platform::Bitmap rich = Shot();
    const platform::Rgba8 green = At(rich, InButton());
    EXPECT_TRUE(Green(green)) << int(green.r) << "," << int(green.g) << "," << int(green.b);
    EXPECT_GT(Count(rich, "Canvas/BuyButton/Coin", Coin), 100) << "no coin beside the price";
    // The counter's panel: dark over most of its rect, where the sand would show.
    EXPECT_GT(Count(rich, "Canvas/GoldPanel", Dark), 2000) << "the gold counter has no dark backing";

    plane.CreateRandomTurret(); // spends the gold
    ASSERT_FALSE(CurrencyManager::instance->HasGold(plane.buyCost));
    const platform::Bitmap poor = Shot();
    const platform::Rgba8 grey = At(poor, InButton());
    EXPECT_FALSE(Green(grey)) << int(grey.r) << "," << int(grey.g) << "," << int(grey.b);
    EXPECT_LT(grey.g, green.g - 60) << "the unaffordable button must look darker, not just paler";
    EXPECT_GT(price->color.r, 0.6f);
    EXPECT_LT(price->color.g, 0.3f) << "the price turns red";
    EXPECT_GT(Count(poor, "Canvas/BuyButton/Coin", Coin), 100);

    CurrencyManager::instance->ModifyGold(plane.buyCost);
    const platform::Rgba8 again = At(Shot(), InButton());
    EXPECT_TRUE(Green(again)) << "the button's own look comes back with the gold";
    EXPECT_EQ(price->color.r, affordablePrice.r);
    EXPECT_EQ(price->color.g, affordablePrice.g);
}

} // namespace
} // namespace game::test
