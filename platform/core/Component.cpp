#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (gameObject != nullptr && gameObject->world != nullptr)
        gameObject->world->SetComponentEnabled(this, value);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject != nullptr && gameObject->ActiveInHierarchy() && awakened && !destroyed;
}

std::string Component::TypeName() const {
    return rttr::type::get(*this).get_name().to_string();
}

namespace {
World* WorldOf(const Component* c) {
    return c->GetGameObject() != nullptr && c->GetGameObject()->IsInWorld() ? World::Current() : nullptr;
}
} // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
    World* w = WorldOf(this);
    if (w == nullptr) {
        Log::Warning("routine not started: {0} is not in the scene", TypeName());
        return {};
    }
    return w->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* w = World::Current()) w->StopRoutine(handle.Id());
}

void Component::StopAllRoutines() {
    if (World* w = World::Current(); w != nullptr && routineCount > 0) w->StopAllRoutines(this);
}

InvokeHandle Component::Invoke(std::function<void()> call, float delay) {
    World* w = WorldOf(this);
    return w != nullptr ? w->AddInvoke(this, std::move(call), {}, delay, -1.0f) : 0;
}

InvokeHandle Component::InvokeRepeating(std::function<void()> call, float delay, float repeatRate) {
    World* w = WorldOf(this);
    return w != nullptr ? w->AddInvoke(this, std::move(call), {}, delay, repeatRate < 0 ? 0 : repeatRate) : 0;
}

InvokeHandle Component::Invoke(const std::string& methodName, float delay) {
    World* w = WorldOf(this);
    return w != nullptr ? w->AddInvoke(this, nullptr, methodName, delay, -1.0f) : 0;
}

InvokeHandle Component::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    World* w = WorldOf(this);
    return w != nullptr ? w->AddInvoke(this, nullptr, methodName, delay, repeatRate < 0 ? 0 : repeatRate) : 0;
}

void Component::CancelInvoke() {
    if (World* w = World::Current(); w != nullptr && invokeCount > 0) w->CancelInvokes(this, nullptr);
}

void Component::CancelInvoke(const std::string& methodName) {
    if (World* w = World::Current(); w != nullptr && invokeCount > 0) w->CancelInvokes(this, &methodName);
}

void Component::CancelInvoke(InvokeHandle handle) {
    if (World* w = World::Current()) w->CancelInvoke(handle);
}

bool Component::IsInvoking() const {
    World* w = World::Current();
    return w != nullptr && invokeCount > 0 && w->IsInvoking(this, nullptr);
}

bool Component::IsInvoking(const std::string& methodName) const {
    World* w = World::Current();
    return w != nullptr && invokeCount > 0 && w->IsInvoking(this, &methodName);
}

} // namespace platform
