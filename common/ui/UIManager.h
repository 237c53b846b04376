#pragma once
// Creates the application's loading screen when the application starts.

#include "common/app/AppExtension.h"
#include "common/ui/AbstractLoadingScreen.h"

#include "platform/assets/Template.h"
#include "platform/core/Ref.h"

#include <string>

namespace common {

class UIManager : public AppExtension {
public:
    UIManager() {}

    bool useAddressableLoadingScreen = true; // kept for scenes that set it; not read
    const platform::Template* loadingScreenTemplate = nullptr;
    platform::Ref<AbstractLoadingScreen> _loadingScreen;

    void Initialize(CompleteCallback p_onComplete, FailedCallback p_onFailed) override;
    // Creates the loading screen under this object (when a template is set) and starts it.
    void InitializeLoadingScreen(CompleteCallback p_onComplete);
    AbstractLoadingScreen* loading() const { return _loadingScreen.Get(); }
    void ShowErrorPopup(const std::string& p_errorCode);

    RTTR_ENABLE(AppExtension)
};

} // namespace common
