#pragma once
// Scene singleton that makes popups from its templates by name. Each request builds a new
// instance, inactive under popupParent, so the caller fills it before showing it:
//
//   if (Popup* p = PopupService::instance->GetPopup("RewardPopup")) {
//       p->SetLabel(0, "+250");
//       p->Show();
//   }
//
// The first PopupService to wake is the instance; a second one is reported and left unused.

#include "platform/assets/Template.h"
#include "platform/services/Popup.h"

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

    RTTR_ENABLE(Component)

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const Template* FindTemplate(const std::string& name) const;

    std::vector<Ref<Popup>> made; // creation order; emptied handles are pruned on the next request
};

} // namespace platform
