/*
 * Takes components from awake through enable, start and frame calls to teardown, with flags on
 * each component recording how far it has come so that steps are not repeated. Adopt and
 * OnComponentAdded list components and wake those on active objects; DeliverEnableState then
 * queues the first Start for RunStarts. Destroy and Recycle only queue their target, and
 * RunDestroys passes it to DestroyImmediate near the end of the frame. Callbacks may add or remove
 * components at any point, so loops that make them go by index and the lists are compacted only
 * after the last phase.
 */
#include "platform/core/LifecycleDispatcher.h"

#include "platform/core/Assert.h"
#include "platform/core/DelayedCallScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RecycleSink.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneTree.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace platform {

// Each list is given its own index member of Component, so one component can be in all three with
// independent positions.
LifecycleDispatcher::LifecycleDispatcher(TimeState& time_, SceneTree& tree_, RoutineScheduler& routines_,
                                         DelayedCallScheduler& calls_)
    : time(time_), tree(tree_), routines(routines_), calls(calls_), frameList(&Component::frameIndex),
      updateList(&Component::updateIndex), lateList(&Component::lateIndex) {}

// ------------------------------------------------------------------ the frame

void LifecycleDispatcher::RunFrame(float dt) {
    // A negative step counts as zero, so unscaledTime cannot run backwards.
    if (dt < 0) dt = 0;
    inFrame = true;
    time.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, deltaTime is 0.01 while unscaledDeltaTime stays 0.02. The
    // clocks are advanced before any phase runs, so the whole frame sees the same time.
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += dt;
    ++time.frameCount;

    RunSystems(FramePhase::INPUT);
    RunStarts();
    RunUpdates();
    routines.Run();
    calls.Run();
    RunLateUpdates();
    RunSystems(FramePhase::TRIGGERS);
    RunDestroys();
    // Compacting moves entries, which would upset the indexes of a running loop, so it waits until
    // the phases and the destroys, which remove entries themselves, are over.
    frameList.Compact();
    updateList.Compact();
    lateList.Compact();
    routines.Compact();
    calls.Compact();
    inFrame = false;
}

void LifecycleDispatcher::RunPendingStarts() {
    // Inside a frame RunStarts may be walking startScratch already, and clearing inFrame here
    // would end the frame's protection early.
    if (inFrame) return;
    inFrame = true;
    RunStarts();
    inFrame = false;
}

LifecycleDispatcher::SystemToken LifecycleDispatcher::AddSystem(FramePhase phase, std::function<void()> run) {
    SystemToken token = nextSystemToken++;
    systems.push_back(SystemEntry{token, phase, std::move(run), false});
    return token;
}

void LifecycleDispatcher::RemoveSystem(SystemToken token) {
    for (SystemEntry& s : systems)
        if (s.token == token) s.removed = true;
    // During a frame RunSystems may be inside this very entry's function, so the entry is only
    // marked and skipped. It is then erased by the next RemoveSystem call made outside a frame.
    if (!inFrame) std::erase_if(systems, [](const SystemEntry& s) { return s.removed; });
}

void LifecycleDispatcher::RunSystems(FramePhase phase) {
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (!systems[i].removed && systems[i].phase == phase) systems[i].run();
}

void LifecycleDispatcher::RunStarts() {
    // Starts may create components; those are started in the same pass, so every component that
    // exists when the updates begin has had its Start.
    while (!pendingStarts.empty()) {
        // startScratch is empty here, so the swap gives Start an empty queue to push to while the
        // old one is walked. Both vectors keep their capacity for later frames.
        startScratch.swap(pendingStarts);
        pendingStarts.clear();
        // Creation order is the frame list's order (it is only compacted at the end of a frame,
        // which keeps the relative order). Destroyed ones read as null and sort first.
        std::sort(startScratch.begin(), startScratch.end(),
                  [](const Ref<Component>& a, const Ref<Component>& b) {
                      const Component* x = a.Get();
                      const Component* y = b.Get();
                      // Adding 1 keeps 0 free for null: a component at position 0 sorts as 1,
                      // after the dead ones. Widening to 64 bits first keeps the addition from
                      // wrapping a narrower index.
                      return (x ? std::uint64_t{x->frameIndex} + 1 : 0) <
                             (y ? std::uint64_t{y->frameIndex} + 1 : 0);
                  });
        for (std::size_t i = 0; i < startScratch.size(); ++i) {
            Component* c = startScratch[i].Get();
            if (c == nullptr || c->destroyed) continue;
            // Cleared before the active check: a component disabled since it was queued is dropped
            // here, and DeliverEnableState can queue it again when it is next enabled.
            c->startQueued = false;
            if (c->started || !c->IsActiveAndEnabled()) continue;
            // Set before the call, so a component that disables and enables itself inside Start is
            // not queued a second time.
            c->started = true;
            c->Start();
        }
        startScratch.clear();
    }
}

