/*
 * Counts the boost time down once per update and offers it as text. The boost has no separate
 * on/off flag: IsActive compares the same timeRemaining with zero, so whatever changes that field
 * switches the boost.
 */
#include "game/economy/DoubleDamageManager.h"

#include "platform/core/SceneSingleton.h"
#include "platform/core/Time.h"

#include <cstdint>

namespace game {

void DoubleDamageManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void DoubleDamageManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

// The last step may overshoot: with 0.01 s left and a frame of 0.016 s the field becomes -0.006,
// and the next update sets it to 0. IsActive is already false in between, because it asks for more
// than zero.
void DoubleDamageManager::Update() {
    if (timeRemaining > 0.0f)
        timeRemaining -= platform::Time::DeltaTime();
    else
        timeRemaining = 0.0f;
}

// Whole seconds, with the fraction cut off rather than rounded: 59.9 gives "59", and 0.4 gives "0"
// although the boost is still active.
std::string DoubleDamageManager::GetRemainingTimeAsString() const {
    return std::to_string(static_cast<std::int64_t>(timeRemaining));
}

} // namespace game
