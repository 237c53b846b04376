#pragma once
// The automation console's view of running graphs, so a content author can watch them from outside:
//   {"cmd":"graphs"}            every live controller: its object, its graph, whether it runs
//   {"cmd":"debug","since":N}   the recorded node executions with index >= N (oldest first), and
//                               "next", the index to ask from next time
// Registered with the console when the program starts.

#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

namespace platform {
class World;
}

namespace Vyre {

class VyreConsoleCommands {
public:
    static platform::Result<nlohmann::json> Graphs(platform::World& world, const nlohmann::json& args);
    static platform::Result<nlohmann::json> Debug(platform::World& world, const nlohmann::json& args);
    static void Register();
};

} // namespace Vyre
