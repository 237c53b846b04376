/*
 * Turns raw pointer positions into press, drag and click calls on scene objects. Each pointer id
 * has one slot in the pointers array: a down resets the slot and fixes the press and drag objects,
 * moves update it and may start a drag, and an up delivers the closing calls and clears it. The
 * three share one raycast, which tries UI trees first and then physics. Handlers run in the middle
 * of all this and may destroy objects, so targets are held as Refs and looked up again after
 * calls.
 */
#include "platform/events/EventSystem.h"

#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/input/PointerHandlers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace platform {

namespace {

// Disabled components do not count, so an object whose sole handler is switched off is skipped and
// the search goes on to its parent. The dynamic_cast goes sideways from Component to an interface
// that Component itself need not know.
template <typename Handler> bool HasHandler(const GameObject* object) {
    for (const auto& c : object->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return true;
    return false;
}

// The object an event of this kind goes to: the first one up from `from` that handles it.
template <typename Handler> GameObject* HandlerObject(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->GetParent())
        if (HasHandler<Handler>(o)) return o;
    return nullptr;
}

// Either interface is enough: an object with just IDragHandler still becomes the drag object and
// gets OnDrag, while the OnBeginDrag pass over it finds nobody to call.
GameObject* DragObject(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->GetParent())
        if (HasHandler<IBeginDragHandler>(o) || HasHandler<IDragHandler>(o)) return o;
    return nullptr;
}

// An enabled canvas group on the object itself that lets pointer rays through.
bool PassesRaysHere(const GameObject* object) {
    for (const auto& c : object->Components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            group != nullptr && group->IsEnabled() && !group->blocksRaycasts)
            return true;
    return false;
}

// Checks the object and its whole parent chain, for callers that did not walk down from the root.
// HitInTree needs just the check on one object, because it drops a subtree as soon as it meets
// such a group.
bool PassesRays(const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->GetParent())
        if (PassesRaysHere(o)) return true;
    return false;
}

// Returns the first canvas even when it is disabled; callers test the enabled state and render
// mode themselves.
const Canvas* CanvasOn(const GameObject* object) {
    for (const auto& c : object->Components())
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) return canvas;
    return nullptr;
}

// An enabled Text always takes the pointer, an enabled Image just when its raycastTarget is set.
// The point is compared with the world rectangle directly, so both must be in the same
// coordinates.
bool IsRaycastTarget(const GameObject* object, glm::vec2 point) {
    const RectTransform* rect = object->GetRectTransform();
    if (rect == nullptr) return false;
    bool target = false;
    for (const auto& c : object->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get()); image != nullptr && image->raycastTarget)
            target = true;
        if (dynamic_cast<const Text*>(c.get()) != nullptr) target = true;
        if (target) break;
    }
    return target && rect->GetWorldRect().Contains(point);
}

} // namespace

// Keeps Input from holding a pointer to a dead router. The comparison matters: another event
// system may have taken over, and its registration must stay.
EventSystem::~EventSystem() {
    if (Input::PointerRouter() == this) Input::SetPointerRouter(nullptr);
}

// Null also when the installed router is some other IPointerRouter implementation, since the cast
// then fails.
EventSystem* EventSystem::Current() {
    return dynamic_cast<EventSystem*>(Input::PointerRouter());
}

// The system enabled last takes the pointer, with a warning if another one held it. Old gesture
// state is wiped first, so a press interrupted by an earlier disable cannot continue as a drag or
// click.
void EventSystem::OnEnable() {
    if (World* world = World::Current()) Input::Install(*world);
    // Made now rather than by the first collider, which may appear in the middle of a frame phase.
    (void)PhysicsScene::Get();
    if (EventSystem* other = Current(); other != nullptr && other != this)
        Log::Warning("more than one EventSystem is enabled; {0} takes the pointer from {1}",
                     GetGameObject()->Path(), other->GetGameObject()->Path());
    for (PointerEventData& data : pointers)
        data = PointerEventData{};
    Input::SetPointerRouter(this);
}

// Drops gestures in progress without sending OnPointerUp or OnEndDrag. A system that is not the
// router stops there, leaving the active one in place; otherwise the router becomes the first
// other enabled system, or null if there is none or no current world.
void EventSystem::OnDisable() {
    for (PointerEventData& data : pointers)
        data = PointerEventData{};
    if (Input::PointerRouter() != this) return;
    // Hand the pointer back to another enabled event system, if the scene has one.
    EventSystem* next = nullptr;
    if (World* world = World::Current())
        for (Component* c : world->FindObjectsOfType(rttr::type::get<EventSystem>()))
            if (c != this && c->IsActiveAndEnabled()) {
                next = static_cast<EventSystem*>(c);
                break;
            }
    Input::SetPointerRouter(next);
}

