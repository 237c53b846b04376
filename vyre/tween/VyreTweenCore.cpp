#include "vyre/tween/VyreTweenCore.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "vyre/tween/VyreTween.h"

namespace Vyre {

using namespace platform;

void VyreTweenCore::Initialize() {
    // One driver per world: a process that runs a second world (tests, tools) gets a new one there
    // instead of tweens that never move.
    if (_initialized && driver) return;
    if (World::Current() != nullptr) {
        GameObject* object = GameObject::Create("VyreTweenCore");
        object->AddComponent<VyreTweenCore>();
        object->DontDestroyOnLoad();
        driver = object;
    }
    _initialized = true;
}

void VyreTweenCore::UpdateInternal(float deltaTime) {
    const auto& tweens = VyreTween::ActiveTweens();
    // The length is read again before every step, as callbacks append and remove tweens; those
    // they append wait for the next frame, so the walk ends however many they start.
    const std::uint64_t walk = VyreTween::BeginDriverWalk();
    std::size_t index = 0;
    while (index < tweens.size()) {
        VyreTween* tween = tweens[index];
        if (tween->CreatedInWalk(walk) || !tween->Update(deltaTime)) ++index;
    }
}

void VyreTweenCore::Update() {
    UpdateInternal(Time::DeltaTime());
}

void VyreTweenCore::OnDestroy() {
    // The world ends: its tweens' callbacks point into it, so none may run in the next one.
    if (driver == GetGameObject()) {
        VyreTween::CleanAll();
        driver.Reset();
    }
}

} // namespace Vyre
