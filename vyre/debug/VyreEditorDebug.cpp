/*
 * Stores node executions in one static ring shared by the whole process, without locking. Debug
 * fills the slot of the next index and then raises onUpdate; readers work out from the next index
 * and the item count which indices are still held. Indices keep rising over a Clear, so a reader
 * polling with an old index does not get the wrong items.
 */
#include "vyre/debug/VyreEditorDebug.h"

#include "vyre/controller/VyreController.h"
#include "vyre/model/VyreGraph.h"

namespace Vyre {
namespace {

struct Ring {
    std::vector<DebugItem> items; // grows to CAPACITY, then wraps
    std::uint64_t next = 0;       // index of the next item
    std::uint64_t base = 0;       // index held in slot 0 (changes when the ring is cleared)
    // Slots are counted from base: with base 0, index 5000 lands in slot 904 (5000 - 4096) and
    // replaces index 904.
    DebugItem& Slot(std::uint64_t index) { return items[(index - base) % VyreEditorDebug::CAPACITY]; }
    platform::Event<> onUpdate;
};

Ring& R() {
    static Ring ring;
    return ring;
}

// The graph's path, written into `out` without building intermediate texts.
void WritePath(const VyreGraph* graph, std::string& out) {
    // The recursion writes the parents first, so a child "Door" of the root "Main" gives
    // "Main/Door".
    if (graph == nullptr) return;
    WritePath(graph->ParentGraph(), out);
    if (graph->ParentGraph() != nullptr) out += '/';
    out += graph->name;
}

} // namespace

void VyreEditorDebug::Debug(double time, VyreController* controller, const VyreGraph* graph,
                            std::string_view nodeId, platform::Transform* target) {
    Ring& r = R();
    // While the ring fills, the slot added here is the one Slot picks, since next - base equals
    // the old item count.
    if (r.items.size() < CAPACITY) r.items.emplace_back();
    DebugItem& item = r.Slot(r.next);
    item.index = r.next++;
    item.time = time;
    DebugItem::FormatTime(time, item.timeString);
    item.controller = controller;
    // The slot may still hold an older record, so a text that is not assigned in every case has to
    // be cleared first.
    item.controllerName.clear();
    if (controller != nullptr && controller->GetGameObject() != nullptr)
        item.controllerName = controller->GetGameObject()->GetName();
    item.graphPath.clear();
    WritePath(graph, item.graphPath);
    // "Main/Door/Open" becomes "Door/Open"; a root graph has no slash and gets an empty relative
    // path.
    const std::size_t slash = item.graphPath.find('/');
    if (slash == std::string::npos)
        item.relativeGraphPath.clear();
    else
        item.relativeGraphPath.assign(item.graphPath, slash + 1);
    item.nodeId = nodeId;
    item.target = target;
    item.targetName.clear();
    if (target != nullptr && target->GetGameObject() != nullptr)
        item.targetName = target->GetGameObject()->GetName();
    // Raised last, so a listener that calls Since sees the finished item.
    if (r.onUpdate.HasListeners()) r.onUpdate.Invoke();
}

std::vector<const DebugItem*> VyreEditorDebug::DebugList() {
    return Since(0);
}

// The pointers hold only until the next record, which may grow the vector or overwrite a slot, or
// until Clear.
std::vector<const DebugItem*> VyreEditorDebug::Since(std::uint64_t since) {
    Ring& r = R();
    std::vector<const DebugItem*> out;
    // Indices already overwritten are skipped: with next at 5000 and 4096 items held, Since(0)
    // starts at 904.
    const std::uint64_t oldest = r.next - r.items.size();
    for (std::uint64_t i = std::max(since, oldest); i < r.next; ++i)
        out.push_back(&r.Slot(i));
    return out;
}

std::uint64_t VyreEditorDebug::NextIndex() {
    return R().next;
}

std::size_t VyreEditorDebug::Count() {
    return R().items.size();
}

void VyreEditorDebug::Clear() {
    Ring& r = R();
    r.items.clear();
    // next carries on while the vector starts again empty, so slot 0 must now stand for next.
    r.base = r.next;
}

platform::Event<>& VyreEditorDebug::OnDebugUpdate() {
    return R().onUpdate;
}

} // namespace Vyre
