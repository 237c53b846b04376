#include "platform/core/World.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

#include <cmath>

namespace platform {

World::World() : tree(*this), routines(time), calls(time), dispatcher(time, tree, routines, calls) {
    if (!LG_ASSERT(current == nullptr, "a second World was created while one exists; destroy the first one "
                                       "before making another (one world per scene, one scene at a time)"))
        return; // release: the first world stays the current one
    current = this;
    Time::current = &time;
}

World::~World() {
    // Tear the scene down with the usual callbacks, in scene order. A copy of the roots per pass:
    // taking them one by one from the front would close the holes behind each (quadratic), and
    // OnDestroy may add roots that the next pass takes.
    std::vector<GameObject*> pass;
    while (!tree.Roots().empty()) {
        pass.clear();
        for (const auto& root : tree.Roots())
            pass.push_back(root.get());
        for (GameObject* root : pass)
            dispatcher.DestroyTree(root);
    }
    if (current == this) {
        current = nullptr;
        Time::current = nullptr;
    }
}

// ------------------------------------------------------------------ frame loop

void World::Step(float dt) {
    if (!LG_ASSERT(!dispatcher.InFrame(),
                   "World::Step was called from inside a frame; step the world only from "
                   "the outer loop (use a routine or Invoke to wait inside the game)"))
        return;
    dispatcher.RunFrame(dt);
    tree.RunPendingSceneLoad();
}

void World::StepSeconds(float seconds, float dt) {
    if (dt <= 0) dt = 1.0f / 60.0f;
    // A count of frames, not a target time: time + dt can round back to time when dt is tiny
    // against a long-running clock, and a loop on the clock would never end. The small tolerance
    // keeps 1 s at 1/60 s to 60 frames despite dt's float rounding.
    const double wanted = std::ceil(static_cast<double>(seconds) / dt * (1.0 - 1e-6));
    std::uint64_t frames = 1;
    if (wanted > static_cast<double>(MAX_STEP_FRAMES)) {
        Log::Warning("StepSeconds: {0} s at {1} s per frame is more than {2} frames; stepping {2}", seconds,
                     dt, MAX_STEP_FRAMES);
        frames = MAX_STEP_FRAMES;
    } else if (wanted > 1) {
        frames = static_cast<std::uint64_t>(wanted);
    }
    for (std::uint64_t i = 0; i < frames; ++i)
        Step(dt);
}

void World::RunPendingStarts() {
    if (dispatcher.InFrame()) return; // inside a frame the Starts run in their own phase anyway
    dispatcher.RunPendingStarts();
    tree.RunPendingSceneLoad();
}

// ------------------------------------------------------------------ objects

GameObject* World::Adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
    if (!LG_ASSERT(root != nullptr && !root->IsInWorld(),
                   "Adopt takes a detached object; this one is null or "
                   "already in a scene (use SetParent to move it)"))
        return nullptr;
    if (!LG_ASSERT(
            parent == nullptr || parent->world == this,
            "Adopt under a parent of another scene (or a detached one); adopt under an object of this world"))
        return nullptr;
    GameObject* raw = root.get();
    if (parent != nullptr) {
        parent->AddChildOwned(std::move(root));
    } else {
        tree.AttachRoot(std::move(root));
        raw->RefreshActiveInHierarchy(true);
    }
    dispatcher.Adopt(raw);
    return raw;
}

void World::Destroy(Object* target) {
    dispatcher.Destroy(target);
}

void World::DestroyImmediate(Object* target) {
    dispatcher.DestroyImmediate(target);
}

void World::Recycle(GameObject* root, RecycleSink* sink) {
    dispatcher.Recycle(root, sink);
}

void World::MarkSurvivor(GameObject* root) {
    root->surviveLoad = true;
}

// ------------------------------------------------------------------ application

void World::SetApplicationPaused(bool value) {
    paused = value;
    dispatcher.BroadcastPause(value);
}

void World::SetApplicationFocus(bool value) {
    focused = value;
    dispatcher.BroadcastFocus(value);
}

void Destroy(Object* target) {
    World* w = World::Current();
    if (!LG_ASSERT(w != nullptr, "Destroy was called with no world; objects are destroyed by the world they "
                                 "live in, so call it while that world exists"))
        return;
    w->Destroy(target);
}

void DestroyImmediate(Object* target) {
    World* w = World::Current();
    if (!LG_ASSERT(w != nullptr,
                   "DestroyImmediate was called with no world; call it while the object's world "
                   "exists"))
        return;
    w->DestroyImmediate(target);
}

} // namespace platform
