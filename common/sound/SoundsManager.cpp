/*
 * Turns sound names into audio sources and passes play, stop and mute requests on to them. Awake
 * fills the dictionary's entries from the scene's two lists, so names resolve only after it has
 * run. Requests then go through Source, and a null answer makes them do nothing.
 */
#include "common/sound/SoundsManager.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace common {

void SoundsManager::Initialize(CompleteCallback p_onComplete, FailedCallback) {
    platform::AudioDevice::Open();
    // Reached whatever Open did, short of throwing: its outcome is not examined and the failure
    // callback is left unused.
    if (p_onComplete) p_onComplete();
}

void SoundsManager::Awake() {
    // The scene wrote the dictionary's two lists; its entries come from them.
    _audioSources.OnAfterDeserialize();
}

platform::AudioSource* SoundsManager::Source(const std::string& p_soundName) const {
    const platform::Ref<platform::AudioSource>* source = _audioSources.Find(p_soundName);
    return source == nullptr ? nullptr : source->Get();
}

void SoundsManager::PlaySound(const std::string& p_soundName) {
    if (platform::AudioSource* source = Source(p_soundName)) source->Play();
}

void SoundsManager::StopSound(const std::string& p_soundName) {
    if (platform::AudioSource* source = Source(p_soundName)) source->Stop();
}

void SoundsManager::MuteSound(const std::string& p_soundName) {
    if (platform::AudioSource* source = Source(p_soundName)) source->SetMute(true);
}

void SoundsManager::UnmuteSound(const std::string& p_soundName) {
    if (platform::AudioSource* source = Source(p_soundName)) source->SetMute(false);
}

} // namespace common
