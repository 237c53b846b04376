/*
 * Plays a clip on a mixer channel borrowed from the shared device. The stored number is only a
 * claim, as another source may take the channel later. IsPlaying checks it before a channel is
 * halted or its volume touched.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

#include <SDL_mixer.h>
#include <algorithm>

namespace platform {

AudioSource::~AudioSource() {
    AudioDevice::ReleaseOwner(this);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    Stop();
    AudioDevice::ReleaseOwner(this);
}

void AudioSource::Play() {
    ++playCount;
    if (!AudioDevice::IsOpen()) return; // the device is opened by the application, never by a sound
    Mix_Chunk* chunk = AudioDevice::Clip(clip);
    if (chunk == nullptr) return;
    // Otherwise a looping sound would play on after its channel number is overwritten.
    if (IsPlaying()) Mix_HaltChannel(channel);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return; // every channel busy: this one sound is dropped
    // Ownership comes first: ApplyVolume does nothing until IsPlaying recognises the channel.
    AudioDevice::SetChannelOwner(channel, this);
    ApplyVolume();
}

void AudioSource::Stop() {
    if (IsPlaying()) Mix_HaltChannel(channel);
    channel = -1;
}

bool AudioSource::IsPlaying() const {
    return AudioDevice::IsOpen() && AudioDevice::OwnsChannel(channel, this) && Mix_Playing(channel) != 0;
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

int AudioSource::MixerVolume() const {
    return IsPlaying() ? Mix_Volume(channel, -1) : -1;
}

void AudioSource::ApplyVolume() const {
    if (!IsPlaying()) return;
    const float level = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // Adding 0.5 rounds to nearest: 0.7 gives 89.6, then 90.1, so 90.
    Mix_Volume(channel, static_cast<int>(level * MIX_MAX_VOLUME + 0.5f));
}

} // namespace platform
