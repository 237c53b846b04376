#pragma once
// Takes the trees a world recycles instead of freeing them (an object pool). A tree arrives
// detached and torn down: OnDisable and OnDestroy delivered, routines, delayed calls, tags and
// ids gone, every handle to it reading as empty, its lifecycle reset for a new adoption.

#include <memory>

namespace platform {

class GameObject;

class RecycleSink {
public:
    virtual void Take(std::unique_ptr<GameObject> tree) = 0;

protected:
    ~RecycleSink() = default;
};

} // namespace platform
