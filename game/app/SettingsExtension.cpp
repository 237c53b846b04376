/*
 * Holds the settings object between the data back end and the parts that use it. Initialize loads
 * it, corrects the speed and publishes the result through Apply, while the setters change one
 * value and store it through Keep. Both paths first check that a back end exists.
 */
#include "game/app/SettingsExtension.h"

#include "common/app/AppController.h"
#include "common/backend/AbstractBackendManager.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace game {

void SettingsExtension::Initialize(common::CompleteCallback p_onComplete, common::FailedCallback) {
    common::AppController* controller = app();
    if (controller == nullptr || controller->GetExtension<common::AbstractBackendManager>() == nullptr) {
        platform::Log::Warning("no data back end: the player's settings are the defaults and are not kept");
        Apply();
        if (p_onComplete) p_onComplete();
        return;
    }
    // Completion is moved into the callback, so start-up waits until the loaded values have been
    // checked and applied.
    settings.Load([this, done = std::move(p_onComplete)] {
        if (!PlayerSettings::IsValidSpeed(settings.startSpeed)) {
            platform::Log::Warning("saved starting speed {0} is not 1, 2 or 4; 1 is used",
                                   settings.startSpeed);
            settings.startSpeed = 1;
        }
        Apply();
        if (done) done();
    });
}

void SettingsExtension::Apply() {
    // Set before the event is raised, so a listener that asks IsLoaded gets true.
    loaded = true;
    platform::AudioDevice::SetMasterMuted(!settings.soundOn);
    OnStartSpeed.Invoke(settings.startSpeed);
}

void SettingsExtension::SetSoundOn(bool on) {
    settings.soundOn = on;
    platform::AudioDevice::SetMasterMuted(!on);
    Keep();
}

// A rejected speed, such as 3, leaves the previous one in place. An accepted one is stored without
// raising OnStartSpeed, which only Apply does.
void SettingsExtension::SetStartSpeed(int speed) {
    if (!PlayerSettings::IsValidSpeed(speed)) {
        platform::Log::Warning("starting speed {0} is not 1, 2 or 4; it is not kept", speed);
        return;
    }
    settings.startSpeed = speed;
    Keep();
}

void SettingsExtension::Keep() {
    if (app() == nullptr || app()->GetExtension<common::AbstractBackendManager>() == nullptr) return;
    settings.Save({}, [](const std::string& error) {
        platform::Log::Warning("the player's settings cannot be saved: {0}", error);
    });
}

} // namespace game
