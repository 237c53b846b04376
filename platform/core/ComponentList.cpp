/*
 * Keeps components in insertion order and stores each one's position in the component itself, so
 * removal needs no search.
 */
#include "platform/core/ComponentList.h"

#include "platform/core/Component.h"

namespace platform {

namespace {
constexpr std::uint32_t NOT_LISTED = UINT32_MAX;
}

void ComponentList::Add(Component* c) {
    c->*index = static_cast<std::uint32_t>(items.size());
    items.push_back(c);
}

void ComponentList::Remove(Component* c) {
    std::uint32_t& at = c->*index;
    // The slot must still hold this component, so a repeated Remove clears nothing.
    if (at != NOT_LISTED && at < items.size() && items[at] == c) {
        items[at] = nullptr;
        if (at < firstHole) firstHole = at;
    }
    at = NOT_LISTED;
}

void ComponentList::Compact() {
    if (firstHole == SIZE_MAX) return;
    // Earlier slots keep their indices: [a, null, b, null, c] starts at 1 and ends as [a, b, c].
    std::size_t out = firstHole;
    for (std::size_t i = firstHole; i < items.size(); ++i) {
        Component* c = items[i];
        if (c == nullptr) continue;
        c->*index = static_cast<std::uint32_t>(out);
        items[out++] = c;
    }
    items.resize(out);
    firstHole = SIZE_MAX;
}

} // namespace platform
