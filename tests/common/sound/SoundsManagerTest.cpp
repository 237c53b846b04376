/*
 * Runs the sound manager against a real mixer that makes no noise, and checks what reaches it. The
 * fixture builds a manager with two child sources and hands the tree to the test world; a test
 * then calls Start, or Initialize itself, to open the device before playing anything. Driver,
 * master mute and device belong to the static AudioDevice, so they are shared between tests, and
 * the destructor closes the device after each one.
 */
#include "support/TestWorld.h"

#include "common/sound/SoundsManager.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

using namespace platform;
using common::SoundsManager;

namespace {

// The sounds extension with two of the game's sounds, on SDL's silent driver.
class Sounds : public test::TestWorld {
protected:
    // The driver is chosen here, before Initialize opens the device. Raw pointers to the manager
    // and sources are taken before ownership moves: the children go to the root, then the root to
    // the world.
    Sounds() {
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        AudioDevice::SetDriver("dummy");
        auto root = std::make_unique<GameObject>("Sounds");
        manager = root->AddComponent<SoundsManager>();
        for (const char* name : {"coin", "stage_won"}) {
            auto child = std::make_unique<GameObject>(name);
            auto* source = child->AddComponent<AudioSource>();
            source->clip = std::string("sounds/") + name;
            source->volume = 0.5f;
            // Keys and values are parallel lists, so both must grow together for a name to match
            // its source.
            manager->_audioSources._keys.push_back(name);
            manager->_audioSources._values.push_back(Ref<AudioSource>(source));
            root->AddChildOwned(std::move(child));
        }
        world.Adopt(std::move(root));
    }
    ~Sounds() override { AudioDevice::Close(); }

    AudioSource* Source(const std::string& name) { return manager->Source(name); }
    void Start() {
        bool completed = false;
        // The callback writes to a local by reference, so completion has to come before Start
        // returns; the check below relies on that.
        manager->Initialize([&] { completed = true; }, [](const std::string&) {});
        ASSERT_TRUE(completed);
        ASSERT_TRUE(AudioDevice::IsOpen());
    }

    SoundsManager* manager = nullptr;
};

TEST_F(Sounds, PlayMuteUnmuteAndStopReachTheMixer) {
    Start();
    manager->PlaySound("stage_won"); // a second long: still playing while the test looks
    AudioSource* won = Source("stage_won");
    ASSERT_TRUE(won->IsPlaying());
    // The source volume of 0.5 on the mixer's scale of 0 to 128 gives 64.
    EXPECT_EQ(won->MixerVolume(), 64);
    manager->MuteSound("stage_won");
    EXPECT_TRUE(won->IsPlaying());
    EXPECT_EQ(won->MixerVolume(), 0);
    manager->UnmuteSound("stage_won");
    EXPECT_EQ(won->MixerVolume(), 64);
    EXPECT_FALSE(Source("coin")->IsPlaying());
    manager->StopSound("stage_won");
    EXPECT_FALSE(won->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
}

TEST_F(Sounds, UnknownNamesAndVanishedSourcesAreIgnoredByEveryOperation) {
    Start();
    DestroyImmediate(Source("coin")->GetGameObject()); // the name stays, its source is gone
    manager->PlaySound("stage_won");
    for (const std::string name : {"nope", "coin", ""}) {
        manager->PlaySound(name);
        manager->StopSound(name);
        manager->MuteSound(name);
        manager->UnmuteSound(name);
    }
    EXPECT_TRUE(Source("stage_won")->IsPlaying()); // the known sound is untouched
    EXPECT_EQ(Source("stage_won")->MixerVolume(), 64);
    EXPECT_EQ(log.Count(LogLevel::WARNING) + log.Count(LogLevel::ERROR), 0u);
}

TEST_F(Sounds, WithoutADeviceSoundsAreSilentAndTheExtensionStillCompletes) {
    // Replaces the fixture's driver, which works only because nothing has opened the device yet.
    AudioDevice::SetDriver("no-such-driver");
    bool completed = false;
    manager->Initialize([&] { completed = true; }, [](const std::string&) {});
    EXPECT_TRUE(completed);
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "no audio device"));
    manager->PlaySound("coin");
    EXPECT_FALSE(Source("coin")->IsPlaying());
    // The play is counted although nothing was heard.
    EXPECT_EQ(Source("coin")->GetPlayCount(), 1);
    AudioDevice::Open(); // tried once: no second warning
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u);
}

TEST_F(Sounds, SoundSwitchedOffBeforeTheDeviceOpensStaysOff) {
    AudioDevice::SetMasterMuted(true);
    Start();
    // Passing -1 asks for the master volume without changing it.
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    AudioDevice::SetMasterMuted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST_F(Sounds, EveryShippedSoundLoads) {
    Start();
    for (const char* name :
         {"shot", "hit", "coin", "buy", "merge", "sell", "stage_won", "stage_lost", "button"})
        EXPECT_NE(AudioDevice::Clip(std::string("sounds/") + name), nullptr) << name;
    EXPECT_EQ(AudioDevice::Clip("sounds/none"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "sound sounds/none:"));
}

} // namespace
