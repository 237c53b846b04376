#include "platform/core/World.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

namespace platform {

World::World() {
    assert(current == nullptr && "only one world may exist at a time");
    current = this;
    routines.reserve(256);
    invokes.reserve(64);
}

World::~World() {
    // Tear the scene down with the usual callbacks, newest roots last.
    while (!roots.empty())
        DestroyTree(roots.front().get());
    for (RoutineEntry& r : routines)
        if (r.handle) r.handle.destroy();
    current = nullptr;
}

// ------------------------------------------------------------------ frame loop

void World::Step(float dt) {
    if (dt < 0) dt = 0;
    inFrame = true;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += dt;
    ++time.frameCount;

    RunSystems(FramePhase::INPUT);
    RunStarts();
    RunUpdates();
    RunRoutines();
    RunInvokes();
    RunLateUpdates();
    RunSystems(FramePhase::TRIGGERS);
    RunDestroys();
    CompactFrameList();
    CompactRoutines();
    if (invokesDirty) {
        std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
        invokesDirty = false;
    }
    inFrame = false;
    RunPendingSceneLoad();
}

void World::StepSeconds(float seconds, float dt) {
    if (dt <= 0) dt = 1.0f / 60.0f;
    double target = time.unscaledTime + seconds;
    do {
        Step(dt);
    } while (time.unscaledTime + dt * 0.5 < target);
}

void World::RunPendingStarts() {
    if (inFrame) return; // inside a frame the Starts run in their own phase anyway
    // As if inside a frame, so that scene loads and system removals asked for here wait as
    // they would in the frame's Start phase.
    inFrame = true;
    RunStarts();
    inFrame = false;
    RunPendingSceneLoad();
}

World::SystemToken World::AddSystem(FramePhase phase, std::function<void()> run) {
    SystemToken token = nextSystemToken++;
    systems.push_back(SystemEntry{token, phase, std::move(run), false});
    return token;
}

void World::RemoveSystem(SystemToken token) {
    for (SystemEntry& s : systems)
        if (s.token == token) s.removed = true;
    if (!inFrame) std::erase_if(systems, [](const SystemEntry& s) { return s.removed; });
}

void World::RunSystems(FramePhase phase) {
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (!systems[i].removed && systems[i].phase == phase) systems[i].run();
}

void World::RunStarts() {
    // Starts may create components; those are started in the same pass, so every component that
    // exists when the updates begin has had its Start.
    while (!pendingStarts.empty()) {
        startScratch.swap(pendingStarts);
        pendingStarts.clear();
        // Destroyed ones read as null and sort first.
        std::sort(startScratch.begin(), startScratch.end(),
                  [](const Ref<Component>& a, const Ref<Component>& b) {
                      const Component* x = a.Get();
                      const Component* y = b.Get();
                      return (x ? x->creationOrder : 0) < (y ? y->creationOrder : 0);
                  });
        for (std::size_t i = 0; i < startScratch.size(); ++i) {
            Component* c = startScratch[i].Get();
            if (c == nullptr || c->destroyed) continue;
            c->startQueued = false;
            if (c->started || !c->IsActiveAndEnabled()) continue;
            c->started = true;
            c->Start();
        }
        startScratch.clear();
    }
}

void World::RunUpdates() {
    const std::size_t n = updateList.Size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList[i];
        if (c != nullptr && c->started && c->enabledState) c->Update();
    }
}

void World::RunLateUpdates() {
    const std::size_t n = lateList.Size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = lateList[i];
        if (c != nullptr && c->started && c->enabledState) c->LateUpdate();
    }
}

void World::CompactFrameList() {
    frameList.Compact();
    updateList.Compact();
    lateList.Compact();
}

void World::ComponentList::Add(Component* c) {
    c->*index = items.size();
    items.push_back(c);
}

void World::ComponentList::Remove(Component* c) {
    std::size_t& at = c->*index;
    if (at != SIZE_MAX && at < items.size() && items[at] == c) {
        items[at] = nullptr;
        dirty = true;
    }
    at = SIZE_MAX;
}

void World::ComponentList::Compact() {
    if (!dirty) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Component* c = items[i];
        if (c == nullptr) continue;
        c->*index = out;
        items[out++] = c;
    }
    items.resize(out);
    dirty = false;
}

void World::ListComponent(Component* c) {
    if (!c->wantsFrameCalls) return;
    frameList.Add(c);
    if (c->usesUpdate) updateList.Add(c);
    if (c->usesLateUpdate) lateList.Add(c);
}

