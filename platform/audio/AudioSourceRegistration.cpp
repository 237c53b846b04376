/*
 * Describes AudioSource to RTTR during static initialisation, so that sources can be created,
 * read, changed and called by name.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/audio/AudioSource.h"

#include <rttr/registration>

// "mute" goes through SetMute and so reaches a playing channel at once; "volume" writes the bare
// field, which is heard at the next ApplyVolume.
RTTR_REGISTRATION {
    using namespace rttr;
    using platform::AudioSource;

    registration::class_<AudioSource>("AudioSource")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("clip", &AudioSource::clip)
        .property("volume", &AudioSource::volume)
        .property("mute", &AudioSource::GetMute, &AudioSource::SetMute)
        .property("loop", &AudioSource::loop)
        .property("playOnAwake", &AudioSource::playOnAwake)
        .property_readonly("isPlaying", &AudioSource::IsPlaying)
        .property_readonly("playCount", &AudioSource::GetPlayCount)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("MixerVolume", &AudioSource::MixerVolume);
    platform::RegisterObjectReferences<AudioSource>();
}
