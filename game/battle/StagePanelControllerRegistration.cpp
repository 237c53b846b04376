/*
 * Registers StagePanelController with RTTR, exposing its row state, anchors, icon template and
 * stage methods by name. The singleton pointer can be read but not replaced, since Awake and
 * OnDestroy manage it.
 */
#include "game/battle/StagePanelController.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Writing previousStage through reflection affects the next SetStage: -1 makes it number the row
// in place, and another value makes it slide or do nothing. maxStageCount can be written too, but
// OnLevelLoaded overwrites it. The strings must stay as they are for lookups by name, whereas the
// members behind them are checked by the compiler. MiddleIndex and SlideTo are private helpers and
// are not exposed.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::StagePanelController;
    registration::class_<StagePanelController>("StagePanelController")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &StagePanelController::instance)
        .property("stageIcons", &StagePanelController::stageIcons)
        .property("ToHide", &StagePanelController::ToHide)
        .property("FromShow", &StagePanelController::FromShow)
        .property("stageIconAnchors", &StagePanelController::stageIconAnchors)
        .property("stageIconTemplate", &StagePanelController::stageIconTemplate)
        .property("bossSprite", &StagePanelController::bossSprite)
        .property("rewardSprite", &StagePanelController::rewardSprite)
        .property("currentSprite", &StagePanelController::currentSprite)
        .property("defaultSprite", &StagePanelController::defaultSprite)
        .property("maxStageCount", &StagePanelController::maxStageCount)
        .property("previousStage", &StagePanelController::previousStage)
        .method("OnLevelLoaded", &StagePanelController::OnLevelLoaded)
        .method("ResetStageIcons", &StagePanelController::ResetStageIcons)
        .method("SetStage", &StagePanelController::SetStage)
        .method("SetupStageNumbers", &StagePanelController::SetupStageNumbers)
        .method("SetLowerStages", &StagePanelController::SetLowerStages)
        .method("SetUpperStages", &StagePanelController::SetUpperStages)
        .method("IncreaseStage", &StagePanelController::IncreaseStage)
        .method("DecreaseStage", &StagePanelController::DecreaseStage)
        .method("CreateNewIconAndMoveTo", &StagePanelController::CreateNewIconAndMoveTo)
        .method("DestroyStageIcon", &StagePanelController::DestroyStageIcon);
}
