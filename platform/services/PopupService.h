#pragma once
// Scene singleton that makes popups from its templates by name. Each request builds a new
// instance, inactive under popupParent, so the caller fills it before showing it:
//
//   if (Popup* p = PopupService::instance->GetPopup("RewardPopup")) {
//       p->SetLabel(0, "+250");
//       p->Show();
//   }
//
// Queued popups (Popup::queued, the default) open one at a time: one shown while another is
// open waits its turn and opens when the one before it closes, in the order they were shown.
//
// The first PopupService to wake is the instance; a second one is reported and left unused.

#include "platform/assets/Template.h"
#include "platform/services/Popup.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

class PopupService : public Component {
public:
    PopupService() {}
    static inline PopupService* instance = nullptr;

    // Matched by their root object's name.
    std::vector<const Template*> popupTemplates;
    // Where popups are created; empty means the service's own object.
    Ref<GameObject> popupParent;

    // A new, inactive instance of the template named `name`; null (and an error) when no
    // template has that name or its root has no Popup.
    Popup* GetPopup(const std::string& name);
    // The popups made here that are alive, active and not closing, in creation order.
    std::vector<Popup*> OpenPopups() const;
    // The queued popups waiting for their turn, next first.
    std::vector<Popup*> WaitingPopups() const;

    RTTR_ENABLE(Component)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Popup;
    // Popup::Show of a queued popup: opens it, or lines it up behind the open one.
    void ShowQueued(Popup* popup);
    // A queued popup closed or went away: the next one in line opens.
    void Closed(Popup* popup);
    const Template* FindTemplate(const std::string& name) const;

    Ref<Popup> current;           // the queued popup that is open
    std::deque<Ref<Popup>> queue; // shown while another was open, in order

    std::vector<Ref<Popup>> made; // creation order; emptied handles are pruned on the next request
};

} // namespace platform
