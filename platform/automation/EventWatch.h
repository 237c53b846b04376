#pragma once
// Watching an event from outside: the automation console's watch command. A watched event gets
// one more listener, which writes every raise to the log as
//   watch Spawner.onStageFinished: [0,5]
// (the path as given, then the arguments as a JSON array), so a tester reads raises with the log
// command. The listener lives as long as the event's owner.

#include "platform/core/Result.h"

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class World;

class EventWatch {
public:
    // path is "Class.event" (the first live component of that class) or "@ID.Class.event".
    // Answers {"path", "subscribers"} with the count including the new listener.
    static Result<nlohmann::json> Start(World& world, const std::string& path);
};

} // namespace platform
