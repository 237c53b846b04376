/*
 * Builds popups from named templates and decides when queued ones may open. GetPopup makes an
 * inactive instance under popupParent and remembers it in a list that OpenPopups later filters. A
 * queued popup then comes back through ShowQueued, which opens it or puts it in line, and Closed
 * hands the turn to the next usable one. The current handle and the queue carry that turn between
 * the two calls.
 */
#include "platform/services/PopupService.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/World.h"

#include <algorithm>

namespace platform {

void PopupService::Awake() {
    // An instance that fails to claim the singleton stops here, so its parent is not defaulted and
    // its templates are not checked.
    if (!ClaimSceneSingleton(instance, this)) return;
    if (popupParent.IsEmpty()) popupParent = GetGameObject();
    for (std::size_t i = 0; i < popupTemplates.size(); ++i) {
        if (popupTemplates[i] == nullptr) {
            Log::Error("popup service on {0}: popupTemplates[{1}] is empty", GetGameObject()->Path(), i);
            continue;
        }
        // Comparing only with earlier entries reports each clashing pair once: three templates of
        // one name give the pairs 0-1, 0-2 and 1-2. FindTemplate searches in the same order, which
        // is why the earlier one wins.
        for (std::size_t j = 0; j < i; ++j)
            if (popupTemplates[j] != nullptr && popupTemplates[j]->Name() == popupTemplates[i]->Name())
                Log::Warning(
                    "popup service on {0}: {1} and {2} are both named \"{3}\"; the first one is used",
                    GetGameObject()->Path(), popupTemplates[j]->Path(), popupTemplates[i]->Path(),
                    popupTemplates[i]->Name());
    }
}

void PopupService::OnDestroy() {
    ReleaseSceneSingleton(instance, this);
}

const Template* PopupService::FindTemplate(const std::string& name) const {
    for (const Template* t : popupTemplates)
        if (t != nullptr && t->Name() == name) return t;
    return nullptr;
}

Popup* PopupService::GetPopup(const std::string& name) {
    const Template* tmpl = FindTemplate(name);
    if (tmpl == nullptr) {
        Log::Error("popup \"{0}\" is not one of the popup service's templates", name);
        return nullptr;
    }
    // The built tree belongs to the local unique_ptr until Adopt takes it, so returning early for
    // a missing Popup also frees the tree. The raw popup pointer stays valid across the move
    // because only ownership changes hands.
    auto built = AssetDatabase::Build(*tmpl);
    if (!built.Ok()) {
        Log::Error("popup \"{0}\": {1}", name, built.ErrorText());
        return nullptr;
    }
    std::unique_ptr<GameObject> root = std::move(built.Value());
    Popup* popup = root->GetComponent<Popup>();
    if (popup == nullptr) {
        Log::Error("popup \"{0}\": the root of {1} has no Popup component", name, tmpl->Path());
        return nullptr;
    }
    // Inactive before it joins the scene, so none of its components wakes before it is filled.
    root->SetActive(false);
    GameObject* parent = popupParent.IsEmpty() ? GetGameObject() : popupParent.Get();
    World::Current()->Adopt(std::move(root), parent);
    // Dropping emptied handles on each request keeps the list from growing with every popup ever
    // made.
    std::erase_if(made, [](const Ref<Popup>& p) { return p.IsEmpty(); });
    made.push_back(popup);
    return popup;
}

void PopupService::ShowQueued(Popup* popup) {
    Popup* open = current.Get();
    // An open popup that is already closing, or the same popup shown again, does not block. The
    // queue must still be empty, though, or a newcomer would overtake those already waiting.
    if (open != nullptr && (open->IsClosed() || open == popup)) open = nullptr;
    if (open == nullptr && queue.empty()) {
        current = popup;
        popup->Open();
        return;
    }
    popup->waiting = true;
    // Hidden until its turn: callers may have activated it before showing it.
    popup->GetGameObject()->SetActive(false);
    queue.push_back(popup);
}

void PopupService::Closed(Popup* popup) {
    if (current.Get() != popup) return; // a waiting one that closed is skipped when its turn comes
    current = nullptr;
    // Entries that closed or vanished while waiting are dropped here. With B closed and C behind
    // it, B is discarded and C opens. If nothing usable is left, current stays empty and the next
    // ShowQueued opens at once.
    while (!queue.empty()) {
        Popup* next = queue.front().Get();
        queue.pop_front();
        if (next == nullptr || next->IsClosed() || next->GetGameObject()->IsDestroying()) continue;
        // Set before Open, so that a close arriving from inside Open is recognised as the current
        // popup's.
        current = next;
        next->Open();
        return;
    }
}

std::vector<Popup*> PopupService::WaitingPopups() const {
    std::vector<Popup*> out;
    for (const Ref<Popup>& ref : queue)
        if (Popup* p = ref.Get(); p != nullptr && p->IsWaiting()) out.push_back(p);
    return out;
}

std::vector<Popup*> PopupService::OpenPopups() const {
    std::vector<Popup*> open;
    // Reads the list of made popups, not the queue, so unqueued ones count too. Waiting ones drop
    // out because ShowQueued deactivated them.
    for (const Ref<Popup>& ref : made)
        if (Popup* p = ref.Get(); p != nullptr && !p->IsClosed() && p->GetGameObject()->ActiveInHierarchy())
            open.push_back(p);
    return open;
}

} // namespace platform
