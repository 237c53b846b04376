#pragma once
// Live objects by instance id: open addressing with linear probing in one array, so adding and
// removing an object allocates nothing once the table has grown to the scene's size (a node-based
// map allocated for every bullet fired).

#include <cstdint>
#include <vector>

namespace platform {

class GameObject;

class ObjectIdMap {
public:
    void Insert(std::int64_t id, GameObject* object);
    void Erase(std::int64_t id);
    GameObject* Find(std::int64_t id) const;
    std::size_t Size() const { return count; }

    // Visits every object, in no particular order.
    template <typename F> void ForEach(F&& visit) const {
        for (const Slot& s : slots)
            if (s.object != nullptr) visit(s.object);
    }

private:
    struct Slot {
        std::int64_t id = 0;
        GameObject* object = nullptr; // null = empty
    };
    std::size_t Home(std::int64_t id) const;
    void Grow();

    std::vector<Slot> slots;
    std::size_t count = 0;
};

} // namespace platform
