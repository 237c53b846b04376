#pragma once
// What the UI manager expects of the application's loading screen; the application supplies it
// as a component on the root of the loading-screen template.

#include "platform/core/Component.h"

#include <string>

namespace common {

class AbstractLoadingScreen : public platform::Component {
public:
    virtual void SetLoadingLabel(const std::string& p_string) = 0;
    virtual void StartLoading() = 0;
    virtual void UpdateLoading(float p_progress) = 0;

    RTTR_ENABLE(platform::Component)
};

} // namespace common
