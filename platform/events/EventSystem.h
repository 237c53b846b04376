#pragma once
// Delivers pointer presses, drags and clicks to the objects under the pointer. While enabled it is
// Input's pointer router, so window input and automation gestures reach objects the same way.
//
// A press looks for UI first: the topmost raycast-target Image (or any Text) whose rectangle holds
// the point, on a screen-space canvas found at the root of the scene or nested in UI objects, and
// not under a canvas group that lets rays through. Canvases with a higher sorting order are on top;
// within one, later objects in hierarchy order are. World-space canvases (health bars) take no
// presses. Without a UI hit, the main camera's ray through the point finds the nearest collider on
// any layer, seeing through objects under a canvas group that lets rays through (a dragged turret).
//
// From the object hit, each event goes to the first object up the parents with an enabled
// component implementing its handler, and to every such component on that object:
//   down   -> OnPointerDown; the first object with a drag handler is remembered for the drag;
//   move   -> once more than dragThreshold from the press: OnBeginDrag, then OnDrag on each move;
//   up     -> OnPointerUp on the pressed object, OnPointerClick if the release is over the same
//             object and no drag began, then OnEndDrag if dragging.
// Pointers are tracked independently by id. Handlers may destroy objects, this one included.

#include "platform/core/Component.h"
#include "platform/input/IPointerRouter.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/Physics.h"

#include <array>
#include <vector>

namespace platform {

class Canvas;

class EventSystem : public Component, public IPointerRouter {
public:
    EventSystem() {}
    ~EventSystem() override;

    float dragThreshold = 10; // canvas units

    // The event system routing pointers now; null when none is enabled.
    static EventSystem* Current();

    // What a press at this screen point would hit first.
    RaycastResult RaycastAt(glm::vec2 screenPoint);
    // The gesture state of a pointer (null for an id out of range), its objects read afresh.
    const PointerEventData* GetPointerData(int pointerId) const;

    void OnPointerDown(glm::vec2 position, int pointerId) override;
    void OnPointerMove(glm::vec2 position, int pointerId) override;
    void OnPointerUp(glm::vec2 position, int pointerId) override;

    RTTR_ENABLE(Component)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct CanvasEntry {
        const Canvas* canvas;
        int sortingOrder;
        std::size_t sequence;
    };

    PointerEventData* Data(int pointerId);
    void SetCurrent(PointerEventData& data, const RaycastResult& hit);
    GameObject* RaycastUi(glm::vec2 point);
    void CollectCanvases(GameObject* object);
    GameObject* HitInTree(GameObject* object, glm::vec2 point, bool canvasRoot) const;
    template <typename Handler, typename Call>
    static void Execute(const Ref<EventSystem>& self, const Ref<GameObject>& target, PointerEventData& data,
                        Call&& call);

    mutable std::array<PointerEventData, Input::MAX_POINTERS> pointers{}; // mutable: reads refresh them
    std::vector<CanvasEntry> canvases;                                    // scratch, kept for its capacity
    std::vector<RaycastHit> hits;                                         // scratch
};

} // namespace platform
