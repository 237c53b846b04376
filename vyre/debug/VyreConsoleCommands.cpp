/*
 * Answers two console commands by turning live state into JSON: one walks the controllers bound in
 * VyreCore, the other reads the ring kept by VyreEditorDebug. A static initialiser at the end
 * registers both, so the commands exist only in a program that links this code in.
 */
#include "vyre/debug/VyreConsoleCommands.h"

#include "vyre/controller/VyreController.h"
#include "vyre/controller/VyreCore.h"
#include "vyre/debug/VyreEditorDebug.h"
#include "vyre/model/VyreGraph.h"

#include "platform/automation/AutomationConsole.h"

namespace Vyre {

using nlohmann::json;

platform::Result<json> VyreConsoleCommands::Graphs(platform::World&, const json&) {
    json list = json::array();
    for (VyreController* c : VyreCore::Instance().Controllers()) {
        platform::GameObject* object = c->GetGameObject();
        VyreGraph* graph = c->GetGraphInstance();
        // An id of -1 and empty texts stand for a controller without a game object, so these keys
        // are present in every entry.
        json entry{{"id", object != nullptr ? object->GetInstanceId() : -1},
                   {"name", object != nullptr ? object->GetName() : std::string()},
                   {"path", object != nullptr ? object->Path() : std::string()},
                   {"enabled", c->IsActiveAndEnabled()},
                   {"bound", c->IsGraphBound()}};
        // "asset" is left out when there is none, whereas "graph" is written as null below;
        // "nodes" and "executing" come only with a graph instance.
        if (c->graphAsset() != nullptr) entry["asset"] = c->graphAsset()->AssetPath();
        if (graph != nullptr) {
            entry["graph"] = graph->GraphPath();
            entry["nodes"] = graph->Nodes().size();
            entry["executing"] = graph->CurrentExecutionCount();
        } else {
            entry["graph"] = nullptr;
        }
        list.push_back(std::move(entry));
    }
    return json{{"controllers", std::move(list)}};
}

platform::Result<json> VyreConsoleCommands::Debug(platform::World&, const json& args) {
    std::uint64_t since = 0;
    if (args.contains("since")) {
        const json& value = args["since"];
        // The sign is tested only for the signed form, because a large unsigned value read as
        // int64 could come out negative. 5 passes, while -1, 2.5 and "5" are refused.
        if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<std::int64_t>() < 0))
            return platform::MakeError("\"since\" must be a whole number from 0, got " +
                                       platform::AutomationConsole::Shown(value));
        since = value.get<std::uint64_t>();
    }
    json items = json::array();
    // The pointers reach into the ring, so the fields are copied into the JSON at once.
    for (const DebugItem* item : VyreEditorDebug::Since(since))
        items.push_back(json{{"index", item->index},
                             {"time", item->time},
                             {"timeString", item->timeString},
                             {"controller", item->controllerName},
                             {"graphPath", item->graphPath},
                             {"relativeGraphPath", item->relativeGraphPath},
                             {"nodeId", item->nodeId},
                             {"target", item->targetName}});
    // "next" comes from the ring, not from the last item, so it is right even when no item is
    // returned.
    return json{{"items", std::move(items)}, {"next", VyreEditorDebug::NextIndex()}};
}

void VyreConsoleCommands::Register() {
    platform::AutomationConsole::RegisterCommand("graphs", {}, &Graphs);
    platform::AutomationConsole::RegisterCommand("debug", {"since"}, &Debug);
}

namespace {
// The console lives in platform and cannot know us: we join its table when the program starts.
const bool registered = (VyreConsoleCommands::Register(), true);
} // namespace

} // namespace Vyre
