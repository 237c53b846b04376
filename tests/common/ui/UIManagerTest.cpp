/*
 * Checks that the UI manager builds its loading screen from a template, parents and starts it, and
 * completes even when there is no template. The template names a probe class that is registered
 * for reflection here, and the probe counts its starts in a static.
 */
#include "support/TestWorld.h"

#include "common/ui/UIManager.h"

#include "platform/assets/Template.h"

#include <gtest/gtest.h>
#include <rttr/registration>

using namespace platform;
using common::UIManager;

namespace {

class ProbeLoadingScreen : public common::AbstractLoadingScreen {
public:
    // Static, because the screen is created by name from the template and the test never
    // constructs it; a test must reset it before counting.
    static inline int starts = 0;
    void SetLoadingLabel(const std::string&) override {}
    void StartLoading() override { ++starts; }
    void UpdateLoading(float) override {}
    RTTR_ENABLE(common::AbstractLoadingScreen)
};

} // namespace

RTTR_REGISTRATION {
    rttr::registration::class_<ProbeLoadingScreen>("ProbeLoadingScreen")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}

namespace {

class UiStart : public test::TestWorld {
protected:
    UIManager* Make() { return GameObject::Create("UI")->AddComponent<UIManager>(); }
};

TEST_F(UiStart, WithATemplateTheScreenIsCreatedUnderTheManagerAndStarted) {
    const Template screen("templates/Loading.json",
                          {{"name", "Screen"}, {"components", {{{"class", "ProbeLoadingScreen"}}}}});
    UIManager* ui = Make();
    // The manager is given the address of a local, so the template has to outlive its use by
    // Initialize.
    ui->loadingScreenTemplate = &screen;
    ProbeLoadingScreen::starts = 0;
    int completions = 0;
    ui->Initialize([&] { ++completions; }, [](const std::string&) {});
    EXPECT_EQ(completions, 1);
    ASSERT_NE(ui->loading(), nullptr);
    EXPECT_EQ(ui->loading()->GetGameObject()->GetParent(), ui->GetGameObject());
    EXPECT_EQ(ProbeLoadingScreen::starts, 1);
}

TEST_F(UiStart, WithoutATemplateItCompletesAtOnceWithNoScreen) {
    UIManager* ui = Make();
    int completions = 0;
    ui->Initialize([&] { ++completions; }, [](const std::string&) {});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ui->loading(), nullptr);
}

} // namespace
