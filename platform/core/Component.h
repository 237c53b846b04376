#pragma once
// Behaviour attached to a GameObject.
//
// Lifecycle, per component, in this order (the one contract every game class relies on):
//   Awake      - once, when the component first exists in an active hierarchy: inside
//                Instantiate/AddComponent for an active object, else when the object is first
//                activated. Scene and template objects are built completely (all fields and
//                references set) before the first Awake runs.
//   OnEnable   - right after Awake, and each time the component becomes enabled and its object
//                active in the hierarchy again.
//   Start      - once, at the start of the first frame in which the component is enabled and
//                active, before any Update of that frame. Components created during a frame get
//                their Start at the start of the next frame.
//   Update     - every frame while enabled and active, after all pending Starts.
//   LateUpdate - every frame after all Updates, routines and delayed calls.
//   OnDisable  - when it stops being enabled-and-active (also just before OnDestroy).
//   OnDestroy  - when it is destroyed: at the end of the frame for Destroy, at once for
//                DestroyImmediate. Only components that were awakened get OnDisable/OnDestroy.
//   OnApplicationPause(bool), OnApplicationFocus(bool) - reach every awakened live component.
//   OnTriggerEnter(Collider&), OnTriggerExit(Collider&) - on every enabled component of both
//                objects when two colliders (one a trigger) start or stop overlapping; the
//                argument is the other object's collider.
//
// One frame: input → pending Starts → Updates → resumed routines and due delayed calls →
// LateUpdates → trigger enter/leave → deferred destroys → a pending scene load.
// Starts, Updates and LateUpdates run in creation order: scene order (depth first), then the
// order of components on an object.
//
// Every component class declares RTTR_ENABLE(Base) so that its dynamic type is known by name to
// content, the automation console and FindObjectOfType.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <functional>
#include <new>
#include <string>

namespace platform {

class Collider;
class GameObject;
class PhysicsScene;
class Transform;
class World;

using InvokeHandle = std::uint64_t;

class Component : public Object {
public:
    Component();
    ~Component() override;

    // Components come from the component pool (see ComponentPool.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) {
        ::operator delete(block, align);
    }

    GameObject* GetGameObject() const { return gameObject; }
    // The object's transform, kept beside the component: the frame reaches it without a detour
    // through the GameObject. Null while the component is not on an object.
    Transform* GetTransform() const { return transform; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    // Whether Start has run: managers read their saved values there.
    bool HasStarted() const { return started; }

    template <typename T> T* GetComponent() const;

    // Timed routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed and repeating calls owned by this component. The by-name forms call a registered
    // method of this component's class, looked up when the call falls due.
    InvokeHandle Invoke(std::function<void()> call, float delay);
    InvokeHandle InvokeRepeating(std::function<void()> call, float delay, float repeatRate);
    InvokeHandle Invoke(const std::string& methodName, float delay);
    InvokeHandle InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke(); // every delayed call of this component
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke(InvokeHandle handle);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& methodName) const;

    // The class name as registered with reflection ("Component" for unregistered classes).
    std::string TypeName() const;

    RTTR_ENABLE(Object)

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Components that never need frame calls (transforms) stay out of the frame list. Whether a
    // class gets Update and LateUpdate at all is read from its overrides when it joins a scene.
    // A bit beside the private flags below: together they take one byte.
    bool wantsFrameCalls : 1 = true;

private:
    friend class World;
    friend class GameObject;
    friend class PhysicsScene;
    friend class SceneTree;
    friend class LifecycleDispatcher;
    friend class RoutineScheduler;
    friend class DelayedCallScheduler;

    World* SchedulingWorld() const;
    InvokeHandle ScheduleCall(std::function<void()> call, std::string name, float delay, float rate);

    // Whether the dynamic class overrides Update / LateUpdate: read from its virtual table.
    bool OverridesUpdate() const;
    bool OverridesLateUpdate() const;

    // The fields the frame loop reads for every component come first, next to the vtable. The
    // flags are bits of one byte and the pointers follow, so a component and its class's own
    // fields take a cache line and a bit, not a line and a half: at 100,000 components the frame
    // waits on memory, and each byte here is read every frame.
    bool enabled : 1 = true;
    bool awakened : 1 = false;
    bool started : 1 = false;
    bool startQueued : 1 = false;
    bool enabledState : 1 = false; // last OnEnable/OnDisable delivered
    bool destroyed : 1 = false;    // OnDestroy delivered
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    std::uint32_t frameIndex = UINT32_MAX; // positions in the world's lists; frame order is creation order
    std::uint32_t updateIndex = UINT32_MAX;
    std::uint32_t lateIndex = UINT32_MAX;
    // Heads of this component's routines and delayed calls in their schedulers (slot numbers).
    std::uint32_t firstRoutine = UINT32_MAX;
    std::uint32_t firstInvoke = UINT32_MAX;
    bool HasRoutines() const { return firstRoutine != UINT32_MAX; }
    bool HasInvokes() const { return firstInvoke != UINT32_MAX; }
};

} // namespace platform

// GetComponent<T> needs GameObject; every user of Component gets both.
#include "platform/core/GameObject.h"
