#pragma once
// One entry of a chest's content: draw this many cards from that game-wide loot area.

#include "game/economy/LootAreaType.h"

#include <utility>

namespace game {

struct LootArea {
    int _cardsCount = 0;
    LootAreaType _type = LootAreaType::COMMON;

    LootArea() = default;
    LootArea(int cardsCount, LootAreaType type) : _cardsCount(cardsCount), _type(type) {}
    // Designers and tests write chest contents as {count, type} pairs.
    LootArea(std::pair<int, LootAreaType> countAndType)
        : _cardsCount(countAndType.first), _type(countAndType.second) {}

    int GetCardCount() const { return _cardsCount; }
    LootAreaType GetLootAreaType() const { return _type; }
};

} // namespace game