// Valid ids run from 0 to MAX_POINTERS - 1. The pointer returned leads into this object's array,
// so it is good just as long as the event system lives, and the next press with the same id
// overwrites its contents.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    if (pointerId < 0 || pointerId >= Input::MAX_POINTERS) return nullptr;
    PointerEventData& data = pointers[static_cast<std::size_t>(pointerId)];
    data.Sync(); // an object may have been destroyed since the last event
    return &data;
}

PointerEventData* EventSystem::Data(int pointerId) {
    return const_cast<PointerEventData*>(GetPointerData(pointerId));
}

// ------------------------------------------------------------------ raycasting

void EventSystem::CollectCanvases(GameObject* object) {
    // Gathers the outermost canvases. The walk stops at the first canvas on a branch, even one
    // that is disabled or in world space, so canvases nested below it never get entries of their
    // own. The sequence is the list size before the push (0, 1, 2, ...), which records hierarchy
    // order for the sort.
    if (!object->ActiveInHierarchy()) return;
    if (const Canvas* canvas = CanvasOn(object)) {
        if (canvas->IsActiveAndEnabled() && canvas->renderMode == Canvas::RenderMode::SCREEN_SPACE)
            canvases.push_back(CanvasEntry{canvas, canvas->sortingOrder, canvases.size()});
        return; // canvases nested in it draw in its hierarchy order
    }
    // Scene objects (enemies, the board) hold no screen UI; only UI trees are searched further.
    if (object->GetParent() != nullptr && object->GetRectTransform() == nullptr) return;
    for (const auto& child : object->Children())
        if (child->GetRectTransform() != nullptr) CollectCanvases(child.get());
}

// Depth-first search for the topmost target. An inactive, dying or ray-passing object hides its
// whole subtree, but a point outside an object's rectangle does not: children may stick out of
// their parent and still be hit. canvasRoot is true just for the canvas RaycastUi starts from,
// whose render mode was checked when it was collected.
GameObject* EventSystem::HitInTree(GameObject* object, glm::vec2 point, bool canvasRoot) const {
    if (!object->ActiveInHierarchy() || object->IsDestroying() || PassesRaysHere(object)) return nullptr;
    if (!canvasRoot)
        if (const Canvas* nested = CanvasOn(object);
            nested != nullptr && nested->renderMode == Canvas::RenderMode::WORLD_SPACE)
            return nullptr;
    // Children draw over their parent, later siblings over earlier ones: test in reverse.
    const auto& children = object->Children();
    for (std::size_t i = children.size(); i > 0; --i)
        if (GameObject* hit = HitInTree(children[i - 1].get(), point, false)) return hit;
    return IsRaycastTarget(object, point) ? object : nullptr;
}

// With sorting orders 0, 5, 5 in hierarchy order, the third canvas is tried first, then the
// second, then the first. std::sort is not stable, so the sequence is needed to settle equal
// orders.
GameObject* EventSystem::RaycastUi(glm::vec2 point) {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    canvases.clear();
    for (const auto& root : world->Roots())
        CollectCanvases(root.get());
    // Topmost first: higher sorting order, then the later one.
    std::sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.sequence > b.sequence;
    });
    for (const CanvasEntry& entry : canvases) {
        GameObject* root = entry.canvas->GetGameObject();
        // HitInTree checks groups from the canvas downwards; a group above a nested canvas would
        // be missed without this.
        if (root->GetParent() != nullptr && PassesRays(root->GetParent())) continue;
        if (GameObject* hit = HitInTree(root, point, true)) return hit;
    }
    return nullptr;
}

// A UI hit reports the screen point with z = 0 and distance 0, whereas a physics hit reports a
// world point. The loop takes the first collider that is not ray-transparent, so it relies on hits
// being ordered nearest first. An empty result means nothing was hit or there is no main camera.
RaycastResult EventSystem::RaycastAt(glm::vec2 screenPoint) {
    if (GameObject* ui = RaycastUi(screenPoint)) return RaycastResult{ui, glm::vec3(screenPoint, 0.0f), 0.0f};
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return {};
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    Physics::RaycastAll(ray, hits, camera->farClipPlane - camera->nearClipPlane);
    for (const RaycastHit& hit : hits) {
        GameObject* object = hit.GameObjectHit();
        if (PassesRays(object)) continue;
        return RaycastResult{object, hit.point, hit.distance};
    }
    return {};
}

