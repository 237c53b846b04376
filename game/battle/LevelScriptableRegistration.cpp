/*
 * Makes the level asset known to RTTR under text names, so that code holding just a name can
 * create one, read and write its fields and call its two stage methods.
 */
#include "game/battle/LevelScriptable.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The block runs during static initialization. The names are a contract with whoever looks them
// up, so a renamed field keeps its text here unless the lookups change too. Because initialized
// and allStages are writable like the range lists, a level given a true flag and a non-empty list
// skips the joining step in GetAllLevelStages.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::LevelScriptable;

    registration::class_<LevelScriptable>("LevelScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("index", &LevelScriptable::index)
        .property("levelName", &LevelScriptable::levelName)
        .property("levelTemplate", &LevelScriptable::levelTemplate)
        .property("initialized", &LevelScriptable::initialized)
        .property("allStages", &LevelScriptable::allStages)
        .property("stages1_5", &LevelScriptable::stages1_5)
        .property("stages6_10", &LevelScriptable::stages6_10)
        .property("stages11_15", &LevelScriptable::stages11_15)
        .property("stages16_20", &LevelScriptable::stages16_20)
        .property("stages21_25", &LevelScriptable::stages21_25)
        .property("stages26_30", &LevelScriptable::stages26_30)
        .property("stages31_35", &LevelScriptable::stages31_35)
        .property("stages36_40", &LevelScriptable::stages36_40)
        .property("stages41_45", &LevelScriptable::stages41_45)
        .property("stages46_50", &LevelScriptable::stages46_50)
        .property("stages51_55", &LevelScriptable::stages51_55)
        .property("stages56_60", &LevelScriptable::stages56_60)
        .property("stages61_65", &LevelScriptable::stages61_65)
        .property("stages66_70", &LevelScriptable::stages66_70)
        .property("stages71_75", &LevelScriptable::stages71_75)
        .method("GetAllLevelStages", &LevelScriptable::GetAllLevelStages)
        .method("GetAllLevelStagesCount", &LevelScriptable::GetAllLevelStagesCount);
    platform::RegisterAssetReferences<LevelScriptable>();
}
