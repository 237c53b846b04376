#pragma once
// The record of node executions, for watching a graph run (the automation console's "debug"
// command reads it). Every execution is recorded, in release builds too; the record is a ring of
// the newest CAPACITY items, so a long game holds steady memory, and items are reused in place so
// that recording allocates nothing once the ring has filled.

#include "vyre/debug/DebugItem.h"

#include "platform/core/Event.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vyre {

class VyreController;
class VyreGraph;

class VyreEditorDebug {
public:
    static constexpr std::size_t CAPACITY = 4096;

    static void Debug(double time, VyreController* controller, const VyreGraph* graph,
                      std::string_view nodeId, platform::Transform* target);

    // The items still held, oldest first.
    static std::vector<const DebugItem*> DebugList();
    // Items with index >= since, oldest first.
    static std::vector<const DebugItem*> Since(std::uint64_t since);
    // Index the next item will get.
    static std::uint64_t NextIndex();
    static std::size_t Count();
    static void Clear();

    // Raised after each record when it has listeners.
    static platform::Event<>& OnDebugUpdate();
};

} // namespace Vyre
