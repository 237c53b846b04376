/*
 * Registers both the stored settings and the extension that manages them with RTTR, and ties the
 * settings class to the reference path "player_settings".
 */
#include "common/app/AppController.h"
#include "common/app/ExtensionDependency.h"
#include "common/backend/AbstractBackendManager.h"
#include "common/backend/ReferencePath.h"
#include "common/sound/SoundsManager.h"
#include "game/app/SettingsExtension.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"
#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The same two names appear on both classes with different access. On PlayerSettings they are
// writable, so stored values can be put back; on SettingsExtension they are read-only, so a change
// by name through the extension has to use SetSoundOn or SetStartSpeed, which also save it. The
// back end is a declared dependency because Initialize falls back to defaults when it finds none.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::PlayerSettings;
    using game::SettingsExtension;

    registration::class_<PlayerSettings>("PlayerSettings")(common::ReferencePath::Declare("player_settings"))
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("soundOn", &PlayerSettings::soundOn)
        .property("startSpeed", &PlayerSettings::startSpeed);
    platform::RegisterShared<PlayerSettings>();

    registration::class_<SettingsExtension>("SettingsExtension")(
        common::ExtensionDependency::Declare<common::AbstractBackendManager, common::SoundsManager>())
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("soundOn", &SettingsExtension::IsSoundOn)
        .property_readonly("startSpeed", &SettingsExtension::GetStartSpeed)
        .property_readonly("loaded", &SettingsExtension::IsLoaded)
        .method("Initialize", &SettingsExtension::Initialize)
        .method("SetSoundOn", &SettingsExtension::SetSoundOn)
        .method("SetStartSpeed", &SettingsExtension::SetStartSpeed);
    platform::RegisterEvent<SettingsExtension>("OnStartSpeed", &SettingsExtension::OnStartSpeed);
    platform::RegisterObjectReferences<SettingsExtension>();
}
