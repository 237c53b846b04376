// The reward popup in the shipped battle: a boss chest shows it, quitting in the middle of the
// reveal keeps every reward, and the picture mid-reveal shows the revealed card over the chest,
// the grid and the collect button where the layout puts them.
#include "support/BattleWorld.h"

#include "game/Constants.h"
#include "game/economy/ChestScriptable.h"
#include "game/economy/CurrencyManager.h"
#include "game/rewards/RewardsPopup.h"
#include "platform/core/RectTransform.h"
#include "platform/render/PngFile.h"
#include "platform/render/Screenshot.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"
#include "platform/ui/Button.h"

#include <cstdlib>
#include <functional>
#include <map>

using namespace platform;

namespace game::test {
namespace {

// Opens a boss chest through the wallet in a loaded battle and follows the popup that results.
// OpenBossChest keeps the rolled rewards in the fixture, so a test can work out the expected
// totals from whatever the chest gave, and Next presses the popup's own button. The first press
// opens the chest and the second brings out the first reward. One test pauses the application at
// that point and compares the stored and reloaded balances, while the other captures a picture and
// probes its colours and layout.
class RewardsInBattleTest : public BattleWorld {
protected:
    // Opens the shipped boss chest in the running battle; the popup it shows.
    RewardsPopup* OpenBossChest() {
        auto chest = AssetDatabase::LoadDataAsset<ChestScriptable>("chests/BossChest.json");
        EXPECT_TRUE(chest.Ok()) << chest.ErrorText();
        if (!chest.Ok()) return nullptr;
        // The wallet returns the rewards and requests the popup in the same call. The frame after
        // it lets the popup open before the list of open popups is searched.
        rewards = CurrencyManager::instance->CreateRewardsScreen(chest.Value());
        Step();
        for (Popup* popup : PopupService::instance->OpenPopups())
            if (auto* view = popup->GetGameObject()->GetComponent<RewardsPopup>()) return view;
        return nullptr;
    }
    // A failed ASSERT in here leaves this helper but not the calling test, which carries on with
    // the failure recorded.
    static void Next(RewardsPopup* popup) {
        ASSERT_TRUE(popup->animateNextButton->GetComponent<Button>()->Click());
    }
    std::vector<RewardData> rewards;
};

TEST_F(RewardsInBattleTest, QuittingDuringTheRevealKeepsEveryReward) {
    SaveProgress(0, 0);
    LoadBattle();
    CurrencyManager* wallet = CurrencyManager::instance;
    const int softBefore = wallet->GetSoftCurrency(), premiumBefore = wallet->GetPremiumCurrency();
    // A copy, so it keeps the counts from before the chest while the wallet moves on.
    std::map<int, int> copiesBefore = wallet->GetCardCurrencies();
    RewardsPopup* popup = OpenBossChest();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(rewards.empty());
    // Each reward has one card in the grid, whatever the roll was.
    ASSERT_EQ(popup->rewardCards.size(), rewards.size());
    Next(popup);
    world.StepSeconds(0.8f);
    Next(popup); // the first reward on screen, the rest still to come

    int soft = softBefore, premium = premiumBefore;
    std::map<int, int> copies = copiesBefore;
    for (const RewardData& reward : rewards) {
        if (reward.currencyType == CurrencyType::SOFT) soft += reward.amount;
        if (reward.currencyType == CurrencyType::PREMIUM) premium += reward.amount;
        // The index operator starts a card that was not owned before at 0, so its expected count
        // is just the reward's amount.
        if (reward.IsCardReward()) copies[reward.cardId] += reward.amount;
    }
    // The player leaves: the pause save runs, then the game is gone.
    world.SetApplicationPaused(true);
    PreferenceStore& prefs = PlayerPrefs::Get();
    // The default of -1 can never equal a balance here, so a key that was not written fails even
    // when the expected amount is 0.
    EXPECT_EQ(prefs.GetInt(Constants::SAVE_SOFT_CURRENCY, -1), soft);
    EXPECT_EQ(prefs.GetInt(Constants::SAVE_PREMIUM_CURRENCY, -1), premium);
    for (const auto& [id, count] : copies)
        EXPECT_EQ(prefs.GetInt(std::string(Constants::SAVE_CARD_COUNT) + std::to_string(id), 0), count) << id;

    // Back in the game, every reward is there.
    world.SetApplicationPaused(false);
    // Loading the battle again replaces the managers, so the checks below ask
    // CurrencyManager::instance afresh instead of using the wallet pointer taken earlier.
    LoadBattle();
    EXPECT_EQ(CurrencyManager::instance->GetSoftCurrency(), soft);
    EXPECT_EQ(CurrencyManager::instance->GetPremiumCurrency(), premium);
    for (const auto& [id, count] : copies)
        EXPECT_EQ(CurrencyManager::instance->GetCardCurrency(id), count) << id;
    EXPECT_EQ(log.Count(LogLevel::ERROR), 0u);
}

// Picture pixels per canvas unit; the capture and the pixel lookup below must use the same value.
constexpr float SCALE = 0.5f;

TEST_F(RewardsInBattleTest, MidRevealTheCardShowsOverTheChestAboveTheGridAndTheCollectButton) {
    LoadBattle();
    RewardsPopup* popup = OpenBossChest();
    ASSERT_NE(popup, nullptr);
    Next(popup);
    world.StepSeconds(0.8f);
    Next(popup);
    // Gives the revealed card time to settle before the capture. No step follows the capture, so
    // the rects read below still belong to the picture.
    world.StepSeconds(0.6f);
    ASSERT_TRUE(popup->currentlyAnimatedCard);
    auto shot = Screenshot::Capture(world, SCALE);
    ASSERT_TRUE(shot.Ok()) << shot.ErrorText();
    const Bitmap& picture = shot.Value();
    // LOOTGUARD_SCREENSHOT=file.png keeps the picture.
    if (const char* out = std::getenv("LOOTGUARD_SCREENSHOT")) {
        EXPECT_TRUE(PngFile::Save(picture, out).Ok());
    }

    // Canvas y counts from the bottom and picture rows from the top. With a picture 960 high,
    // canvas y = 100 lands on row 960 - 50 = 910; the clamp keeps points on the border inside the
    // bitmap.
    auto pixel = [&](glm::vec2 p) {
        const int x = std::clamp(static_cast<int>(p.x * SCALE), 0, picture.width - 1);
        const int y = std::clamp(static_cast<int>(picture.height - p.y * SCALE), 0, picture.height - 1);
        return picture.At(x, y);
    };
    // The fraction is measured from the rect's lower left corner. For a rect at (100, 200) of size
    // 400 by 600, the fraction (0.2, 0.3) gives (180, 380).
    auto in = [](GameObject* object, glm::vec2 fraction) {
        const Rect r = object->GetRectTransform()->GetWorldRect();
        return r.Min() + r.Size() * fraction;
    };
    GameObject* root = popup->GetGameObject();
    struct Probe {
        const char* what;
        glm::vec2 at;
        std::function<bool(Rgba8)> looksRight;
    };
    // The points are chosen to miss text and pictures that lie on the same object, such as the
    // button at 0.12 of its width. The probe for the first reward negates the parchment test: its
    // picture varies with the roll, so it need only differ from the bare grid.
    const std::vector<Probe> probes = {
        {"the shade over the battle",
         {12, world.ScreenSize().y - 12},
         [](Rgba8 c) { return c.r < 70 && c.g < 60 && c.b < 50; }},
        {"the revealed card's back", in(popup->currentlyAnimatedCard.Get(), {0.2f, 0.3f}),
         [](Rgba8 c) { return c.r > c.g && c.g > c.b && c.r > 60 && c.r < 140; }},
        {"the grid's parchment", in(root->FindChild("GridPanel"), {0.5f, 0.15f}),
         [](Rgba8 c) { return c.r > 200 && c.g > 170 && c.b < 200 && c.r > c.b + 20; }},
        {"the first reward in the grid", in(popup->rewardCards[0].Get(), {0.5f, 0.5f}),
         [](Rgba8 c) { return !(c.r > 200 && c.g > 170 && c.b < 200 && c.r > c.b + 20); }},
        {"the collect button", in(popup->closeButton->GetGameObject(), {0.12f, 0.5f}),
         [](Rgba8 c) { return c.g > c.r + 40; }},
    };
    for (const Probe& probe : probes) {
        // The channels are cast to int in the message because byte values would otherwise be
        // streamed as characters.
        const Rgba8 c = pixel(probe.at);
        EXPECT_TRUE(probe.looksRight(c))
            << probe.what << " at (" << probe.at.x << ", " << probe.at.y << "): rgba(" << int(c.r) << ","
            << int(c.g) << "," << int(c.b) << ")";
    }
    // The card sits over the chest, both above the grid, which sits above the button.
    const Rect card = popup->currentlyAnimatedCard->GetRectTransform()->GetWorldRect();
    const Rect grid = popup->grid->GetRectTransform()->GetWorldRect();
    const Rect button = popup->closeButton->GetGameObject()->GetRectTransform()->GetWorldRect();
    // With y growing upwards, a card whose lower edge is above the grid's upper edge lies wholly
    // above it. The same comparison then places the grid above the button.
    EXPECT_GT(card.Min().y, grid.Max().y);
    EXPECT_GT(grid.Min().y, button.Max().y);
    EXPECT_TRUE(
        card.Contains(popup->chestSpriteRenderer->GetGameObject()->GetRectTransform()->GetCanvasPoint()));
}

} // namespace
} // namespace game::test
