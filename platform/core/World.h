#pragma once
// The running scene: the one object a scene has. It owns the scene tree (roots, tags, finds,
// scene loading), the lifecycle dispatcher (the frame and its order), the routine scheduler and
// the delayed-call scheduler, and forwards to them. There is one current world at a time (the
// game's, or a test's).

#include "platform/core/Component.h"
#include "platform/core/DelayedCallScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/LifecycleDispatcher.h"
#include "platform/core/RecycleSink.h"
#include "platform/core/Result.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneTree.h"
#include "platform/core/Time.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current; }

    // --- frame loop ---
    // Advances one frame of dt real seconds (scaled by the time scale for game time).
    void Step(float dt);
    // Steps ceil(seconds / dt) frames of dt (at least one, at most MAX_STEP_FRAMES).
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
    // Runs now, between frames, the Starts the next frame would begin with. Start-up calls it
    // once after loading the first scene, so that what those Starts build (the level's map) is
    // there for the first picture instead of appearing a frame after it.
    void RunPendingStarts();
    TimeState& GetTime() { return time; }
    const TimeState& GetTime() const { return time; }

    // A callback run every frame at the given phase, until removed.
    using SystemToken = LifecycleDispatcher::SystemToken;
    SystemToken AddSystem(FramePhase phase, std::function<void()> run) {
        return dispatcher.AddSystem(phase, std::move(run));
    }
    void RemoveSystem(SystemToken token) { dispatcher.RemoveSystem(token); }

    // --- objects ---
    // Takes a detached tree into the scene as a root (or under parent) and runs Awake/OnEnable
    // for every component in creation order.
    GameObject* Adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
    void Destroy(Object* target);          // at the end of the frame
    void DestroyImmediate(Object* target); // at once
    // Destroy, except that the torn-down tree is handed to sink instead of freed (see
    // RecycleSink), so adopting it again runs Awake, OnEnable and Start as for a new object.
    // It goes in the destroy queue's order; with a parent torn down first it goes with the
    // parent. Null sink: Destroy.
    void Recycle(GameObject* root, RecycleSink* sink);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return tree.Roots(); }
    GameObject* FindByInstanceId(std::int64_t id) const { return tree.FindByInstanceId(id); }
    // Active objects; "/A/B" from a root, "A/B" from any A. The earliest created match wins.
    GameObject* Find(std::string_view nameOrPath) const { return tree.Find(nameOrPath); }
    std::vector<GameObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const {
        return tree.FindAllWithTag(tag, includeInactive);
    }
    GameObject* FindFirstWithTag(std::string_view tag) const { return tree.FindFirstWithTag(tag); }
    // The tag index itself, in creation order, inactive objects included: for per-frame searches
    // that must not build a list. Valid until the next tag change, creation or destroy.
    const std::vector<GameObject*>& TaggedObjects(std::string_view tag) const {
        return tree.TaggedObjects(tag);
    }
    // Changes whenever an object joins or leaves a tag, is (de)activated or is marked for destroy:
    // a cache built from TaggedObjects stays valid while this and the frame count are unchanged.
    std::uint64_t TagVersion() const { return tree.TagVersion(); }
    // First live component of the type (or derived), in creation order.
    Component* FindObjectOfType(const rttr::type& type, bool includeInactive = false) const {
        return dispatcher.FindObjectOfType(type, includeInactive);
    }
    std::vector<Component*> FindObjectsOfType(const rttr::type& type, bool includeInactive = false) const {
        return dispatcher.FindObjectsOfType(type, includeInactive);
    }
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        return static_cast<T*>(FindObjectOfType(rttr::type::get<T>(), includeInactive));
    }
    std::size_t ObjectCount() const { return tree.ObjectCount(); }

    // --- application ---
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    bool IsApplicationPaused() const { return paused; }
    bool IsApplicationFocused() const { return focused; }
    glm::vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(glm::vec2 size) { screenSize = size; }

    // --- scenes ---
    // Scenes are loaded by a loader the content layer installs; by index through the list of
    // scene names. A load requested during a frame happens at the end of it: every object not
    // marked to survive is destroyed, then the new scene is built. A scene that fails to build
    // is reported and the current one stays.
    using SceneBuilder = SceneTree::SceneBuilder;
    void SetSceneBuilder(SceneBuilder builder, std::vector<std::string> sceneNames) {
        tree.SetSceneBuilder(std::move(builder), std::move(sceneNames));
    }
    // Deferred when called during a frame.
    Status LoadScene(const std::string& name) { return tree.LoadScene(name, dispatcher.InFrame()); }
    Status LoadScene(std::size_t index) { return tree.LoadScene(index, dispatcher.InFrame()); }
    Status LoadSceneNow(const std::string& name) { return tree.LoadSceneNow(name); } // start-up, tests
    const std::string& ActiveSceneName() const { return tree.ActiveSceneName(); }
    const std::vector<std::string>& SceneNames() const { return tree.SceneNames(); }

    // --- used by GameObject, Component and routines ---
    void OnTagChanged(GameObject* object, const std::string& oldTag) { tree.OnTagChanged(object, oldTag); }
    void OnActiveChanged(GameObject* object) { dispatcher.OnActiveChanged(object); }
    void OnComponentAdded(Component* component) { dispatcher.OnComponentAdded(component); }
    void SetComponentEnabled(Component* component, bool) { dispatcher.DeliverEnableState(component); }
    void AttachAsRoot(std::unique_ptr<GameObject> root) { tree.AttachRoot(std::move(root)); }
    std::unique_ptr<GameObject> DetachRoot(GameObject* root) { return tree.DetachRoot(root); }
    void MarkSurvivor(GameObject* root);

    RoutineHandle StartRoutine(Component* owner, Routine routine, std::uint64_t parentId = 0) {
        return routines.Start(owner, std::move(routine), parentId);
    }
    void StopRoutine(std::uint64_t id) { routines.Stop(id); }
    void StopAllRoutines(Component* owner) { routines.StopAll(owner); }
    bool IsRoutineRunning(std::uint64_t id) const { return routines.IsRunning(id); }

    InvokeHandle AddInvoke(Component* owner, std::function<void()> call, std::string name, float delay,
                           float rate) {
        return calls.Add(owner, std::move(call), std::move(name), delay, rate);
    }
    void CancelInvokes(Component* owner, const std::string* name) { calls.CancelAll(owner, name); }
    void CancelInvoke(InvokeHandle handle) { calls.Cancel(handle); }
    bool IsInvoking(const Component* owner, const std::string* name) const {
        return calls.IsInvoking(owner, name);
    }

    // The parts, for the engine code that works on one concern.
    SceneTree& Tree() { return tree; }
    LifecycleDispatcher& Dispatcher() { return dispatcher; }
    RoutineScheduler& Routines() { return routines; }
    DelayedCallScheduler& DelayedCalls() { return calls; }

    // StepSeconds never runs more frames than this in one call.
    static constexpr std::uint64_t MAX_STEP_FRAMES = 1'000'000;

private:
    static inline World* current = nullptr;

    TimeState time;
    bool paused = false;
    bool focused = true;
    glm::vec2 screenSize{1080.0f, 1920.0f};

    // Declared in dependency order: each part may use the ones above it.
    SceneTree tree;
    RoutineScheduler routines;
    DelayedCallScheduler calls;
    LifecycleDispatcher dispatcher;
};

// Shorthands on the current world.
void Destroy(Object* target);
void DestroyImmediate(Object* target);

} // namespace platform
