// The shop's content is refused when an offer would hand out a free chest: the offer of the
// ad-claimable chest, or of a chest that costs nothing. The error names the file and the field.
#include "support/ScratchContent.h"
#include "support/TestWorld.h"

#include "game/shop/OfferScriptable.h"
#include "platform/assets/AssetDatabase.h"

#include <gmock/gmock.h>

namespace game::test {
namespace {

using ::testing::HasSubstr;

class ShopContentTest : public platform::test::TestWorld {};

TEST_F(ShopContentTest, AnOfferOfAFreeChestIsAContentError) {
    platform::test::ScratchContent content("shop-content");
    content.Write("chests/Free.json",
                  R"({"class": "ChestScriptable", "chestName": "Free", "isShopChest": true,
        "currencyType": "PREMIUM", "cost": 0, "obtainViaAd": true, "adCooldown": 60})");
    content.Write("chests/Gift.json",
                  R"({"class": "ChestScriptable", "chestName": "Gift", "isShopChest": true,
        "currencyType": "PREMIUM", "cost": 0})");
    content.Write("chests/Paid.json",
                  R"({"class": "ChestScriptable", "chestName": "Paid", "isShopChest": true,
        "currencyType": "PREMIUM", "cost": 90})");
    struct Case {
        const char* chest;
        const char* message; // "" when the offer loads
    };
    const Case cases[] = {
        {"chests/Free.json", "cannot be the ad-claimable chest \"Free\""},
        {"chests/Gift.json", "must cost something (\"Gift\" costs 0)"},
        {"chests/Paid.json", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = "shop/Offer" + std::to_string(n++) + ".json";
        content.Write(file,
                      std::string(R"({"class": "SpecialOfferScriptable", "chest": ")") + c.chest + "\"}");
        auto loaded = platform::AssetDatabase::LoadDataAsset<SpecialOfferScriptable>(file);
        if (*c.message == '\0') {
            EXPECT_TRUE(loaded.Ok()) << loaded.ErrorText();
            continue;
        }
        ASSERT_FALSE(loaded.Ok()) << c.chest;
        EXPECT_EQ(loaded.GetError().file, file);
        EXPECT_EQ(loaded.GetError().field, "chest");
        EXPECT_THAT(loaded.GetError().message, HasSubstr(c.message));
    }
}

} // namespace
} // namespace game::test
