// The fields content sets and the console reads on every remote configuration.
#include "common/remoteconfig/AbstractRemoteConfig.h"

#include <rttr/registration>

// Writing `data` through reflection calls BindData, so a snapshot already held is bound at once.
// `snapshot` has no setter here, and no constructor is registered because the class is abstract.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace common;
    registration::class_<AbstractRemoteConfig>("AbstractRemoteConfig")
        .property("_dataType", &AbstractRemoteConfig::_dataType)
        .property("autoBindOnFetch", &AbstractRemoteConfig::autoBindOnFetch)
        .property("data", &AbstractRemoteConfig::GetData, &AbstractRemoteConfig::BindData)
        .property_readonly("snapshot", &AbstractRemoteConfig::GetSnapshot)
        .method("BindData", &AbstractRemoteConfig::BindData)
        .method("HasSnapshot", &AbstractRemoteConfig::HasSnapshot);
}
