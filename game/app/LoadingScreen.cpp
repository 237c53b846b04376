/*
 * Shows start-up progress as a whole percentage and hides its own object when the controller
 * reports that it is initialized. StartLoading makes both subscriptions, and the destructor ends
 * them through Unsubscribe.
 */
#include "game/app/LoadingScreen.h"

#include "common/app/AppController.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

LoadingScreen::~LoadingScreen() {
    Unsubscribe();
}

void LoadingScreen::SetLoadingLabel(const std::string& p_string) {
    if (platform::Text* text = label.Get()) text->SetText(p_string);
}

void LoadingScreen::StartLoading() {
    // Comes before the controller check, so the label reads 0% even when there is nothing to
    // follow.
    UpdateLoading(0.0f);
    common::AppController* app = common::AppController::instance();
    if (app == nullptr || subscribed) return;
    progressToken = app->OnProgress.Subscribe(this, [this](float p) { UpdateLoading(p); });
    // The controller outlives the loading scene: once the battle is on its way the screen goes.
    doneToken = app->OnInitialized.Subscribe(this, [this] { GetGameObject()->SetActive(false); });
    subscribed = true;
}

void LoadingScreen::UpdateLoading(float p_progress) {
    // Adding 0.5 before the floor rounds to the nearest percent: 0.666 gives 67.1 and shows 67%,
    // while 0.25 gives 25.5 and shows 25%.
    if (platform::Text* text = percentLabel.Get())
        text->SetText(fmt::format("{}%", static_cast<int>(std::floor(p_progress * 100.0f + 0.5f))));
}

void LoadingScreen::Unsubscribe() {
    common::AppController* app = common::AppController::instance();
    if (!subscribed || app == nullptr) return;
    app->OnProgress.Unsubscribe(progressToken);
    app->OnInitialized.Unsubscribe(doneToken);
    subscribed = false;
}

} // namespace game
