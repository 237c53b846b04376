/*
 * Moves a popup through its life with the flags waiting, shown and closed. Show hands a queued
 * popup to the PopupService, or calls Open directly when it is not queued or there is no service.
 * Open activates the object, raises onShown and may start the auto-close routine. Close and
 * OnDestroy both set closed and tell the service, and whichever comes first keeps the other from
 * telling it again.
 */
#include "platform/services/Popup.h"

#include "platform/core/Log.h"
#include "platform/core/TimedDestroy.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/services/PopupService.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

void Popup::Awake() {
    if (autoCloseSeconds < 0.0f)
        Log::Error("popup {0}: autoCloseSeconds must be 0 (stays) or more, got {1}", GetGameObject()->Path(),
                   autoCloseSeconds);
}

void Popup::SetLabel(std::size_t index, const std::string& text) {
    Text* label = index < labels.size() ? labels[index].Get() : nullptr;
    if (label == nullptr) {
        Log::Warning("popup {0} has no label {1} (it has {2})", GetGameObject()->GetName(), index,
                     labels.size());
        return;
    }
    label->SetText(text);
}

void Popup::SetImage(std::size_t index, const std::string& sprite) {
    Image* image = index < images.size() ? images[index].Get() : nullptr;
    if (image == nullptr) {
        Log::Warning("popup {0} has no image {1} (it has {2})", GetGameObject()->GetName(), index,
                     images.size());
        return;
    }
    image->sprite = sprite;
}

void Popup::Show() {
    if (shown || waiting || closed) return;
    if (PopupService* service = PopupService::instance; queued && service != nullptr) {
        service->ShowQueued(this);
        return;
    }
    Open();
}

void Popup::Open() {
    // Unlike Show, this does not stop at waiting, so a popup held in the queue can still be
    // opened.
    if (shown || closed) return;
    waiting = false;
    shown = true;
    GameObject* object = GetGameObject();
    // The newest popup draws over the ones already open.
    object->SetAsLastSibling();
    object->SetActive(true);
    // PointAt may have been called before the popup was shown; it then only stored the place.
    if (pointing) PlacePointer();
    onShown.Invoke();
    // A listener may have closed it, or the parent may be hidden (routines need an active owner).
    if (!closed && autoCloseSeconds > 0.0f && IsActiveAndEnabled()) StartRoutine(AutoClose(autoCloseSeconds));
}

void Popup::Close() {
    if (closed) return;
    // Set before onClosed is raised, so a listener that calls Close again returns at once.
    closed = true;
    onClosed.Invoke();
    if (closeDelaySeconds > 0.0f) {
        // On screen a little longer for its closing animation, but no longer clickable.
        if (auto* group = GetGameObject()->GetComponent<CanvasGroup>()) {
            group->interactable = false;
            group->blocksRaycasts = false;
        }
        DestroyAfter(GetGameObject(), closeDelaySeconds);
    } else {
        Destroy(GetGameObject());
    }
    if (PopupService* service = PopupService::instance) service->Closed(this);
}

void Popup::OnDestroy() {
    // Destroyed without Close (its parent went away): the queue must not wait for it.
    if (closed) return;
    closed = true;
    if (PopupService* service = PopupService::instance) service->Closed(this);
}

void Popup::PointAt(const glm::vec3& worldPosition) {
    pointing = true;
    pointedAt = worldPosition;
    if (shown) PlacePointer();
}

void Popup::PlacePointer() {
    RectTransform* arrow = pointer.Get();
    const Camera* camera = Camera::Main();
    if (arrow == nullptr || camera == nullptr) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(pointedAt);
    if (screen.z <= 0.0f) return; // behind the camera: no screen point to show
    const Rect rect = arrow->GetWorldRect();
    // A rect starting at (100, 50), 40 by 20 in size with pivot (0.5, 0), has its pivot at (120,
    // 50). For a screen point of (200, 90) the arrow then shifts by (80, 40).
    const glm::vec2 pivotAt = rect.Min() + rect.Size() * arrow->pivot;
    arrow->anchoredPosition += glm::vec2(screen.x, screen.y) - pivotAt;
}

bool Popup::IsShown() const {
    return shown && !closed && GetGameObject()->ActiveInHierarchy();
}

Routine Popup::AutoClose(float seconds) {
    co_await WaitForSeconds{seconds};
    // Does nothing if the popup was closed during the wait.
    Close();
}

} // namespace platform
