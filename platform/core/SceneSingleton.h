#pragma once
// The scene-singleton rule of the game's managers: the first instance created becomes the
// instance; a second one logs a warning and leaves the first in place. Each manager keeps its
// own static `instance` and calls these from Awake and OnDestroy.

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace platform {

// True when self is (now) the instance.
template <typename T> bool ClaimSceneSingleton(T*& instance, T* self) {
    if (instance != nullptr && instance != self) {
        Log::Warning("a second {0} on {1} is ignored", self->TypeName(), self->GetGameObject()->Path());
        return false;
    }
    instance = self;
    return true;
}

template <typename T> void ReleaseSceneSingleton(T*& instance, T* self) {
    if (instance == self) instance = nullptr;
}

} // namespace platform
