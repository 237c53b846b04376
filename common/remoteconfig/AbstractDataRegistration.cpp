// The binding operations, for the console and the data objects' own registrations.
#include "common/remoteconfig/AbstractData.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace common;
    registration::class_<AbstractData>("AbstractData")
        .method("BindFromSnapshot", &AbstractData::BindFromSnapshot)
        .method("GetSnapshot", &AbstractData::GetSnapshot)
        .method("ToString", &AbstractData::ToString);
}
