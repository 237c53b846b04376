#include "platform/core/Component.h"

#include "platform/core/Assert.h"
#include "platform/core/ComponentPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <cstring>

namespace platform {

namespace {

// Whether a class overrides a phase is read from its virtual table, so no class has to say so by
// hand (and none can say it wrong). Both compilers we build with follow the Itanium C++ ABI: a
// pointer to a virtual member function holds 1 + the byte offset of its vtable entry (on ARM
// the "virtual" bit sits in the adjustment instead).
#if !defined(__GNUC__)
#error "phase detection reads Itanium ABI member pointers (GCC or Clang)"
#endif

template <typename F> std::size_t VtableSlot(F member) {
    struct Representation {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    };
    static_assert(sizeof(F) == sizeof(Representation));
    Representation r;
    std::memcpy(&r, &member, sizeof r);
#if defined(__arm__) || defined(__aarch64__)
    return r.ptr / sizeof(void*);
#else
    return (r.ptr - 1) / sizeof(void*);
#endif
}

const void* VtableEntry(const void* object, std::size_t slot) {
    const void* const* table;
    std::memcpy(&table, object, sizeof table);
    return table[slot];
}

// Component's own entries, captured while a Component is being constructed: at that moment its
// vtable pointer is Component's, whatever the final class will be.
const void* baseUpdate = nullptr;
const void* baseLateUpdate = nullptr;

} // namespace

Component::Component() {
    if (baseUpdate == nullptr) {
        baseUpdate = VtableEntry(this, VtableSlot(&Component::Update));
        baseLateUpdate = VtableEntry(this, VtableSlot(&Component::LateUpdate));
    }
}

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return ComponentPool::Allocate(size);
}

void Component::operator delete(void* block, std::size_t size) {
    ComponentPool::Free(block, size);
}

bool Component::OverridesUpdate() const {
    return VtableEntry(this, VtableSlot(&Component::Update)) != baseUpdate;
}

bool Component::OverridesLateUpdate() const {
    return VtableEntry(this, VtableSlot(&Component::LateUpdate)) != baseLateUpdate;
}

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
    return c->GetGameObject() != nullptr ? c->GetGameObject()->GetWorld() : nullptr;
}
} // namespace

// Scheduling needs a component that is in a scene and not destroyed; anything else is a fault of
// the caller, whose work would be lost silently or run on a freed component.
World* Component::SchedulingWorld() const {
    World* w = WorldOf(this);
    if (!LG_ASSERT(w != nullptr,
                   "a routine or delayed call was scheduled on a component that is not in a scene; "
                   "add its object to the world (Adopt or GameObject::Create) first"))
        return nullptr;
    if (!LG_ASSERT(!destroyed, "a routine or delayed call was scheduled on a destroyed component; stop "
                               "scheduling once OnDestroy has run (check the component's handle first)"))
        return nullptr;
    return w;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* w = SchedulingWorld();
    return w != nullptr ? w->StartRoutine(this, std::move(routine)) : RoutineHandle{};
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* w = WorldOf(this)) w->StopRoutine(handle.Id());
}

void Component::StopAllRoutines() {
    if (World* w = WorldOf(this); w != nullptr && HasRoutines()) w->StopAllRoutines(this);
}

InvokeHandle Component::ScheduleCall(std::function<void()> call, std::string name, float delay, float rate) {
    World* w = SchedulingWorld();
    return w != nullptr ? w->AddInvoke(this, std::move(call), std::move(name), delay, rate) : 0;
}

InvokeHandle Component::Invoke(std::function<void()> call, float delay) {
    return ScheduleCall(std::move(call), {}, delay, -1.0f);
}

InvokeHandle Component::InvokeRepeating(std::function<void()> call, float delay, float repeatRate) {
    return ScheduleCall(std::move(call), {}, delay, repeatRate < 0 ? 0 : repeatRate);
}

InvokeHandle Component::Invoke(const std::string& methodName, float delay) {
    return ScheduleCall(nullptr, methodName, delay, -1.0f);
}

InvokeHandle Component::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    return ScheduleCall(nullptr, methodName, delay, repeatRate < 0 ? 0 : repeatRate);
}

void Component::CancelInvoke() {
    if (World* w = WorldOf(this); w != nullptr && HasInvokes()) w->CancelInvokes(this, nullptr);
}

void Component::CancelInvoke(const std::string& methodName) {
    if (World* w = WorldOf(this); w != nullptr && HasInvokes()) w->CancelInvokes(this, &methodName);
}

void Component::CancelInvoke(InvokeHandle handle) {
    if (World* w = WorldOf(this)) w->CancelInvoke(handle);
}

bool Component::IsInvoking() const {
    World* w = WorldOf(this);
    return w != nullptr && HasInvokes() && w->IsInvoking(this, nullptr);
}

bool Component::IsInvoking(const std::string& methodName) const {
    World* w = WorldOf(this);
    return w != nullptr && HasInvokes() && w->IsInvoking(this, &methodName);
}

} // namespace platform