// ------------------------------------------------------------------ objects

GameObject* World::Adopt(std::unique_ptr<GameObject> root, GameObject* parent) {
    GameObject* raw = root.get();
    if (parent != nullptr) {
        assert(parent->world == this);
        parent->AddChildOwned(std::move(root));
    } else {
        AttachAsRoot(std::move(root));
        raw->RefreshActiveInHierarchy(true);
    }
    RegisterTree(raw, this);
    AwakenTree(raw);
    return raw;
}

void World::AttachAsRoot(std::unique_ptr<GameObject> root) {
    root->parent = nullptr;
    roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> World::DetachRoot(GameObject* root) {
    auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& r) { return r.get() == root; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots.erase(it);
    return out;
}

void World::MarkSurvivor(GameObject* root) {
    root->surviveLoad = true;
}

void World::RegisterTree(GameObject* object, World* owner) {
    ++tagVersion;
    object->world = owner;
    object->creationOrder = nextCreationOrder++;
    objectsById[object->GetInstanceId()] = object;
    tagIndex[object->tag].push_back(object);
    for (auto& c : object->components) {
        c->creationOrder = nextCreationOrder++;
        ListComponent(c.get());
    }
    for (auto& child : object->children)
        RegisterTree(child.get(), owner);
}

void World::AwakenTree(GameObject* object) {
    if (!object->activeInHierarchy || object->tearingDown) return;
    // Index loops: Awake and OnEnable may add components or children.
    for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        if (c->awakened || c->destroyed) continue;
        c->awakened = true;
        c->Awake();
        if (!object->activeInHierarchy) return; // Awake deactivated its own object
        DeliverEnableState(c);
    }
    for (std::size_t i = 0; i < object->children.size(); ++i)
        AwakenTree(object->children[i].get());
}

void World::DeliverEnableState(Component* c) {
    bool want =
        c->enabled && c->awakened && !c->destroyed && c->gameObject->activeInHierarchy && c->wantsFrameCalls;
    if (want == c->enabledState) return;
    c->enabledState = want;
    if (want) {
        c->OnEnable();
        if (!c->started && !c->startQueued) {
            c->startQueued = true;
            pendingStarts.push_back(c);
        }
    } else {
        c->OnDisable();
    }
}

void World::OnComponentAdded(Component* c) {
    c->creationOrder = nextCreationOrder++;
    ListComponent(c);
    GameObject* o = c->gameObject;
    if (o->activeInHierarchy && !o->tearingDown) {
        c->awakened = true;
        c->Awake();
        DeliverEnableState(c);
    }
}

void World::SetComponentEnabled(Component* c, bool) {
    DeliverEnableState(c);
}

void World::OnActiveChanged(GameObject* object) {
    ++tagVersion;
    bool active = object->activeInHierarchy;
    for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        if (active && !c->awakened && !c->destroyed) {
            c->awakened = true;
            c->Awake();
        }
        DeliverEnableState(c);
        // Deactivating an object ends the routines of its components.
        if (!active && c->routineCount > 0) StopAllRoutines(c);
    }
    for (std::size_t i = 0; i < object->children.size(); ++i) {
        GameObject* child = object->children[i].get();
        if (child->activeSelf) OnActiveChanged(child);
    }
}

void World::OnTagChanged(GameObject* object, const std::string& oldTag) {
    ++tagVersion;
    auto& oldList = tagIndex[oldTag];
    std::erase(oldList, object);
    auto& list = tagIndex[object->tag];
    auto at =
        std::lower_bound(list.begin(), list.end(), object, [](const GameObject* a, const GameObject* b) {
            return a->creationOrder < b->creationOrder;
        });
    list.insert(at, object);
}

void World::Destroy(Object* target) {
    ++tagVersion;
    if (target == nullptr || target->destroying) return;
    target->destroying = true;
    pendingDestroys.push_back(target);
}

void World::DestroyImmediate(Object* target) {
    if (target == nullptr || target->tearingDown) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyTree(object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("the transform of {0} cannot be destroyed; destroy the object instead",
                       component->gameObject->Path());
            return;
        }
        GameObject* owner = component->gameObject;
        DestroyComponentNow(component);
        auto it = std::find_if(owner->components.begin(), owner->components.end(),
                               [component](const auto& c) { return c.get() == component; });
        if (it != owner->components.end()) owner->components.erase(it);
    }
}

