#include "platform/services/Popup.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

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
    if (shown || closed) return;
    shown = true;
    GameObject* object = GetGameObject();
    // The newest popup draws over the ones already open.
    object->SetAsLastSibling();
    object->SetActive(true);
    onShown.Invoke();
    // A listener may have closed it, or the parent may be hidden (routines need an active owner).
    if (!closed && autoCloseSeconds > 0.0f && IsActiveAndEnabled()) StartRoutine(AutoClose(autoCloseSeconds));
}

void Popup::Close() {
    if (closed) return;
    closed = true;
    onClosed.Invoke();
    Destroy(GetGameObject());
}

bool Popup::IsShown() const {
    return shown && !closed && GetGameObject()->ActiveInHierarchy();
}

Routine Popup::AutoClose(float seconds) {
    co_await WaitForSeconds{seconds};
    Close();
}

} // namespace platform
