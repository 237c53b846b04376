#pragma once
// The game's loading screen: a line saying what is being prepared and the percentage done. It
// follows the controller's progress and takes itself off the screen once start-up is over.

#include "common/ui/AbstractLoadingScreen.h"

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

class LoadingScreen : public common::AbstractLoadingScreen {
public:
    LoadingScreen() {}
    ~LoadingScreen() override;

    platform::Ref<platform::Text> label;
    platform::Ref<platform::Text> percentLabel;

    void SetLoadingLabel(const std::string& p_string) override;
    void StartLoading() override;
    void UpdateLoading(float p_progress) override;

    RTTR_ENABLE(common::AbstractLoadingScreen)

private:
    void Unsubscribe();

    platform::EventToken progressToken = 0;
    platform::EventToken doneToken = 0;
    bool subscribed = false;
};

} // namespace game
