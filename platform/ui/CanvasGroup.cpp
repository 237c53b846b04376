#include "platform/ui/CanvasGroup.h"

namespace platform {

namespace {
// An object may carry more than one group (a template adds one to a prefab that has one).
template <typename Visit> void ForEachEnabledGroup(const GameObject* object, Visit&& visit) {
    for (const GameObject* o = object; o != nullptr; o = o->GetParent())
        for (const auto& c : o->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group != nullptr && group->IsEnabled())
                visit(*group);
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachEnabledGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

} // namespace platform
