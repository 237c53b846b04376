#pragma once
// Reserved for asset handling: scenes may already carry it, it does nothing yet.

#include "platform/core/Component.h"

namespace common {

class AssetsManager : public platform::Component {
public:
    AssetsManager() {}

    RTTR_ENABLE(platform::Component)
};

} // namespace common
