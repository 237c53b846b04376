/*
 * Declares the holder of the level templates and of the configuration now in play. Other code can
 * ask it for a level, listen to its two events or read the current configuration.
 */
#pragma once
// Scene singleton that puts a level's map into the scene and announces it.

#include "game/battle/LevelConfiguration.h"
#include "game/battle/LevelScriptable.h"
#include "platform/core/Event.h"

#include <vector>

namespace game {

class LevelManager : public platform::Component {
public:
    LevelManager() {}
    // Claimed in Awake and released in OnDestroy, so it can be null outside that time.
    static inline LevelManager* instance = nullptr;

    platform::Event<LevelConfiguration*> onLevelLoaded;
    platform::Event<> onStartedLoadingLevel;
    // Searched in order and the first matching name wins, so level names should be unique.
    std::vector<const platform::Template*> levelTemplates;
    platform::Ref<LevelConfiguration> currentlyLoadedLevelConfig;

    void LoadLevel(LevelScriptable* level);
    void LoadConfiguration(const platform::Template* levelTemplate);
    LevelConfiguration* GetCurrentLevelConfig() const { return currentlyLoadedLevelConfig.Get(); }
    void LevelHasLoaded(LevelConfiguration* config);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
