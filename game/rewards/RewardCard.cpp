/*
 * Fills one reward view and later flies its icons to a button. SetupReward picks the currency,
 * turret card or unknown card path, and each path writes the widgets and also leaves behind the
 * amount, icon and target that DoAnimation reads, so setup has to come first. Widgets a view lacks
 * are skipped, which lets grid and reveal views share this code.
 */
#include "game/rewards/RewardCard.h"

#include "game/battle/MoveAnimation.h"
#include "game/battle/TurretCard.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/MyUtils.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <optional>
#include <string_view>

namespace game {

using namespace platform;

namespace {

// Gives 0 to 15 for a hex digit in either case, and -1 for any other character, which ParseColor
// takes as a reason to reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text) {
    // The length is tested first, so an empty text never reaches text[0].
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and stays there for the seven-character form, whose loop ends after three
    // channels.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "#FF8000" the pairs give 255, 128 and 0, so the channels become 1.0, about 0.502 and
        // 0.0.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

void SetSprite(const Ref<Image>& image, const std::string& sprite) {
    if (Image* i = image.Get()) i->sprite = sprite;
}

} // namespace

// The currency type decides first: a reward with any type but NONE is shown as currency and its
// card id is ignored.
void RewardCard::SetupReward(const RewardData& reward) {
    if (IsCurrency(reward.currencyType)) {
        SetupRewardCurrencyCard(MyUtils::GetCurrencyIcon(reward.currencyType),
                                CurrencyManager::GetCurrencyName(reward.currencyType), reward.amount);
        return;
    }
    const TurretsCardManager* cards = TurretsCardManager::instance;
    // A missing manager and an unknown id both end as null, and so in the unknown card view.
    const TurretCard* card = cards != nullptr ? cards->GetTurretCardById(reward.cardId) : nullptr;
    if (card == nullptr) {
        SetupUnknownCard(reward);
        return;
    }
    SetupRewardTurretCard(card, reward.amount);
}

void RewardCard::SetupRewardTurretCard(const TurretCard* card, int amount) {
    if (card == nullptr) {
        // Reached only by direct callers, since SetupReward has already ruled out null; no rarity
        // is known here, so COMMON stands in.
        SetupUnknownCard(
            RewardData(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::NONE, amount));
        return;
    }
    SetSprite(backgroundCard, card->cardBackround);
    SetSprite(rewardImage, card->turretImage);
    SetSprite(rewardNameBackground, card->cardNameBackground);
    SetText(rewardNameText, card->turretName);
    SetText(amountText, fmt::format("{0}x", amount));
    rewardAmount = amount;
    moveToObjectName = TURRETS_BUTTON;
    moveToObject = GameObject::Find(TURRETS_BUTTON);
    // Icons in flight show the card's rarity, not the turret's own picture.
    spriteToMove = MyUtils::GetCardIconByRarity(card->rarity);
    SetText(AnimatedCardName, MyUtils::ColorizeStringByRarity(card->turretName, card->rarity));
    if (!CardShines.empty()) ColorizeShines(card->rarity);
}

// Leaves both background images as they are, and writes the amount without the "x" that cards get:
// 50 coins read "50", 50 copies "50x".
void RewardCard::SetupRewardCurrencyCard(const std::string& currencyImage, const std::string& currencyName,
                                         int amount) {
    SetSprite(rewardImage, currencyImage);
    SetText(rewardNameText, currencyName);
    SetText(amountText, fmt::format("{0}", amount));
    rewardAmount = amount;
    moveToObjectName = SHOP_BUTTON;
    moveToObject = GameObject::Find(SHOP_BUTTON);
    spriteToMove = currencyImage;
    SetText(AnimatedCardName, MyUtils::ColorizeStringByRarity(currencyName, TurretCardRarity::COMMON));
    ColorizeShines(TurretCardRarity::COMMON);
}

void RewardCard::SetupUnknownCard(const RewardData& reward) {
    Log::Warning("{0}: reward card {1} is not in the card collection; shown without its card",
                 GetGameObject()->Path(), reward.cardId);
    SetSprite(backgroundCard, MyUtils::GetCardIconByRarity(reward.cardRarity));
    SetSprite(rewardImage, "");
    SetText(rewardNameText, "?");
    SetText(amountText, fmt::format("{0}x", reward.amount));
    SetText(AnimatedCardName, MyUtils::ColorizeStringByRarity("?", reward.cardRarity));
    ColorizeShines(reward.cardRarity);
    // A zero amount and an empty sprite each make DoAnimation return at its first check, so no
    // missing-target warning follows.
    rewardAmount = 0;
    moveToObjectName.clear();
    moveToObject = nullptr;
    spriteToMove.clear();
}

void RewardCard::ColorizeShines(TurretCardRarity rarity) {
    const std::optional<Color> colour = ParseColor(MyUtils::GetRariryColor(rarity));
    // A colour text that can't be parsed leaves the shines with the tint they have.
    if (!colour) return;
    for (const Ref<Image>& shine : CardShines)
        if (Image* image = shine.Get()) image->color = *colour;
}

GameObject* RewardCard::FlightTarget() {
    // A target that still exists but is inactive is looked up again too, as a button of the same
    // name may have replaced it.
    if (GameObject* target = moveToObject.Get(); target != nullptr && target->ActiveInHierarchy())
        return target;
    if (moveToObjectName.empty()) return nullptr;
    moveToObject = GameObject::Find(moveToObjectName);
    return moveToObject.Get();
}

void RewardCard::DoAnimation() {
    if (rewardAmount <= 0 || spriteToMove.empty()) return;
    GameObject* target = FlightTarget();
    if (target == nullptr) {
        Log::Warning("{0}: no active \"{1}\" to fly the reward to; its flight is skipped",
                     GetGameObject()->Path(), moveToObjectName);
        return;
    }
    AnimationHandler::MoveSprites(spriteToMove, GetGameObject(), target, rewardAmount, nullptr, true);
}

} // namespace game
