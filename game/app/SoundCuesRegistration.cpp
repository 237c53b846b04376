/*
 * Registers the sound cues with RTTR, exposing each sound name as a writable property.
 */
#include "game/app/SoundCues.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// A name set through these properties takes effect at the next event, since the handlers read the
// field when they run, not when they subscribe.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::SoundCues;

    registration::class_<SoundCues>("SoundCues")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("buySound", &SoundCues::buySound)
        .property("mergeSound", &SoundCues::mergeSound)
        .property("sellSound", &SoundCues::sellSound)
        .property("coinSound", &SoundCues::coinSound)
        .property("stageWonSound", &SoundCues::stageWonSound)
        .property("stageLostSound", &SoundCues::stageLostSound)
        .property("buttonSound", &SoundCues::buttonSound)
        .method("Play", &SoundCues::Play);
    platform::RegisterObjectReferences<SoundCues>();
}
