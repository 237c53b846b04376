#pragma once
// The sound output, shared by every audio source: SDL2_mixer on an SDL audio driver. Opening is
// lazy and happens once; a machine without a usable device (no sound card, a server, a test run)
// gets one warning and a silent game, never a stopped one. Headless, test and bot runs pick SDL's
// "dummy" driver, which plays into nothing at the real pace, so sources still start and finish.

#include <cstddef>
#include <filesystem>
#include <string>

struct Mix_Chunk;

namespace platform {

class AudioSource;

class AudioDevice {
public:
    static constexpr int CHANNELS = 24;
    static constexpr int SAMPLE_RATE = 44100;

    // The SDL audio driver to open ("dummy", "pulseaudio", ...); empty lets SDL choose. Takes
    // effect at the next Open after a Close.
    static void SetDriver(std::string driver);
    static const std::string& Driver();

    // True once the device is open. Tries only once per Close: a missing device is reported once.
    static bool Open();
    static void Close();
    static bool IsOpen();

    // Silences every source (the player's "sound off") without stopping them.
    static void SetMasterMuted(bool muted);
    static bool MasterMuted();

    // The sound named like a sprite: "sounds/shot" is content/sounds/shot.wav. Loaded once and
    // kept until Close; null (after one warning per name) when it cannot be read.
    static Mix_Chunk* Clip(const std::string& name);

    // Which source last started on each channel: a channel that has since been taken by another
    // source no longer answers for the first.
    static void SetChannelOwner(int channel, const AudioSource* owner);
    static bool OwnsChannel(int channel, const AudioSource* owner);
    static void ReleaseOwner(const AudioSource* owner);
};

} // namespace platform
