/*
 * Finds the map template that carries a level's name, swaps it in for the current map and tells
 * the listeners. LoadLevel does the search and hands the match to LoadConfiguration, which
 * destroys the old map, creates the new one and raises onLevelLoaded.
 */
#include "game/battle/LevelManager.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/World.h"

namespace game {

using platform::Log;

void LevelManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void LevelManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

void LevelManager::LoadLevel(LevelScriptable* level) {
    Log::Info("level configs: {0}", levelTemplates.size());
    for (const platform::Template* t : levelTemplates) {
        // The template's own configuration, read from a detached copy that never enters the scene.
        auto copy = platform::AssetDatabase::Build(*t);
        // This pointer belongs to the copy, which lasts for one round of the loop, so only the
        // name is taken from it.
        const LevelConfiguration* templateConfig =
            copy.Ok() ? copy.Value()->GetComponent<LevelConfiguration>() : nullptr;
        std::string name = templateConfig != nullptr ? templateConfig->levelName : std::string();
        bool match = name == level->levelName;
        Log::Info("checking {0} == {1} || {2}", name, level->levelName, match ? "True" : "False");
        if (!match) continue;
        // Raised only when a map is being replaced, so the first load doesn't send it. It comes
        // before LoadConfiguration so that listeners run while the old map is still there.
        if (currentlyLoadedLevelConfig) onStartedLoadingLevel.Invoke();
        LoadConfiguration(t);
        return;
    }
    Log::Warning("Couldn't find LEVEL CONFIG!");
}

void LevelManager::LoadConfiguration(const platform::Template* levelTemplate) {
    if (LevelConfiguration* old = currentlyLoadedLevelConfig.Get())
        if (platform::GameObject* map = old->levelObject.Get()) platform::Destroy(map);
    platform::GameObject* map = platform::Instantiate(levelTemplate, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    if (map == nullptr) return;
    auto* config = map->GetComponent<LevelConfiguration>();
    // Stored before the event below, so a listener that asks GetCurrentLevelConfig gets the new
    // level.
    currentlyLoadedLevelConfig = config;
    if (config == nullptr) {
        Log::Error("level template {0} has no LevelConfiguration", levelTemplate->Path());
        return;
    }
    // The next load finds the map to destroy through this reference.
    config->levelObject = map;
    onLevelLoaded.Invoke(config);
}

// Repeats the announcement for a given configuration without loading or storing anything.
void LevelManager::LevelHasLoaded(LevelConfiguration* config) {
    onLevelLoaded.Invoke(config);
}

} // namespace game
