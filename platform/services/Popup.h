#pragma once
// A window on top of the game (reward, level won, not enough gold), on the root of a popup
// template. The PopupService creates it hidden, the caller fills its labels and images, then
// shows it. A popup with autoCloseSeconds > 0 closes itself that many game seconds after it
// opens. Queued popups open one at a time, in the order they were shown (PopupService): two
// notices raised by one event (a stage won, a slot unlocked) are read one after the other
// instead of covering each other.

#include "platform/core/Event.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace platform {

class Popup : public Component {
public:
    Popup() {}
    // The popup's content, in the order callers fill it.
    std::vector<Ref<Text>> labels;
    std::vector<Ref<Image>> images;
    float autoCloseSeconds = 0.0f; // 0: stays until closed
    // How long a closed popup stays on screen before it is destroyed (game time), so a closing
    // animation can play; it takes no input meanwhile. 0: destroyed at the end of the frame.
    float closeDelaySeconds = 0.0f;
    // false: opens at once over whatever is open (a window opened from inside another one).
    bool queued = true;
    // Optional arrow or marker that PointAt puts on a place of the world, its pivot on the place
    // (a pivot outside its rect keeps the arrow clear of what it points at).
    Ref<RectTransform> pointer;
    Event<> onShown;
    Event<> onClosed;

    // An index without a label or image (out of range, or one that is gone) is reported as a
    // warning and skipped.
    void SetLabel(std::size_t index, const std::string& text);
    void SetImage(std::size_t index, const std::string& sprite);
    // Opens the popup: activates it on top of its siblings, raises onShown and starts the
    // auto-close timer. A queued popup while another queued one is open (or waiting) waits,
    // inactive, and opens when the ones before it have closed. Showing a popup that is already
    // shown or waiting does nothing.
    void Show();
    // Puts `pointer` where the main camera shows `worldPosition` (the slot a notice is about).
    void PointAt(const glm::vec3& worldPosition);
    // Raises onClosed and destroys the popup object (at the end of the frame, or closeDelaySeconds
    // later). Once only.
    void Close();
    bool IsShown() const;
    bool IsWaiting() const { return waiting && !closed; }
    bool IsClosed() const { return closed; }

    RTTR_ENABLE(Component)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PopupService;
    // Opens it now, queue or not.
    void Open();
    void PlacePointer();
    Routine AutoClose(float seconds);

    bool shown = false;
    bool waiting = false;
    bool closed = false;
    bool pointing = false;
    glm::vec3 pointedAt{0.0f};
};

} // namespace platform
