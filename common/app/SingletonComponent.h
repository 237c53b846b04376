#pragma once
// Base of the framework's scene singletons. Unlike the game's managers, a second instance
// replaces the first (after an error), so the newest controller of a reloaded scene wins.

#include "common/app/TemplateTypeTraits.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace common {

template <typename T> class SingletonComponent : public platform::Component {
public:
    ~SingletonComponent() override { ReleaseInstance(); }

    static T* instance() { return _instance; }

    RTTR_ENABLE(platform::Component)

protected:
    // The creation step; derived classes extend it and call it first.
    void Awake() override {
        if (_instance != nullptr && !IsThis(_instance))
            platform::Log::Error("{0}: singleton double initialized.", GetGameObject()->GetName());
        _instance = static_cast<T*>(this);
    }
    void OnDestroy() override { ReleaseInstance(); }

    static inline T* _instance = nullptr;

private:
    bool IsThis(T* candidate) const {
        return static_cast<const platform::Component*>(candidate) ==
               static_cast<const platform::Component*>(this);
    }
    // A replaced singleton that goes away must not take its successor's place with it.
    void ReleaseInstance() {
        if (_instance != nullptr && IsThis(_instance)) _instance = nullptr;
    }
};

} // namespace common
