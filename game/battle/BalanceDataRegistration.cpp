// The tunable numbers by the names the sheet's keys use.
#include "game/battle/BalanceData.h"

#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Each string is the name a lookup must use and stays the same when the C++ field is renamed. The
// properties reach the raw fields and the methods the bounded values: with spawnInterval set to 0,
// the property reads 0 and SpawnInterval returns 0.05.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::BalanceData;
    registration::class_<BalanceData>("BalanceData")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("waveStartDelay", &BalanceData::waveStartDelay)
        .property("spawnInterval", &BalanceData::spawnInterval)
        .property("baseEnemyHealth", &BalanceData::baseEnemyHealth)
        .property("enemyHealthStageMultiplier", &BalanceData::enemyHealthStageMultiplier)
        .method("WaveStartDelay", &BalanceData::WaveStartDelay)
        .method("SpawnInterval", &BalanceData::SpawnInterval)
        .method("StageHealth", &BalanceData::StageHealth);
    platform::RegisterAssetReferences<BalanceData>();
}
