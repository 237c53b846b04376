#include "platform/core/ObjectIdMap.h"

namespace platform {

std::size_t ObjectIdMap::Home(std::int64_t id) const {
    // Ids are sequential; the multiply spreads neighbours so probes stay short.
    const auto h = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (slots.size() - 1);
}

void ObjectIdMap::Grow() {
    std::vector<Slot> old;
    old.swap(slots);
    slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    count = 0;
    for (const Slot& s : old)
        if (s.object != nullptr) Insert(s.id, s.object);
}

void ObjectIdMap::Insert(std::int64_t id, GameObject* object) {
    if ((count + 1) * 4 > slots.size() * 3) Grow(); // at most three quarters full
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(id);; i = (i + 1) & mask) {
        Slot& s = slots[i];
        if (s.object == nullptr) {
            s = Slot{id, object};
            ++count;
            return;
        }
        if (s.id == id) {
            s.object = object;
            return;
        }
    }
}

GameObject* ObjectIdMap::Find(std::int64_t id) const {
    if (slots.empty()) return nullptr;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Home(id);; i = (i + 1) & mask) {
        const Slot& s = slots[i];
        if (s.object == nullptr) return nullptr;
        if (s.id == id) return s.object;
    }
}

void ObjectIdMap::Erase(std::int64_t id) {
    if (slots.empty()) return;
    const std::size_t mask = slots.size() - 1;
    std::size_t i = Home(id);
    while (slots[i].object != nullptr && slots[i].id != id)
        i = (i + 1) & mask;
    if (slots[i].object == nullptr) return;
    // Backward shift: pull later members of the probe run into the hole, so no tombstones build
    // up under the steady add-and-remove of a battle.
    for (std::size_t j = (i + 1) & mask; slots[j].object != nullptr; j = (j + 1) & mask) {
        const std::size_t home = Home(slots[j].id);
        // slots[j] may move to i when its home does not lie cyclically in (i, j].
        const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (homeBetween) continue;
        slots[i] = slots[j];
        i = j;
    }
    slots[i] = Slot{};
    --count;
}

} // namespace platform
