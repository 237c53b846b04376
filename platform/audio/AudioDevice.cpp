/*
 * Owns the sound output, the loaded clips and the note of which source holds each mixer channel,
 * all in one shared state. The driver has to be chosen before Open, and clips load on demand only
 * while the device is open. Close gives everything back and allows another Open. Without a device
 * the game goes on silently: Clip returns null and the mute setting is merely remembered.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace {

struct DeviceState {
    std::string driver;
    bool tried = false;
    bool open = false;
    bool masterMuted = false;
    std::unordered_map<std::string, Mix_Chunk*> clips;
    std::unordered_set<std::string> unreadable;
    // Indexed by mixer channel; null means that nobody holds the channel. The pointers are only
    // compared here, not followed.
    std::array<const AudioSource*, AudioDevice::CHANNELS> owners{};

    // A run that ends without closing the device still gives its clips back.
    ~DeviceState() {
        for (auto& [name, chunk] : clips)
            Mix_FreeChunk(chunk);
    }
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

} // namespace

void AudioDevice::SetDriver(std::string driver) {
    // Read only when Open makes an attempt, so a change while the device is open waits for Close
    // and the next Open.
    State().driver = std::move(driver);
}

const std::string& AudioDevice::Driver() {
    return State().driver;
}

bool AudioDevice::Open() {
    DeviceState& s = State();
    // A failed attempt is remembered too, so repeated calls neither retry nor repeat the warning
    // until Close resets it.
    if (s.open || s.tried) return s.open;
    s.tried = true;
    // The hint must be set before the audio subsystem starts, which is when SDL picks a driver.
    // With no name SDL chooses.
    if (!s.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, s.driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no audio device ({0}); the game plays without sound", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("no audio device ({0}); the game plays without sound", Mix_GetError());
        // Undoes the start above, so a failed Open leaves no subsystem running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Gives the mixer as many channels as the owners array has entries, so a channel number is
    // also a valid index.
    Mix_AllocateChannels(CHANNELS);
    // The player may have switched the sound off before the device was there.
    Mix_MasterVolume(s.masterMuted ? 0 : MIX_MAX_VOLUME);
    s.open = true;
    s.owners.fill(nullptr);
    Log::Info("audio device open on the {0} driver", SDL_GetCurrentAudioDriver());
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (s.open) {
        // Playback stops on all channels before the clips they may be using are freed, and the
        // clips go before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : s.clips)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.clips.clear();
    s.unreadable.clear();
    s.owners.fill(nullptr);
    s.open = false;
    // Lets Open try again; clips that could not be read also get another chance, as their list was
    // cleared.
    s.tried = false;
}

bool AudioDevice::IsOpen() {
    return State().open;
}

void AudioDevice::SetMasterMuted(bool muted) {
    DeviceState& s = State();
    s.masterMuted = muted;
    if (s.open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

bool AudioDevice::MasterMuted() {
    return State().masterMuted;
}

// The returned clip stays the device's property: callers must not free it or use it after Close.
Mix_Chunk* AudioDevice::Clip(const std::string& name) {
    DeviceState& s = State();
    if (!s.open || name.empty()) return nullptr;
    if (auto found = s.clips.find(name); found != s.clips.end()) return found->second;
    // A file that failed once is not read again, so its warning appears once per opening rather
    // than at each play.
    if (s.unreadable.count(name) != 0) return nullptr;
    // The name carries no extension: "sounds/hit" is read from sounds/hit.wav under the content
    // root.
    const std::filesystem::path file = AssetDatabase::ContentRoot() / (name + ".wav");
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        Log::Warning("sound {0}: {1} cannot be read ({2})", name, file.string(), Mix_GetError());
        s.unreadable.insert(name);
        return nullptr;
    }
    s.clips.emplace(name, chunk);
    return chunk;
}

void AudioDevice::SetChannelOwner(int channel, const AudioSource* owner) {
    // Numbers out of range are ignored, including the -1 SDL_mixer returns when no channel could
    // play.
    if (channel >= 0 && channel < CHANNELS) State().owners[static_cast<std::size_t>(channel)] = owner;
}

bool AudioDevice::OwnsChannel(int channel, const AudioSource* owner) {
    // Asking with a null owner tells whether a valid channel is unclaimed.
    return channel >= 0 && channel < CHANNELS && State().owners[static_cast<std::size_t>(channel)] == owner;
}

// Clears each channel the source holds; a source that goes away without this would leave its
// address behind, and a later one at the same address would seem to own the channel.
void AudioDevice::ReleaseOwner(const AudioSource* owner) {
    for (const AudioSource*& o : State().owners)
        if (o == owner) o = nullptr;
}

} // namespace platform
