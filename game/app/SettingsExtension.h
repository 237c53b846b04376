#pragma once
// Loads the player's settings from the data back end at start-up and applies them (sound on or
// off, the starting speed); changing one applies it and saves it at once. Without a back end in
// the scene the defaults apply and nothing is kept.

#include "common/app/AppExtension.h"
#include "game/app/PlayerSettings.h"

#include "platform/core/Event.h"

namespace game {

class SettingsExtension : public common::AppExtension {
public:
    SettingsExtension() {}

    PlayerSettings settings;
    // Raised with the starting speed once the settings are loaded, for the window.
    platform::Event<int> OnStartSpeed;

    void Initialize(common::CompleteCallback p_onComplete, common::FailedCallback p_onFailed) override;

    void SetSoundOn(bool on);
    void SetStartSpeed(int speed);
    bool IsSoundOn() const { return settings.soundOn; }
    int GetStartSpeed() const { return settings.startSpeed; }
    bool IsLoaded() const { return loaded; }

    RTTR_ENABLE(common::AppExtension)

private:
    void Apply();
    void Keep();

    bool loaded = false;
};

} // namespace game
