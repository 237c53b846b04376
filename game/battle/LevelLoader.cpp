/*
 * Locks the buttons of levels not yet reached, using the progress saved in the player preferences,
 * and loads a chosen scene by name.
 */
#include "game/battle/LevelLoader.h"

#include "game/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

namespace game {

void LevelLoader::Start() {
    int levelReached = platform::PlayerPrefs::Get().GetInt(Constants::LEVEL_REACHED, 1);
    // Button 0 stands for level 1. With level 3 reached, buttons 0 to 2 are left alone and the
    // rest are disabled; with nothing saved, only the first stays open.
    for (std::size_t i = 0; i < levelButtons.size(); ++i)
        if (static_cast<int>(i) + 1 > levelReached)
            if (platform::Button* b = levelButtons[i].Get()) b->interactable = false;
}

void LevelLoader::LoadLevel(const std::string& levelName) {
    platform::Status loaded = platform::World::Current()->LoadScene(levelName);
    if (!loaded.Ok()) platform::Log::Error("level select: {0}", loaded.ErrorText());
}

} // namespace game
