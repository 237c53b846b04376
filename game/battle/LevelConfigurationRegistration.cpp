/*
 * Registers LevelConfiguration with RTTR before main runs, so a level's name, waypoints and turret
 * slots can be read and set by name.
 */
#include "game/battle/LevelConfiguration.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The order of the waypoints carries meaning, so code that fills the list by name must keep it.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::LevelConfiguration;

    registration::class_<LevelConfiguration>("LevelConfiguration")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("levelName", &LevelConfiguration::levelName)
        .property("waypoints", &LevelConfiguration::waypoints)
        .property("turretNodes", &LevelConfiguration::turretNodes)
        .property("levelObject", &LevelConfiguration::levelObject);
    platform::RegisterObjectReferences<LevelConfiguration>();
}