void World::RunDestroys() {
    // OnDestroy may queue more destroys; they happen in this frame too. Queued objects may die
    // before their turn (with a parent queued earlier), which their handles tell.
    while (!pendingDestroys.empty()) {
        destroyScratch.swap(pendingDestroys);
        pendingDestroys.clear();
        for (std::size_t i = 0; i < destroyScratch.size(); ++i)
            if (Object* o = destroyScratch[i].Get()) DestroyImmediate(o);
        destroyScratch.clear();
    }
}

void World::DestroyComponentNow(Component* c) {
    if (c->tearingDown) return;
    c->tearingDown = true;
    if (c->awakened && !c->destroyed) {
        if (c->enabledState) {
            c->enabledState = false;
            c->OnDisable();
        }
        c->destroyed = true;
        c->OnDestroy();
    }
    c->destroyed = true;
    if (c->routineCount > 0) StopAllRoutines(c);
    if (c->invokeCount > 0) CancelInvokes(c, nullptr);
    frameList.Remove(c);
    updateList.Remove(c);
    lateList.Remove(c);
}

void World::DestroyTree(GameObject* object) {
    if (object->tearingDown) return;
    object->tearingDown = true;
    // Callbacks first, parent before children, while the whole subtree is still intact.
    for (std::size_t i = 0; i < object->components.size(); ++i)
        DestroyComponentNow(object->components[i].get());
    for (std::size_t i = 0; i < object->children.size(); ++i)
        DestroyTree(object->children[i].get());
    UnregisterObject(object);
    // Unlink and free, unless an ancestor's teardown frees it along with itself.
    if (object->parent != nullptr) {
        if (!object->parent->tearingDown) {
            auto& list = object->parent->children;
            auto it =
                std::find_if(list.begin(), list.end(), [object](const auto& c) { return c.get() == object; });
            if (it != list.end()) list.erase(it);
        }
    } else {
        auto it =
            std::find_if(roots.begin(), roots.end(), [object](const auto& r) { return r.get() == object; });
        if (it != roots.end()) roots.erase(it);
    }
}

void World::UnregisterObject(GameObject* object) {
    ++tagVersion;
    objectsById.erase(object->GetInstanceId());
    auto it = tagIndex.find(object->tag);
    if (it != tagIndex.end()) std::erase(it->second, object);
    object->world = nullptr;
}

GameObject* World::FindByInstanceId(std::int64_t id) const {
    auto it = objectsById.find(id);
    return it != objectsById.end() ? it->second : nullptr;
}

namespace {
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (const auto& o : list) {
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        if (o->GetName() == name) return o.get();
        if (GameObject* found = FindByName(o->Children(), name)) return found;
    }
    return nullptr;
}
} // namespace

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) return FindByName(roots, nameOrPath);
    std::string_view path = nameOrPath;
    bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // A path without a leading "/" may start at any object of that name.
    std::vector<GameObject*> starts;
    for (const auto& r : roots)
        if (r->GetName() == first) starts.push_back(r.get());
    for (GameObject* s : starts) {
        GameObject* found = s->FindChild(rest);
        if (found != nullptr && found->ActiveInHierarchy()) return found;
    }
    if (!fromRoot) {
        for (const auto& [id, o] : objectsById) {
            (void)id;
            if (o->GetName() != first || o->GetParent() == nullptr) continue;
            GameObject* found = o->FindChild(rest);
            if (found != nullptr && found->ActiveInHierarchy()) return found;
        }
    }
    return nullptr;
}

const std::vector<GameObject*>& World::TaggedObjects(std::string_view tag) const {
    static const std::vector<GameObject*> none;
    auto it = tagIndex.find(std::string(tag));
    return it != tagIndex.end() ? it->second : none;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> out;
    auto it = tagIndex.find(std::string(tag));
    if (it == tagIndex.end()) return out;
    for (GameObject* o : it->second)
        if ((includeInactive || o->activeInHierarchy) && !o->tearingDown) out.push_back(o);
    return out;
}

GameObject* World::FindFirstWithTag(std::string_view tag) const {
    auto it = tagIndex.find(std::string(tag));
    if (it == tagIndex.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy && !o->tearingDown) return o;
    return nullptr;
}

Component* World::FindObjectOfType(const rttr::type& type, bool includeInactive) const {
    for (Component* c : frameList.Items()) {
        if (c == nullptr || c->destroyed) continue;
        if (!includeInactive && !c->gameObject->activeInHierarchy) continue;
        if (rttr::type::get(*c).is_derived_from(type)) return c;
    }
    return nullptr;
}

