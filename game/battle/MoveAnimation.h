#pragma once
// Reward icons flying across the screen: copies of a sprite that start on one object of the UI,
// optionally burst apart, then shrink while they fly to another object, each arriving at a
// slightly different moment. The temporary "MoveAnimation" object that carries them calls its
// finish callback and removes itself once the last icon has arrived.

#include "platform/core/Component.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace game {

class MoveAnimation : public platform::Component {
public:
    MoveAnimation() {}
    static constexpr float BLAST_SECONDS = 0.5f;
    static constexpr float BLAST_RADIUS = 150.0f;
    static constexpr float MIN_FLIGHT_SECONDS = 0.7f;
    static constexpr float MAX_FLIGHT_SECONDS = 1.2f;
    static constexpr float ARRIVAL_SCALE = 0.2f;
    // The flying icons' size on the canvas, before they shrink on their way.
    static constexpr float ICON_SIZE = 100.0f;
    // How long past its longest flight an icon that never reported its arrival stays.
    static constexpr float LATE_SECONDS = 0.5f;

    std::vector<platform::Ref<platform::GameObject>> movingObjects;
    std::function<void()> finishCallback;

    void MoveSprites(const std::string& sprite, platform::GameObject* objectToMoveFrom,
                     platform::GameObject* objectToMoveTo, bool doBlast);
    void AddOnFinishCallback(std::function<void()> action);
    void DoBlastMovement(platform::GameObject* object, glm::vec3 positionToMoveTo);
    void MoveToFinal(platform::GameObject* object, glm::vec3 target);
    glm::vec3 CreateBlastOffset(glm::vec3 startPosition) const;
    static glm::vec3 GetObjectsCanvasPosition(const platform::GameObject* object);

    RTTR_ENABLE(platform::Component)

protected:
    void Update() override;

private:
    // Told by each icon's last tween, so telling who arrived costs nothing per tween in flight.
    void Arrived(const platform::Ref<platform::GameObject>& icon);

    // Beside movingObjects: when each icon is due at the latest. One whose tween was stopped
    // (the service's stop all) never reports its arrival and goes at that time.
    std::vector<float> flightDeadlines;
    std::vector<platform::Ref<platform::GameObject>> arrived;
};

class AnimationHandler {
public:
    static constexpr int MAX_SPRITES = 20;

    // Flies up to MAX_SPRITES copies of `sprite`; null from or to flies none.
    static platform::GameObject* MoveSprites(const std::string& sprite,
                                             platform::GameObject* objectToMoveFrom,
                                             platform::GameObject* objectToMoveTo, int count,
                                             std::function<void()> onFinishCallback, bool doBlast);
};

} // namespace game