namespace {
// Components live wherever their objects were allocated, so a frame over thousands of them waits
// on memory, not on the calls. Fetching a few components ahead, and the transforms of the ones
// nearer (whose pointer has arrived by then), overlaps those waits.
constexpr std::size_t COMPONENT_AHEAD = 32;
constexpr std::size_t TRANSFORM_AHEAD = 16;

// At i = 20 of 100, component 52 is requested, and the transform of component 36, which was itself
// requested at i = 4. Near the end of the list the bounds checks drop first the component fetch,
// then the transform fetch.
inline void FetchAhead(const ComponentList& list, std::size_t i, std::size_t n) {
    if (i + COMPONENT_AHEAD < n) __builtin_prefetch(list[i + COMPONENT_AHEAD]);
    if (i + TRANSFORM_AHEAD < n)
        if (const Component* ahead = list[i + TRANSFORM_AHEAD])
            if (const Transform* t = ahead->GetTransform()) __builtin_prefetch(t);
}
} // namespace

// A component created by an Update has not had its Start, so the started check holds back its
// first Update until the next frame, after RunStarts. The size is read once, so additions do not
// lengthen the pass.
void LifecycleDispatcher::RunUpdates() {
    const std::size_t n = updateList.Size();
    for (std::size_t i = 0; i < n; ++i) {
        FetchAhead(updateList, i, n);
        Component* c = updateList[i];
        // enabledState is the state last delivered through OnEnable or OnDisable, so it also
        // covers an inactive object, which the component's own enabled flag does not.
        if (c != nullptr && c->started && c->enabledState) c->Update();
    }
}

void LifecycleDispatcher::RunLateUpdates() {
    const std::size_t n = lateList.Size();
    for (std::size_t i = 0; i < n; ++i) {
        FetchAhead(lateList, i, n);
        Component* c = lateList[i];
        if (c != nullptr && c->started && c->enabledState) c->LateUpdate();
    }
}

void LifecycleDispatcher::ListComponent(Component* c) {
    // Such a component is in no list, so the Find queries and the broadcasts pass over it.
    // DeliverEnableState also refuses it, which leaves it without OnEnable and Start, though it
    // still gets Awake and OnDestroy.
    if (!c->wantsFrameCalls) return;
    frameList.Add(c);
    if (c->OverridesUpdate()) updateList.Add(c);
    if (c->OverridesLateUpdate()) lateList.Add(c);
}

// ------------------------------------------------------------------ joining the scene

void LifecycleDispatcher::Adopt(GameObject* root) {
    // The whole tree is listed before the first Awake, so an Awake can already find components
    // further down the tree, and frameIndex is set before RunStarts sorts by it.
    RegisterTree(root);
    AwakenTree(root);
}

void LifecycleDispatcher::RegisterTree(GameObject* object) {
    tree.Register(object);
    for (auto& c : object->components)
        ListComponent(c.get());
    for (const auto& child : object->children)
        RegisterTree(child.get());
}

void LifecycleDispatcher::AwakenTree(GameObject* object) {
    // An inactive branch stays listed but not awakened; OnActiveChanged wakes it when it is
    // activated.
    if (!object->activeInHierarchy || object->tearingDown) return;
    // Index loops: Awake and OnEnable may add components or children.
    for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        // A component added by an earlier Awake in this loop may already have been awakened by
        // OnComponentAdded.
        if (c->awakened || c->destroyed) continue;
        c->awakened = true;
        c->Awake();
        if (!object->activeInHierarchy) return; // Awake deactivated its own object
        DeliverEnableState(c);
    }
    for (std::size_t i = 0; i < object->children.Size(); ++i)
        AwakenTree(object->children[i].get());
}

// Brings a component's delivered state in line with its flags. It may be called after any change,
// since nothing happens unless the result differs from the last delivery; OnEnable and OnDisable
// therefore alternate.
void LifecycleDispatcher::DeliverEnableState(Component* c) {
    bool want =
        c->enabled && c->awakened && !c->destroyed && c->gameObject->activeInHierarchy && c->wantsFrameCalls;
    if (want == c->enabledState) return;
    // Stored before the callback, so a change made inside OnEnable or OnDisable is compared with
    // the new state.
    c->enabledState = want;
    if (want) {
        c->OnEnable();
        // Only a component that has not started is queued, and only once: enabling, disabling and
        // enabling it again before the next frame leaves one entry.
        if (!c->started && !c->startQueued) {
            c->startQueued = true;
            pendingStarts.push_back(c);
        }
    } else {
        c->OnDisable();
    }
}