std::vector<Component*> World::FindObjectsOfType(const rttr::type& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (Component* c : frameList.Items()) {
        if (c == nullptr || c->destroyed) continue;
        if (!includeInactive && !c->gameObject->activeInHierarchy) continue;
        if (rttr::type::get(*c).is_derived_from(type)) out.push_back(c);
    }
    return out;
}

// ------------------------------------------------------------------ application

void World::SetApplicationPaused(bool value) {
    paused = value;
    const std::size_t n = frameList.Size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = frameList[i]; c != nullptr && c->awakened && !c->destroyed)
            c->OnApplicationPause(value);
}

void World::SetApplicationFocus(bool value) {
    focused = value;
    const std::size_t n = frameList.Size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = frameList[i]; c != nullptr && c->awakened && !c->destroyed)
            c->OnApplicationFocus(value);
}

// ------------------------------------------------------------------ scenes

void World::SetSceneBuilder(SceneBuilder builder, std::vector<std::string> names) {
    sceneBuilder = std::move(builder);
    sceneNames = std::move(names);
}

Status World::LoadScene(const std::string& name) {
    if (!sceneBuilder) return MakeError("no scene loader is installed");
    if (std::find(sceneNames.begin(), sceneNames.end(), name) == sceneNames.end())
        return MakeError("unknown scene \"" + name + "\"");
    if (inFrame) {
        pendingScene = name;
        return {};
    }
    return LoadSceneNow(name);
}

Status World::LoadScene(std::size_t index) {
    if (index >= sceneNames.size())
        return MakeError("scene index " + std::to_string(index) + " is out of range (" +
                         std::to_string(sceneNames.size()) + " scenes)");
    return LoadScene(sceneNames[index]);
}

Status World::LoadSceneNow(const std::string& name) {
    if (!sceneBuilder) return MakeError("no scene loader is installed");
    auto built = sceneBuilder(name);
    if (!built.Ok()) {
        Log::Error("scene \"{0}\" was not loaded: {1}", name, built.ErrorText());
        return MakeError(built.ErrorText());
    }
    // Copy the list first: destroying a root edits it.
    std::vector<GameObject*> old;
    for (auto& r : roots)
        if (!r->surviveLoad) old.push_back(r.get());
    for (GameObject* o : old)
        DestroyTree(o);
    activeScene = name;
    for (auto& root : built.Value())
        Adopt(std::move(root));
    return {};
}

void World::RunPendingSceneLoad() {
    if (pendingScene.empty()) return;
    std::string name = std::move(pendingScene);
    pendingScene.clear();
    (void)LoadSceneNow(name);
}

// ------------------------------------------------------------------ routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine, std::uint64_t parentId) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner == nullptr || owner->destroyed || !owner->gameObject->activeInHierarchy) {
        Log::Warning("routine not started: {0} is inactive or destroyed",
                     owner != nullptr ? owner->gameObject->Path() : std::string("(no owner)"));
        h.destroy();
        return {};
    }
    std::uint64_t id = nextRoutineId++;
    h.promise().id = id;
    h.promise().owner = owner;
    routines.push_back(RoutineEntry{id, parentId, h, owner, false, false});
    ++owner->routineCount;
    Resume(routines.size() - 1);
    return RoutineHandle(id);
}

