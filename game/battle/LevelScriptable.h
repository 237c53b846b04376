#pragma once
// A level: its map (matched by name) and its stages. The designer fills fifteen range lists; the
// stage list the battle walks through is built from them once, in their fixed order.

#include "game/battle/Stage.h"
#include "platform/assets/DataAsset.h"

#include <string>
#include <vector>

namespace game {

class LevelScriptable : public platform::DataAsset {
public:
    int index = 0;
    std::string levelName;
    const platform::Template* levelTemplate = nullptr;
    bool initialized = false;
    std::vector<Stage> allStages;
    std::vector<Stage> stages1_5, stages6_10, stages11_15, stages16_20, stages21_25, stages26_30, stages31_35,
        stages36_40, stages41_45, stages46_50, stages51_55, stages56_60, stages61_65, stages66_70,
        stages71_75;

    // The full stage list, built on first use; the same list object on every call.
    std::vector<Stage>& GetAllLevelStages();
    int GetAllLevelStagesCount();

    RTTR_ENABLE(platform::DataAsset)
};

} // namespace game
