#pragma once
// Scene singleton for the row of stage icons at the top of the battle screen: the current stage
// in the middle at full size with its highlight, the stages before it to the left and those to
// come to the right at 80 %. Advancing a stage slides the row one place left (a new icon enters
// from the right, the leftmost leaves), falling back slides it right. Rebuilt for every level.
//
// With K anchors (K odd), the middle index is c = K / 2 and icon i shows stage current - c + i;
// places before stage 1 or past the level's last stage are hidden.

#include "game/battle/LevelConfiguration.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace game {

class StagePanelController : public platform::Component {
public:
    StagePanelController() {}
    static constexpr float SLIDE_SECONDS = 0.5f;
    // The icon leaving on the right when the player falls back shrinks a little slower.
    static constexpr float LEAVE_RIGHT_SECONDS = 0.6f;

    static inline StagePanelController* instance = nullptr;

    std::vector<platform::Ref<platform::GameObject>> stageIcons;
    platform::Ref<platform::Transform> ToHide;
    platform::Ref<platform::Transform> FromShow;
    std::vector<platform::Ref<platform::Transform>> stageIconAnchors;
    const platform::Template* stageIconTemplate = nullptr;
    std::string bossSprite, rewardSprite, currentSprite, defaultSprite;
    int maxStageCount = 0;
    int previousStage = -1;

    void OnLevelLoaded(LevelConfiguration* config);
    void ResetStageIcons();
    void SetStage(int stage);
    void SetupStageNumbers(int stage, int maxStage);
    void SetLowerStages(int centerStage);
    void SetUpperStages(int centerStage, int maxStage);
    void IncreaseStage(int newStage);
    void DecreaseStage(int stage);
    platform::GameObject* CreateNewIconAndMoveTo(platform::Transform* createPoint, glm::vec3 position);
    void DestroyStageIcon(platform::GameObject* iconToDestroy);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int MiddleIndex() const { return static_cast<int>(stageIconAnchors.size()) / 2; }
    void SlideTo(platform::GameObject* icon, float x, std::function<void()> onArrived = {});

    platform::EventToken levelLoadedToken = 0;
};

} // namespace game
