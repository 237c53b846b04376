#pragma once
// Plays, stops and mutes the application's named sounds. Every operation first checks that the
// name is known and that its source still exists: a scene may name a sound whose object is gone.

#include "common/app/AppExtension.h"
#include "common/sound/SoundsDictionary.h"

#include <string>

namespace platform {
class AudioSource;
}

namespace common {

class SoundsManager : public AppExtension {
public:
    SoundsManager() {}

    SoundsDictionary _audioSources;

    // Opens the audio device if it can (a missing one leaves the game silent) and completes.
    void Initialize(CompleteCallback p_onComplete, FailedCallback p_onFailed) override;

    void PlaySound(const std::string& p_soundName);
    void StopSound(const std::string& p_soundName);
    void MuteSound(const std::string& p_soundName);
    void UnmuteSound(const std::string& p_soundName);

    // The source of a known name, null when the name is unknown or its source is gone.
    platform::AudioSource* Source(const std::string& p_soundName) const;

    RTTR_ENABLE(AppExtension)

protected:
    void Awake() override;
};

} // namespace common
