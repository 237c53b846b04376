#pragma once
// A chest: what a won stage, the shop or an offer grants. Its contents and opening rules arrive
// with the chests and loot areas; stages refer to chests by content path already.

#include "platform/assets/DataAsset.h"

#include <string>

namespace game {

class ChestScriptable : public platform::DataAsset {
public:
    std::string chestName;

    RTTR_ENABLE(platform::DataAsset)
};

} // namespace game
