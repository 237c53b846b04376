/*
 * Registers the data extension with RTTR and declares its dependency on the sheet-based remote
 * configuration, which Initialize needs to find before it can bind the balance.
 */
#include "game/app/DataExtension.h"

#include "common/app/ExtensionDependency.h"
#include "common/remoteconfig/GoogleSheetRemoteConfig.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using game::DataExtension;
    registration::class_<DataExtension>("DataExtension")(
        common::ExtensionDependency::Declare<common::GoogleSheetRemoteConfig>())
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("balance", &DataExtension::balance)
        .method("Initialize", &DataExtension::Initialize);
}
