/*
 * Joins a level's range lists into one stage list on first request and hands that list out by
 * reference, so a change a caller makes to a stage is seen by later callers.
 */
#include "game/battle/LevelScriptable.h"

#include "platform/core/Log.h"

namespace game {

std::vector<Stage>& LevelScriptable::GetAllLevelStages() {
    // A stored list that is marked built is used as it stands.
    if (initialized && !allStages.empty()) return allStages;
    allStages.clear();
    // The order written here is the order of the joined stages.
    for (const std::vector<Stage>* range :
         {&stages1_5, &stages6_10, &stages11_15, &stages16_20, &stages21_25, &stages26_30, &stages31_35,
          &stages36_40, &stages41_45, &stages46_50, &stages51_55, &stages56_60, &stages61_65, &stages66_70,
          &stages71_75})
        allStages.insert(allStages.end(), range->begin(), range->end());
    platform::Log::Info("added all stages");
    initialized = true;
    return allStages;
}

int LevelScriptable::GetAllLevelStagesCount() {
    int count = static_cast<int>(GetAllLevelStages().size());
    platform::Log::Info("{0}|{1} has {2} stages", levelName, index, count);
    return count;
}

} // namespace game