void LifecycleDispatcher::OnComponentAdded(Component* c) {
    ListComponent(c);
    GameObject* o = c->gameObject;
    // On an inactive object the component is only listed, and its Awake waits for OnActiveChanged.
    if (o->activeInHierarchy && !o->tearingDown) {
        c->awakened = true;
        c->Awake();
        DeliverEnableState(c);
    }
}

// Expects activeInHierarchy to be up to date already, for this object and for the children below
// it, because it reads the flag and does not compute it.
void LifecycleDispatcher::OnActiveChanged(GameObject* object) {
    tree.TouchTags();
    bool active = object->activeInHierarchy;
    for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component* c = object->components[i].get();
        if (active && !c->awakened && !c->destroyed) {
            c->awakened = true;
            c->Awake();
        }
        // On activation this follows the component's Awake; on deactivation OnDisable runs before
        // the routines are stopped, so routines it starts are ended too.
        DeliverEnableState(c);
        // Deactivating an object ends the routines of its components.
        if (!active && c->HasRoutines()) routines.StopAll(c);
    }
    for (std::size_t i = 0; i < object->children.Size(); ++i) {
        GameObject* child = object->children[i].get();
        // A child that is itself switched off was inactive before and remains so, and its branch
        // needs no callbacks.
        if (child->activeSelf) OnActiveChanged(child);
    }
}

// ------------------------------------------------------------------ leaving it

void LifecycleDispatcher::Destroy(Object* target) {
    tree.TouchTags();
    if (target == nullptr || target->destroying) return;
    // The mark makes a second Destroy do nothing. The target stays alive and keeps getting its
    // frame calls until RunDestroys, which for a call made between frames is at the end of the
    // next one.
    target->destroying = true;
    pendingDestroys.push_back(target);
}

void LifecycleDispatcher::DestroyImmediate(Object* target) {
    // Tests tearingDown and not destroying, because targets coming from the queue already have
    // destroying set.
    if (target == nullptr || target->tearingDown) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        // Recycling is decided here, so an object marked by Recycle goes to its sink even if
        // DestroyImmediate is called before its turn in the queue.
        if (RecycleSink* sink = object->recycleTo) {
            object->recycleTo = nullptr;
            RecycleTree(object, sink);
        } else {
            DestroyTree(object);
        }
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("the transform of {0} cannot be destroyed; destroy the object instead",
                       component->gameObject->Path());
            return;
        }
        GameObject* owner = component->gameObject;
        DestroyComponentNow(component);
        // Looked up only after the callbacks, which may have added or removed components of the
        // same owner and so shifted the positions.
        auto it = std::find_if(owner->components.begin(), owner->components.end(),
                               [component](const auto& c) { return c.get() == component; });
        if (it != owner->components.end()) owner->components.erase(it);
    }
}

void LifecycleDispatcher::RunDestroys() {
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

// Ends one component without removing it from its owner. OnDisable comes before OnDestroy and only
// if OnEnable was delivered; a component that never had its Awake gets neither. The guard stops a
// callback that destroys its own component from starting over.
void LifecycleDispatcher::DestroyComponentNow(Component* c) {
    if (c->tearingDown) return;
    c->tearingDown = true;
    if (c->awakened && !c->destroyed) {
        if (c->enabledState) {
            c->enabledState = false;
            c->OnDisable();
        }
        // Set before OnDestroy, so queries made from the callback no longer find the component and
        // DeliverEnableState cannot enable it again.
        c->destroyed = true;
        c->OnDestroy();
    }
    c->destroyed = true;
    // Done after the callbacks, so routines and delayed calls started by OnDisable or OnDestroy
    // are stopped as well.
    if (c->HasRoutines()) routines.StopAll(c);
    if (c->HasInvokes()) calls.CancelAll(c, nullptr);
    frameList.Remove(c);
    updateList.Remove(c);
    lateList.Remove(c);
}

void LifecycleDispatcher::DestroyTree(GameObject* object) {
    if (object->tearingDown) return;
    object->tearingDown = true;
    // Callbacks first, parent before children, while the whole subtree is still intact.
    for (std::size_t i = 0; i < object->components.size(); ++i)
        DestroyComponentNow(object->components[i].get());
    // The children stay linked while their parent is tearing down, so the index remains valid
    // although each call ends in Unlink.
    for (std::size_t i = 0; i < object->children.Size(); ++i)
        DestroyTree(object->children[i].get());
    tree.Unregister(object);
    tree.Unlink(object); // frees it, unless an ancestor's teardown frees it along with itself
}

void LifecycleDispatcher::Recycle(GameObject* root, RecycleSink* sink) {
    // An earlier Destroy wins: the object is then freed and the sink never receives it.
    if (root == nullptr || root->destroying) return; // already on its way out, as Destroy would say
    root->recycleTo = sink;
    Destroy(root);
}

void LifecycleDispatcher::RecycleTree(GameObject* root, RecycleSink* sink) {
    // A parent already being torn down frees its subtree; taking a child out of it mid-walk would
    // leave a hole its teardown steps on.
    if (root->parent != nullptr && root->parent->tearingDown) {
        DestroyTree(root);
        return;
    }
    // Unlike DestroyTree, this leaves the links in place, so the sink receives the tree in one
    // piece.
    TearDownTree(root);
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = root->parent) {
        // A stale siblingIndex fails this test and leaves owned empty, which the assertion below
        // reports, where Take would have pulled out a sibling.
        if (parent->children.Holds(root->siblingIndex, root))
            owned = parent->children.Take(root->siblingIndex);
        root->parent = nullptr;
        root->transform->OnParentChanged();
    } else {
        owned = tree.DetachRoot(root);
    }
    if (!LG_ASSERT(owned != nullptr, "a recycled object was not linked into its scene; recycle roots and "
                                     "children of a scene only"))
        return;
    // Reset before the hand-over, so the sink receives a tree that can be adopted again. From Take
    // on, root belongs to the sink.
    ResetForReuse(root);
    sink->Take(std::move(owned));
}

