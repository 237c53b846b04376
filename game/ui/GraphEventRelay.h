#pragma once
// Tells the graph on its object (its VyreController) what the object's UI does, as custom
// events, so the object's motion lives in a content graph: its Popup opening (openEvent) and
// closing (closeEvent), its Button clicked (pressEvent), its Text showing a new text
// (changedEvent; the text it shows on its first frame is not a change). An empty name sends nothing; a
// missing Popup, Button or Text simply sends nothing of its kind.

#include "platform/core/Component.h"

#include <string>

namespace platform {
class Popup;
}

namespace game {

class GraphEventRelay : public platform::Component {
public:
    GraphEventRelay() {}
    std::string openEvent = "Open";
    std::string closeEvent = "Close";
    std::string pressEvent = "Press";
    std::string changedEvent = "Changed";

    // Sends `eventName` to the object's graph; false when there is no controller on the object.
    bool Send(const std::string& eventName);
    // The same for any object (a warning when it has no controller).
    static bool SendTo(platform::GameObject& object, const std::string& eventName);
    // Sends `eventName` to `object`'s graph once `popup` is on screen: now when it is shown, else
    // when it opens (a queued popup waits its turn, inactive).
    static void SendWhenShown(platform::Popup& popup, platform::GameObject& object,
                              const std::string& eventName);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Update() override;

private:
    bool watchingText = false;
    bool primed = false;
    std::string lastText;
};

} // namespace game
