#pragma once
// One recorded node execution.

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <rttr/type>
#include <string>

namespace Vyre {

class VyreController;

struct DebugItem {
    std::uint64_t index = 0; // position in the run's record, never reused
    double time = 0;         // seconds since start
    std::string timeString;  // "hh:mm:ss:fff"
    platform::Ref<VyreController> controller;
    std::string controllerName; // its object's name, empty without a controller
    std::string graphPath;
    std::string relativeGraphPath; // after the first "/" of graphPath
    std::string nodeId;
    platform::Ref<platform::Transform> target;
    std::string targetName;

    // `seconds` as "hh:mm:ss:fff" (hours of the day; whole days are not shown), into `out`.
    static void FormatTime(double seconds, std::string& out);
};

} // namespace Vyre
