/*
 * Builds the row of stage icons when a level loads and then moves it as the stage changes. The
 * first SetStage after a rebuild numbers the row in place; later calls slide it by one place and
 * leave the numbers alone until the departing icon has arrived. That arrival removes the icon and
 * renumbers the row, so the list order must match the left-to-right order on screen. previousStage
 * links these steps: it selects the direction, and the delayed renumbering reads it.
 */
#include "game/battle/StagePanelController.h"

#include "game/battle/LevelManager.h"
#include "game/battle/Spawner.h"
#include "game/battle/StageIcon.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/World.h"
#include "platform/services/TweenService.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace game {

using namespace platform;

namespace {

// Where a place of the row is, in the space the tween service moves objects in: the pivot's
// point on the canvas for UI elements, the world position otherwise.
glm::vec3 PlaceOf(const Transform* place) {
    // A place that was not assigned counts as the origin, so an icon sent there slides to x = 0.
    if (place == nullptr) return glm::vec3(0.0f);
    if (const auto* rect = dynamic_cast<const RectTransform*>(place)) return {rect->GetCanvasPoint(), 0.0f};
    return place->GetPosition();
}

// Hides through alpha and not by deactivating, so a hidden icon stays in the row and can still be
// moved and scaled. The CanvasGroup is added on first use.
void SetVisible(GameObject* icon, bool visible) {
    if (icon == nullptr) return;
    CanvasGroup* group = icon->GetComponent<CanvasGroup>();
    if (group == nullptr) group = icon->AddComponent<CanvasGroup>();
    group->alpha = visible ? 1.0f : 0.0f;
}

StageIcon* IconOf(const Ref<GameObject>& icon) {
    return icon ? icon->GetComponent<StageIcon>() : nullptr;
}

// Without a spawner a stage counts as an ordinary one, and the row can still be drawn.
bool IsBoss(int stage) {
    return Spawner::instance != nullptr && Spawner::instance->IsBossStage(stage);
}
bool HasReward(int stage) {
    return Spawner::instance != nullptr && Spawner::instance->StageHasActiveReward(stage);
}

void ShrinkAway(GameObject* icon, float seconds) {
    TweenService::ScaleTo(icon,
                          {{"scale", glm::vec3(0.0f)}, {"time", seconds}, {"easetype", Ease::CUBIC_OUT}});
}

} // namespace

void StagePanelController::Awake() {
    ClaimSceneSingleton(instance, this);
}

void StagePanelController::Start() {
    // Subscribed on the first frame, before the spawner asks for its first map (scene order).
    if (LevelManager::instance != nullptr)
        levelLoadedToken = LevelManager::instance->onLevelLoaded.Subscribe(
            this, [this](LevelConfiguration* config) { OnLevelLoaded(config); });
}

void StagePanelController::OnDestroy() {
    // Token 0 means Start never subscribed, for instance because there was no level manager.
    if (LevelManager::instance != nullptr && levelLoadedToken != 0)
        LevelManager::instance->onLevelLoaded.Unsubscribe(levelLoadedToken);
    ReleaseSceneSingleton(instance, this);
}

// Clears the old row first, which also sets previousStage back to -1, so the next SetStage numbers
// the new icons instead of sliding them. The new icons have no stage number until that call.
void StagePanelController::OnLevelLoaded(LevelConfiguration*) {
    if (!stageIcons.empty()) ResetStageIcons();
    maxStageCount = Spawner::instance != nullptr ? Spawner::instance->GetMaxStageInLevel() : 0;
    for (const auto& anchor : stageIconAnchors) {
        if (!anchor) continue;
        stageIcons.emplace_back(Instantiate(stageIconTemplate, anchor->GetGameObject()));
    }
}

void StagePanelController::ResetStageIcons() {
    for (const auto& icon : stageIcons)
        if (icon) World::Current()->Destroy(icon.Get());
    stageIcons.clear();
    previousStage = -1;
}

// The comparisons need the old stage, so previousStage is updated last. It is already the new
// stage when a slide finishes and the row is renumbered. Setting the same stage again changes
// nothing.
void StagePanelController::SetStage(int stage) {
    Log::Info("setting stage: {0} | {1}", stage, previousStage);
    if (previousStage == -1)
        SetupStageNumbers(stage, maxStageCount);
    else if (stage > previousStage)
        IncreaseStage(stage);
    else if (stage < previousStage)
        DecreaseStage(stage);
    previousStage = stage;
}

void StagePanelController::SetupStageNumbers(int stage, int maxStage) {
    Log::Info("previous stage: ${0} | {1}", stage, maxStage);
    SetLowerStages(stage);
    SetUpperStages(stage, maxStage);
}

// Walks left from the middle. With 5 anchors c is 2, so for stage 2 the icon at index 1 shows
// stage 1, and index 0 works out as stage 0 and is hidden.
void StagePanelController::SetLowerStages(int centerStage) {
    const int c = MiddleIndex();
    for (int i = std::min(c, static_cast<int>(stageIcons.size())) - 1; i >= 0; --i) {
        StageIcon* icon = IconOf(stageIcons[static_cast<std::size_t>(i)]);
        if (icon == nullptr) continue;
        const int s = centerStage - (c - i);
        if (s >= 1) icon->SetupIcon(s, IsBoss(s), HasReward(s));
        SetVisible(icon->GetGameObject(), s >= 1);
        icon->SetAsDefault();
    }
}

