/*
 * Describes one reward line to RTTR, so reflection can build it empty or from its four values and
 * read or write its fields. The as_object policy yields instances by value, with no pointer for
 * the caller to free.
 */
#include "game/economy/RewardData.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;

    registration::class_<RewardData>("RewardData")
        .constructor<>()(policy::ctor::as_object)
        .constructor<int, TurretCardRarity, CurrencyType, int>()(policy::ctor::as_object)
        .property("cardId", &RewardData::cardId)
        .property("currencyType", &RewardData::currencyType)
        .property("cardRarity", &RewardData::cardRarity)
        .property("amount", &RewardData::amount)
        .method("GetCardId", &RewardData::GetCardId)
        .method("GetCardRarity", &RewardData::GetCardRarity)
        .method("GetCurrencyType", &RewardData::GetCurrencyType)
        .method("GetAmount", &RewardData::GetAmount);
}
