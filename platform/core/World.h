#pragma once
// The running scene and its frame loop. Owns the root objects; keeps the frame list of
// components in creation order, the routines, the delayed calls, the tag index and the deferred
// destroys. There is one current world at a time (the game's, or a test's).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Result.h"
#include "platform/core/Time.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// Phases systems (input, physics triggers, tween drivers) hook into the frame.
enum class FramePhase { INPUT, TRIGGERS };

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
    // Steps frames of dt until `seconds` of real time have passed (at least one frame).
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
    // Runs now, between frames, the Starts the next frame would begin with. Start-up calls it
    // once after loading the first scene, so that what those Starts build (the level's map) is
    // there for the first picture instead of appearing a frame after it.
    void RunPendingStarts();
    TimeState& GetTime() { return time; }
    const TimeState& GetTime() const { return time; }

    // A callback run every frame at the given phase, until removed.
    using SystemToken = std::uint64_t;
    SystemToken AddSystem(FramePhase phase, std::function<void()> run);
    void RemoveSystem(SystemToken token);

    // --- objects ---
    // Takes a detached tree into the scene as a root (or under parent) and runs Awake/OnEnable
    // for every component in creation order.
    GameObject* Adopt(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
    void Destroy(Object* target);          // at the end of the frame
    void DestroyImmediate(Object* target); // at once
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    GameObject* FindByInstanceId(std::int64_t id) const;
    GameObject* Find(std::string_view nameOrPath) const; // active objects; "/A/B" from a root
    std::vector<GameObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
    GameObject* FindFirstWithTag(std::string_view tag) const;
    // The tag index itself, in creation order, inactive objects included: for per-frame searches
    // that must not build a list. Valid until the next tag change, creation or destroy.
    const std::vector<GameObject*>& TaggedObjects(std::string_view tag) const;
    // Changes whenever an object joins or leaves a tag, is (de)activated or is marked for destroy:
    // a cache built from TaggedObjects stays valid while this and the frame count are unchanged.
    std::uint64_t TagVersion() const { return tagVersion; }
    // First live component of the type (or derived), in creation order.
    Component* FindObjectOfType(const rttr::type& type, bool includeInactive = false) const;
    std::vector<Component*> FindObjectsOfType(const rttr::type& type, bool includeInactive = false) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
        return static_cast<T*>(FindObjectOfType(rttr::type::get<T>(), includeInactive));
    }
    std::size_t ObjectCount() const { return objectsById.size(); }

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
    using SceneBuilder =
        std::function<Result<std::vector<std::unique_ptr<GameObject>>>(const std::string& name)>;
    void SetSceneBuilder(SceneBuilder builder, std::vector<std::string> sceneNames);
    Status LoadScene(const std::string& name); // deferred when called during a frame
    Status LoadScene(std::size_t index);
    Status LoadSceneNow(const std::string& name); // at once (start-up, tests)
    const std::string& ActiveSceneName() const { return activeScene; }
    const std::vector<std::string>& SceneNames() const { return sceneNames; }

    // --- used by GameObject, Component and routines ---
    void OnTagChanged(GameObject* object, const std::string& oldTag);
    void OnActiveChanged(GameObject* object);
    void OnComponentAdded(Component* component);
    void SetComponentEnabled(Component* component, bool enabled);
    void AttachAsRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    void MarkSurvivor(GameObject* root);

    RoutineHandle StartRoutine(Component* owner, Routine routine, std::uint64_t parentId = 0);
    Routine::Handle StartChildRoutine(Routine::promise_type& parent, Routine::Handle child);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines(Component* owner);
    bool IsRoutineRunning(std::uint64_t id) const;

    InvokeHandle AddInvoke(Component* owner, std::function<void()> call, std::string name, float delay,
                           float rate);
    void CancelInvokes(Component* owner, const std::string* name);
    void CancelInvoke(InvokeHandle handle);
    bool IsInvoking(const Component* owner, const std::string* name) const;

private:
    struct RoutineEntry {
        std::uint64_t id;
        std::uint64_t parentId;
        Routine::Handle handle;
        Component* owner;
        bool finished;
        bool running;
    };
    struct InvokeEntry {
        InvokeHandle id;
        Component* owner;
        std::function<void()> call;
        std::string name;
        double nextTime;
        float rate; // < 0: once
        bool cancelled;
    };
    struct SystemEntry {
        SystemToken token;
        FramePhase phase;
        std::function<void()> run;
        bool removed;
    };

    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunInvokes();
    void RunLateUpdates();
    void RunDestroys();
    void RunPendingSceneLoad();
    void CompactFrameList();

    void RegisterTree(GameObject* object, World* owner);
    void AwakenTree(GameObject* object);
    void DeliverEnableState(Component* component);
    void DestroyTree(GameObject* object);
    void DestroyComponentNow(Component* component);
    void UnregisterObject(GameObject* object);
    void Resume(std::size_t index);
    std::size_t FindRoutine(std::uint64_t id) const;
    void CompactRoutines();

    static inline World* current = nullptr;

    TimeState time;
    bool inFrame = false;
    bool paused = false;
    bool focused = true;
    glm::vec2 screenSize{1080.0f, 1920.0f};
    std::uint64_t nextCreationOrder = 1;

    std::vector<std::unique_ptr<GameObject>> roots;
    std::unordered_map<std::int64_t, GameObject*> objectsById;
    std::unordered_map<std::string, std::vector<GameObject*>> tagIndex;
    std::uint64_t tagVersion = 0;

    // Components in creation order; a removed one leaves a null until the end of the frame.
    class ComponentList {
    public:
        explicit ComponentList(std::size_t Component::*index_) : index(index_) {}
        void Add(Component* c);
        void Remove(Component* c);
        void Compact();
        std::size_t Size() const { return items.size(); }
        Component* operator[](std::size_t i) const { return items[i]; }
        const std::vector<Component*>& Items() const { return items; }

    private:
        std::vector<Component*> items;
        std::size_t Component::*index;
        bool dirty = false;
    };
    void ListComponent(Component* c);

    ComponentList frameList{&Component::frameIndex}; // every component that gets callbacks
    ComponentList updateList{&Component::updateIndex};
    ComponentList lateList{&Component::lateIndex};
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Component>> startScratch;

    std::vector<RoutineEntry> routines; // by increasing id
    std::uint64_t nextRoutineId = 1;
    bool routinesDirty = false;
    std::vector<InvokeEntry> invokes;
    InvokeHandle nextInvokeId = 1;
    bool invokesDirty = false;

    std::vector<SystemEntry> systems;
    SystemToken nextSystemToken = 1;

    std::vector<Ref<Object>> pendingDestroys;
    std::vector<Ref<Object>> destroyScratch;

    SceneBuilder sceneBuilder;
    std::vector<std::string> sceneNames;
    std::string activeScene;
    std::string pendingScene;
};

// Shorthands on the current world.
void Destroy(Object* target);
void DestroyImmediate(Object* target);

} // namespace platform
