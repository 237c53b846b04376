/*
 * Registers the two text builders and Show with RTTR, so they can be called by name; PressUpgrade
 * is not in the list.
 */
#include "game/battle/TurretCard.h"
#include "game/cards/CardUpgradeFeedback.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using game::CardUpgradeFeedback;
    registration::class_<CardUpgradeFeedback>("CardUpgradeFeedback")
        .method("RefusalText", &CardUpgradeFeedback::RefusalText)
        .method("LevelUpText", &CardUpgradeFeedback::LevelUpText)
        .method("Show", &CardUpgradeFeedback::Show);
}
