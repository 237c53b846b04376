/*
 * Registers LevelLoader with RTTR before main runs, so its button list can be filled and LoadLevel
 * called by name.
 */
#include "game/battle/LevelLoader.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using game::LevelLoader;

    registration::class_<LevelLoader>("LevelLoader")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("levelButtons", &LevelLoader::levelButtons)
        .method("LoadLevel", &LevelLoader::LoadLevel);
    platform::RegisterObjectReferences<LevelLoader>();
}
