#pragma once
// The process-wide registry of live controllers: broadcasts named events to all of them (each
// gets its own copy of the data) and then to code listeners (which get the sender's data itself),
// holds the global variables and carries the package version.
//
// A broadcast takes part: the controllers registered when it starts that are still registered
// when their turn comes (one destroyed by an earlier listener is skipped; one created during the
// broadcast first hears the next one); the same holds for code listeners.

#include "vyre/execution/FlowListener.h"
#include "vyre/execution/NodeFlowData.h"

#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vyre {

class VyreController;
class VyreVariables;

class VyreCore {
public:
    static constexpr const char* VERSION = "0.4.6RC2";

    static VyreCore& Instance();

    void Bind(VyreController* controller);
    void Unbind(VyreController* controller);
    const std::vector<VyreController*>& Controllers() const { return _controllers; }
    VyreController* GetControllerByName(std::string_view name) const;

    // `flowData` may be null (a broadcast without data: every controller gets its own target).
    void SendEvent(std::string_view eventName, NodeFlowData* flowData);
    void AddListener(std::string_view eventName, const FlowListener& callback);
    void RemoveListener(std::string_view eventName, const FlowListener& callback);

    VyreVariables* globalVariables() const { return _globalVariables; }
    void SetGlobalVariables(VyreVariables* variables) { _globalVariables = variables; }

    static int GetVersionNumber();
    static std::string GetVersionString(int number);

private:
    VyreCore() = default;

    std::vector<VyreController*> _controllers;
    std::unordered_map<std::string, std::vector<FlowListener>> _listeners;
    VyreVariables* _globalVariables = nullptr;
};

} // namespace Vyre