void LifecycleDispatcher::TearDownTree(GameObject* object) {
    object->tearingDown = true;
    for (std::size_t i = 0; i < object->components.size(); ++i)
        DestroyComponentNow(object->components[i].get());
    for (std::size_t i = 0; i < object->children.Size(); ++i)
        TearDownTree(object->children[i].get());
    tree.Unregister(object);
}

void LifecycleDispatcher::ResetForReuse(GameObject* object) {
    // New handles: every Ref of the earlier use reads as empty from here on.
    object->RenewHandle();
    object->tearingDown = false;
    object->destroying = false;
    object->surviveLoad = false;
    object->recycleTo = nullptr;
    // With these flags cleared, the next Adopt runs Awake, OnEnable and Start anew. Only lifecycle
    // state is reset: the enabled flag and the component's other fields keep their values from the
    // earlier use.
    for (auto& c : object->components) {
        c->RenewHandle();
        c->tearingDown = false;
        c->destroying = false;
        c->awakened = false;
        c->started = false;
        c->startQueued = false;
        c->enabledState = false;
        c->destroyed = false;
    }
    for (std::size_t i = 0; i < object->children.Size(); ++i)
        ResetForReuse(object->children[i].get());
}

// ------------------------------------------------------------------ queries and broadcasts

Component* LifecycleDispatcher::FindObjectOfType(const rttr::type& type, bool includeInactive) const {
    // Walks the frame list, so components not yet awakened are candidates too, and the first match
    // in list order wins. RTTR counts a type as derived from itself, so exact matches are
    // included.
    for (Component* c : frameList.Items()) {
        if (c == nullptr || c->destroyed) continue;
        if (!includeInactive && !c->gameObject->activeInHierarchy) continue;
        if (rttr::type::get(*c).is_derived_from(type)) return c;
    }
    return nullptr;
}

std::vector<Component*> LifecycleDispatcher::FindObjectsOfType(const rttr::type& type,
                                                               bool includeInactive) const {
    std::vector<Component*> out;
    for (Component* c : frameList.Items()) {
        if (c == nullptr || c->destroyed) continue;
        if (!includeInactive && !c->gameObject->activeInHierarchy) continue;
        if (rttr::type::get(*c).is_derived_from(type)) out.push_back(c);
    }
    return out;
}

std::size_t LifecycleDispatcher::Listed(const ComponentList& list) {
    std::size_t n = 0;
    // Removed entries stay as nulls until compaction: five slots with two removed count as 3.
    for (const Component* c : list.Items())
        n += c != nullptr ? 1 : 0;
    return n;
}

void LifecycleDispatcher::BroadcastPause(bool paused) {
    const std::size_t n = frameList.Size();
    // Disabled components are told as well, since only Awake is required. The size is fixed
    // beforehand, so components added by a callback are not visited.
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = frameList[i]; c != nullptr && c->awakened && !c->destroyed)
            c->OnApplicationPause(paused);
}

void LifecycleDispatcher::BroadcastFocus(bool focused) {
    const std::size_t n = frameList.Size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = frameList[i]; c != nullptr && c->awakened && !c->destroyed)
            c->OnApplicationFocus(focused);
}

} // namespace platform
