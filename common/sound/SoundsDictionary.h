#pragma once
// Sound names to the audio sources that play them, filled in the scene.

#include "common/app/SerializableDictionary.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

#include <rttr/type>
#include <string>

namespace common {

class SoundsDictionary : public SerializableDictionary<std::string, platform::Ref<platform::AudioSource>> {
    RTTR_ENABLE()
};

} // namespace common
