#pragma once
// The game's loading extension: fills the loading bar from the controller's progress and loads
// the battle scene (build index 1) once every extension has started.

#include "common/app/AppExtension.h"

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace game {

class LoadingExtension : public common::AppExtension {
public:
    LoadingExtension() {}
    ~LoadingExtension() override;

    static constexpr std::size_t BATTLE_SCENE_INDEX = 1;

    platform::Ref<platform::Image> loadingBarForeground;

    void Initialize(common::CompleteCallback p_onComplete, common::FailedCallback p_onFailed) override;
    void OnProgress(float progress);

    bool HasRequestedScene() const { return sceneRequested; }

    RTTR_ENABLE(common::AppExtension)

private:
    platform::EventToken subscription = 0;
    bool subscribed = false;
    // The battle is loaded once, whatever number of times progress reaches the end.
    bool sceneRequested = false;
};

} // namespace game
