#pragma once
// Sound names to the audio sources that play them, filled in the scene.

#include "common/remoteconfig/SerializableDictionary.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

#include <string>

namespace common {

using SoundsDictionary = SerializableDictionary<std::string, platform::Ref<platform::AudioSource>>;

} // namespace common
