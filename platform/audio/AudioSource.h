#pragma once
// A sound player on a scene object: plays its clip on the shared audio device, can be stopped and
// muted. Without a device it keeps its state (and counts its plays) but makes no sound.

#include "platform/core/Component.h"

#include <string>

namespace platform {

class AudioSource : public Component {
public:
    AudioSource() {}
    ~AudioSource() override;

    std::string clip; // "sounds/shot" for content/sounds/shot.wav
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetMute(bool value);
    bool GetMute() const { return mute; }
    // How many times Play was called: what a silent run can still tell about its sounds.
    int GetPlayCount() const { return playCount; }
    // The volume the mixer plays this source at now (0..128), or -1 when it is not playing.
    int MixerVolume() const;

    RTTR_ENABLE(Component)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyVolume() const;

    int channel = -1;
    int playCount = 0;
};

} // namespace platform
