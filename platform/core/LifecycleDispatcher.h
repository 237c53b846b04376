#pragma once
// Delivers the lifecycle of a world's components and runs its frame in the engine's order:
// input systems → pending Starts → Updates → routines → delayed calls → LateUpdates → trigger
// systems → deferred destroys. A component is listed only for the phases its class overrides,
// so a frame makes no empty virtual calls.

#include "platform/core/ComponentList.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <rttr/type>
#include <vector>

namespace platform {

class Component;
class DelayedCallScheduler;
class GameObject;
class Object;
class RecycleSink;
class RoutineScheduler;
class SceneTree;
struct TimeState;

// Phases systems (input, physics triggers, tween drivers) hook into the frame.
enum class FramePhase { INPUT, TRIGGERS };

class LifecycleDispatcher {
public:
    LifecycleDispatcher(TimeState& time, SceneTree& tree, RoutineScheduler& routines,
                        DelayedCallScheduler& calls);

    void RunFrame(float dt);
    // The Starts the next frame would begin with, run between frames (as if inside one, so scene
    // loads and system removals they ask for wait as they would in the frame's Start phase).
    void RunPendingStarts();
    bool InFrame() const { return inFrame; }

    using SystemToken = std::uint64_t;
    SystemToken AddSystem(FramePhase phase, std::function<void()> run);
    void RemoveSystem(SystemToken token);

    // A tree that just joined the scene: lists it, then Awake/OnEnable in creation order.
    void Adopt(GameObject* root);
    void OnComponentAdded(Component* component);
    void DeliverEnableState(Component* component);
    void OnActiveChanged(GameObject* object);

    void Destroy(Object* target);
    void DestroyImmediate(Object* target);
    void DestroyTree(GameObject* object);
    // Destroy, with the torn-down tree handed to sink instead of freed (World::Recycle).
    void Recycle(GameObject* root, RecycleSink* sink);

    Component* FindObjectOfType(const rttr::type& type, bool includeInactive) const;
    std::vector<Component*> FindObjectsOfType(const rttr::type& type, bool includeInactive) const;
    // How many components the frame calls in each phase (for tests and the console).
    std::size_t UpdateCount() const { return Listed(updateList); }
    std::size_t LateUpdateCount() const { return Listed(lateList); }
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);

private:
    // The teardown of DestroyTree without freeing: detached from its parent and handed to sink.
    void RecycleTree(GameObject* root, RecycleSink* sink);
    void TearDownTree(GameObject* object);
    static void ResetForReuse(GameObject* object);

    struct SystemEntry {
        SystemToken token;
        FramePhase phase;
        std::function<void()> run;
        bool removed;
    };

    static std::size_t Listed(const ComponentList& list);
    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestroys();
    void RegisterTree(GameObject* object);
    void AwakenTree(GameObject* object);
    void ListComponent(Component* component);
    void DestroyComponentNow(Component* component);

    TimeState& time;
    SceneTree& tree;
    RoutineScheduler& routines;
    DelayedCallScheduler& calls;
    bool inFrame = false;

    ComponentList frameList; // every component that gets callbacks
    ComponentList updateList;
    ComponentList lateList;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Component>> startScratch;

    std::vector<SystemEntry> systems;
    SystemToken nextSystemToken = 1;

    std::vector<Ref<Object>> pendingDestroys;
    std::vector<Ref<Object>> destroyScratch;
};

} // namespace platform