// ------------------------------------------------------------------ dispatch

template <typename Handler, typename Call>
void EventSystem::Execute(const Ref<EventSystem>& self, const Ref<GameObject>& target, PointerEventData& data,
                          Call&& call) {
    // Every call may destroy the target, add components or remove this system.
    for (std::size_t i = 0;; ++i) {
        // Looked up again on each pass, because a handler may grow the component list and move its
        // storage. Components appended during the loop are reached as well.
        GameObject* object = target.Get();
        if (!self || object == nullptr || i >= object->Components().size()) return;
        Component* c = object->Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(c)) {
            data.Sync();
            call(*handler);
        }
    }
}

void EventSystem::SetCurrent(PointerEventData& data, const RaycastResult& hit) {
    data.pointerCurrentRaycast = hit;
    data.currentRef = hit.gameObject;
    data.enterRef = hit.gameObject;
}

void EventSystem::OnPointerDown(glm::vec2 position, int pointerId) {
    PointerEventData* found = Data(pointerId);
    if (found == nullptr) return;
    PointerEventData& data = *found;
    const Ref<EventSystem> self(this);
    // Starts from a blank slot, so nothing of an earlier gesture with this id, such as a lost
    // release, leaks into the new one.
    data = PointerEventData{};
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.pressed = true;
    data.eligibleForClick = true;
    const RaycastResult hit = RaycastAt(position);
    SetCurrent(data, hit);
    data.pointerPressRaycast = hit;
    data.pressRaycastRef = hit.gameObject;
    const Ref<GameObject> hitObject(hit.gameObject);

    if (GameObject* press = HandlerObject<IPointerDownHandler>(hitObject.Get())) {
        data.pressRef = press;
        Execute<IPointerDownHandler>(self, data.pressRef, data,
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // data is an element of this object's own array, so it must not be touched once self has
        // expired.
        if (!self) return;
    } else {
        // With no down handler, the click handler becomes the press object, so it still receives
        // OnPointerUp and can match the click test on release.
        data.pressRef = HandlerObject<IPointerClickHandler>(hitObject.Get());
    }
    // The press may have destroyed what it hit; then there is nothing to drag.
    data.dragRef = DragObject(hitObject.Get());
    data.Sync();
}

void EventSystem::OnPointerMove(glm::vec2 position, int pointerId) {
    PointerEventData* found = Data(pointerId);
    if (found == nullptr) return;
    PointerEventData& data = *found;
    data.delta = position - data.position;
    data.position = position;
    if (!data.pressed) return; // hovering reaches no handler
    const Ref<EventSystem> self(this);
    SetCurrent(data, RaycastAt(position));
    // The distance is measured from the press, not the last move, so slow drags add up. With a
    // threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts
    // nothing; (107, 108) is about 10.6 away and does. From then on the gesture can no longer be a
    // click, and OnDrag follows in the same move.
    if (!data.dragging && data.dragRef && glm::distance(position, data.pressPosition) > dragThreshold) {
        data.dragging = true;
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(self, data.dragRef, data,
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (!self) return;
    }
    if (data.dragging)
        Execute<IDragHandler>(self, data.dragRef, data, [&](IDragHandler& h) { h.OnDrag(data); });
    if (self) data.Sync();
}

void EventSystem::OnPointerUp(glm::vec2 position, int pointerId) {
    PointerEventData* found = Data(pointerId);
    if (found == nullptr) return;
    PointerEventData& data = *found;
    if (!data.pressed) return;
    const Ref<EventSystem> self(this);
    data.delta = position - data.position;
    data.position = position;
    SetCurrent(data, RaycastAt(position));

    Execute<IPointerUpHandler>(self, data.pressRef, data, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!self) return;
    // The click target is searched again from what lies under the release. Sliding from a button's
    // label to its icon still clicks, since both lead up to the same button; releasing over
    // another button does not.
    GameObject* releasedOver = HandlerObject<IPointerClickHandler>(data.currentRef.Get());
    if (data.eligibleForClick && releasedOver != nullptr && data.pressRef.Get() == releasedOver) {
        Execute<IPointerClickHandler>(self, data.pressRef, data,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        if (!self) return;
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(self, data.dragRef, data, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        if (!self) return;
    }
    // Cleared after the callbacks, so handlers still see the pressed and dragging state of the
    // gesture that is ending.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pressRef.Reset();
    data.dragRef.Reset();
    data.Sync();
}

} // namespace platform
