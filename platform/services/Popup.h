#pragma once
// A window on top of the game (reward, level won, not enough gold), on the root of a popup
// template. The PopupService creates it hidden, the caller fills its labels and images, then
// shows it. A popup with autoCloseSeconds > 0 closes itself that many game seconds after Show.

#include "platform/core/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstddef>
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
    Event<> onShown;
    Event<> onClosed;

    // An index without a label or image (out of range, or one that is gone) is reported as a
    // warning and skipped.
    void SetLabel(std::size_t index, const std::string& text);
    void SetImage(std::size_t index, const std::string& sprite);
    // Activates the popup on top of its siblings, raises onShown and starts the auto-close
    // timer. Showing a popup that is already shown does nothing.
    void Show();
    // Raises onClosed and destroys the popup object (at the end of the frame). Once only.
    void Close();
    bool IsShown() const;
    bool IsClosed() const { return closed; }

    RTTR_ENABLE(Component)

protected:
    void Awake() override;

private:
    Routine AutoClose(float seconds);

    bool shown = false;
    bool closed = false;
};

} // namespace platform