void World::Resume(std::size_t index) {
    Routine::Handle h = routines[index].handle;
    routines[index].running = true;
    h.resume();
    // The vector may have grown while the routine ran; only indexes stay valid.
    RoutineEntry& e = routines[index];
    e.running = false;
    if (h.done() && !e.finished) {
        e.finished = true;
        --e.owner->routineCount;
        routinesDirty = true;
    }
    if (e.finished && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

std::size_t World::FindRoutine(std::uint64_t id) const {
    auto it = std::lower_bound(routines.begin(), routines.end(), id,
                               [](const RoutineEntry& e, std::uint64_t v) { return e.id < v; });
    return it != routines.end() && it->id == id ? static_cast<std::size_t>(it - routines.begin()) : SIZE_MAX;
}

bool World::IsRoutineRunning(std::uint64_t id) const {
    std::size_t i = FindRoutine(id);
    return i != SIZE_MAX && !routines[i].finished;
}

void World::StopRoutine(std::uint64_t id) {
    std::size_t i = FindRoutine(id);
    if (i == SIZE_MAX || routines[i].finished) return;
    RoutineEntry& e = routines[i];
    e.finished = true;
    --e.owner->routineCount;
    routinesDirty = true;
    // A running routine (one that stops itself) is freed once it suspends.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    // Nested routines end with the routine that waits for them.
    for (std::size_t j = 0; j < routines.size(); ++j)
        if (routines[j].parentId == id && !routines[j].finished) StopRoutine(routines[j].id);
}

void World::StopAllRoutines(Component* owner) {
    for (std::size_t i = 0; i < routines.size() && owner->routineCount > 0; ++i)
        if (routines[i].owner == owner && !routines[i].finished) StopRoutine(routines[i].id);
}

void World::RunRoutines() {
    const std::size_t n = routines.size();
    const std::uint64_t frame = time.frameCount;
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines[i];
        if (e.finished || e.running) continue;
        Routine::promise_type& p = e.handle.promise();
        bool due = false;
        switch (p.wait) {
        case RoutineWait::NONE:
        case RoutineWait::NEXT_FRAME:
            due = frame > p.suspendedFrame;
            break;
        case RoutineWait::GAME_TIME:
            due = frame > p.suspendedFrame && time.time >= p.resumeAt;
            break;
        case RoutineWait::REAL_TIME:
            due = frame > p.suspendedFrame && time.unscaledTime >= p.resumeAt;
            break;
        case RoutineWait::UNTIL:
            due = frame > p.suspendedFrame && (!p.until || p.until());
            break;
        case RoutineWait::CHILD:
            due = !IsRoutineRunning(p.childId);
            break;
        }
        if (due && !routines[i].finished) Resume(i);
    }
}

void World::CompactRoutines() {
    if (!routinesDirty) return;
    std::erase_if(routines, [](const RoutineEntry& e) { return e.finished && !e.running; });
    routinesDirty = false;
}

// ------------------------------------------------------------------ delayed calls

InvokeHandle World::AddInvoke(Component* owner, std::function<void()> call, std::string name, float delay,
                              float rate) {
    InvokeHandle id = nextInvokeId++;
    invokes.push_back(InvokeEntry{id, owner, std::move(call), std::move(name),
                                  time.time + std::max(0.0f, delay), rate, false});
    ++owner->invokeCount;
    return id;
}

void World::CancelInvokes(Component* owner, const std::string* name) {
    for (InvokeEntry& e : invokes)
        if (!e.cancelled && e.owner == owner && (name == nullptr || e.name == *name)) {
            e.cancelled = true;
            --owner->invokeCount;
            invokesDirty = true;
        }
}

void World::CancelInvoke(InvokeHandle handle) {
    for (InvokeEntry& e : invokes)
        if (e.id == handle && !e.cancelled) {
            e.cancelled = true;
            --e.owner->invokeCount;
            invokesDirty = true;
        }
}

bool World::IsInvoking(const Component* owner, const std::string* name) const {
    for (const InvokeEntry& e : invokes)
        if (!e.cancelled && e.owner == owner && (name == nullptr || e.name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    const std::size_t n = invokes.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Calls are bounded so a zero interval cannot spin; a repeating call catches up on
        // intervals a long frame skipped.
        for (int guard = 0; guard < 1000; ++guard) {
            InvokeEntry& e = invokes[i];
            if (e.cancelled || time.time < e.nextTime) break;
            Component* owner = e.owner;
            bool once = e.rate < 0;
            if (once) {
                e.cancelled = true;
                --owner->invokeCount;
                invokesDirty = true;
            } else {
                e.nextTime += e.rate > 0 ? e.rate : 0.0;
            }
            // Take the call out while it runs: it may add delayed calls and move the vector.
            std::function<void()> call = std::move(e.call);
            std::string name = e.name;
            if (call) {
                call();
            } else {
                rttr::method m = rttr::type::get(*owner).get_method(name);
                if (m.is_valid())
                    m.invoke(rttr::instance(owner));
                else
                    Log::Warning("delayed call: {0} has no method \"{1}\"", owner->TypeName(), name);
            }
            InvokeEntry& after = invokes[i];
            if (!once) after.call = std::move(call);
            if (once || after.rate <= 0) break;
        }
    }
}

void Destroy(Object* target) {
    if (World* w = World::Current()) w->Destroy(target);
}

void DestroyImmediate(Object* target) {
    if (World* w = World::Current()) w->DestroyImmediate(target);
}

} // namespace platform