// Covers the middle icon and those to its right. With 5 anchors, stage 9 and a maximum of 10,
// indexes 2 and 3 show 9 and 10, while index 4 would be 11 and is hidden.
void StagePanelController::SetUpperStages(int centerStage, int maxStage) {
    const int c = MiddleIndex();
    const int k = std::min(static_cast<int>(stageIconAnchors.size()), static_cast<int>(stageIcons.size()));
    for (int i = c; i < k; ++i) {
        StageIcon* icon = IconOf(stageIcons[static_cast<std::size_t>(i)]);
        if (icon == nullptr) continue;
        const int s = centerStage + (i - c);
        if (s > maxStage) {
            SetVisible(icon->GetGameObject(), false);
        } else {
            icon->SetupIcon(s, IsBoss(s), HasReward(s));
            SetVisible(icon->GetGameObject(), true);
        }
        if (i == c)
            icon->SetAsCurrent();
        else
            icon->SetAsDefault();
    }
}

void StagePanelController::SlideTo(GameObject* icon, float x, std::function<void()> onArrived) {
    OptionTable options{{"x", x}, {"time", SLIDE_SECONDS}, {"easetype", Ease::CUBIC_OUT}};
    if (onArrived) options.Set("oncomplete", std::move(onArrived));
    TweenService::MoveTo(icon, options);
}

// The icon starts at scale 0 and grows while it slides. Just the x of the position is used. On
// null the callers add nothing to the list.
GameObject* StagePanelController::CreateNewIconAndMoveTo(Transform* createPoint, glm::vec3 position) {
    if (createPoint == nullptr) return nullptr;
    GameObject* icon = Instantiate(stageIconTemplate, createPoint->GetGameObject());
    if (icon == nullptr) return nullptr;
    icon->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    SlideTo(icon, position.x);
    TweenService::ScaleTo(
        icon, {{"scale", glm::vec3(1.0f)}, {"time", SLIDE_SECONDS}, {"easetype", Ease::CUBIC_OUT}});
    return icon;
}

// The new icon joins at the back, already on its way to the last anchor. With 5 anchors the list
// holds 6: index 0 leaves, 1 to 4 move to anchors 0 to 3, and the loop stops before the new one at
// index 5.
void StagePanelController::IncreaseStage(int) {
    const std::size_t k = stageIconAnchors.size();
    if (k == 0) return;
    GameObject* entering = CreateNewIconAndMoveTo(FromShow.Get(), PlaceOf(stageIconAnchors.back().Get()));
    if (entering != nullptr) stageIcons.emplace_back(entering);
    for (std::size_t i = 0; i < k && i < stageIcons.size(); ++i) {
        GameObject* icon = stageIcons[i].Get();
        if (icon == nullptr) continue;
        if (i == 0) {
            // The callback keeps a Ref and asks it for the pointer on arrival, and
            // DestroyStageIcon ignores null.
            Ref<GameObject> leaving = icon;
            SlideTo(icon, PlaceOf(ToHide.Get()).x, [this, leaving] { DestroyStageIcon(leaving.Get()); });
            ShrinkAway(icon, SLIDE_SECONDS);
        } else {
            SlideTo(icon, PlaceOf(stageIconAnchors[i - 1].Get()).x);
        }
    }
}

// The new icon goes in at the front, which shifts the others up by one index. With 5 anchors,
// indexes 0 to 4 move to the anchors of the same index and index 5 leaves, hence the loop bound i
// <= k.
void StagePanelController::DecreaseStage(int) {
    const std::size_t k = stageIconAnchors.size();
    if (k == 0) return;
    GameObject* entering = CreateNewIconAndMoveTo(ToHide.Get(), PlaceOf(stageIconAnchors.front().Get()));
    if (entering != nullptr) stageIcons.emplace(stageIcons.begin(), entering);
    for (std::size_t i = 0; i <= k && i < stageIcons.size(); ++i) {
        Log::Info("{0} == {1}", i, k - 1);
        GameObject* icon = stageIcons[i].Get();
        if (icon == nullptr) continue;
        if (i < k) {
            SlideTo(icon, PlaceOf(stageIconAnchors[i].Get()).x);
        } else {
            Ref<GameObject> leaving = icon;
            SlideTo(icon, PlaceOf(FromShow.Get()).x, [this, leaving] { DestroyStageIcon(leaving.Get()); });
            ShrinkAway(icon, LEAVE_RIGHT_SECONDS);
        }
    }
}

// The icon must be out of the list before renumbering, because an icon's index determines its
// stage. After going from 3 to 4 with 5 anchors, the remaining icons become 2 to 6, as far as the
// level has them.
void StagePanelController::DestroyStageIcon(GameObject* iconToDestroy) {
    if (iconToDestroy == nullptr) return;
    auto found = std::find(stageIcons.begin(), stageIcons.end(), iconToDestroy);
    if (found != stageIcons.end()) stageIcons.erase(found);
    World::Current()->Destroy(iconToDestroy);
    Log::Info("in destroy stage icon");
    SetupStageNumbers(previousStage, maxStageCount);
}

} // namespace game
