#pragma once
// Components in creation order for one frame phase. A removal leaves a null that the frame
// loops skip; the holes are closed once at the end of the frame, from the first one on, so
// removing is O(1) and a loop in progress never sees its elements move.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class ComponentList {
public:
    explicit ComponentList(std::uint32_t Component::*index_) : index(index_) {}
    void Add(Component* c);
    void Remove(Component* c);
    void Compact();
    std::size_t Size() const { return items.size(); }
    Component* operator[](std::size_t i) const { return items[i]; }
    const std::vector<Component*>& Items() const { return items; }

private:
    std::vector<Component*> items;
    std::uint32_t Component::*index;
    std::size_t firstHole = SIZE_MAX;
};

} // namespace platform
