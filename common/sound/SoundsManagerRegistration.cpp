/*
 * Makes the sound manager and its dictionary reachable by name through RTTR, so that scene data
 * can fill them and sounds can be driven by text.
 */
#include "common/app/AppController.h"
#include "common/sound/SoundsManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The dictionary is created as a plain value because the manager holds it as a member, while the
// manager comes back as a raw pointer that RTTR does not delete. The quoted names are the lookup
// keys, so changing one breaks data or calls that use it.
RTTR_REGISTRATION {
    using namespace rttr;
    using common::SoundsDictionary;
    using common::SoundsManager;

    registration::class_<SoundsDictionary>("SoundsDictionary")
        .constructor<>()(policy::ctor::as_object)
        .property("_keys", &SoundsDictionary::GetKeys, &SoundsDictionary::SetKeys)
        .property("_values", &SoundsDictionary::GetValues, &SoundsDictionary::SetValues)
        .method("OnBeforeSerialize", &SoundsDictionary::OnBeforeSerialize)
        .method("OnAfterDeserialize", &SoundsDictionary::OnAfterDeserialize);

    registration::class_<SoundsManager>("SoundsManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("_audioSources", &SoundsManager::_audioSources)
        .method("Initialize", &SoundsManager::Initialize)
        .method("PlaySound", &SoundsManager::PlaySound)
        .method("StopSound", &SoundsManager::StopSound)
        .method("MuteSound", &SoundsManager::MuteSound)
        .method("UnmuteSound", &SoundsManager::UnmuteSound);
    platform::RegisterObjectReferences<SoundsManager>();
}
