#pragma once
// A short message over the battle ("Not enough gold!") that rises a little, stays fully visible
// for the first three quarters of its time and fades out over the last quarter. The newest one
// created is the one FloatingNotificationTextProvider shows texts through.

#include "platform/core/Component.h"

#include <glm/vec3.hpp>
#include <string>

namespace platform {
class CanvasGroup;
class Text;
} // namespace platform

namespace game {

class FloatingNotificationTextBehaviour : public platform::Component {
public:
    FloatingNotificationTextBehaviour() {}
    platform::Ref<platform::CanvasGroup> CanvasGroupComponent;
    float dieAt = 0.0f;
    float startAt = 0.0f;
    platform::Ref<platform::Text> TextComponent;
    // How far the text rises over its time, in canvas units: the motion the text replays each time.
    float riseDistance = 60.0f;

    void ShowText(const std::string& text, float duration);
    float NormalizedLifetime() const;
    void ResetAnimation();

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static float Now();
    glm::vec3 restPosition{0.0f};
    bool restKnown = false;
};

class FloatingNotificationTextProvider {
public:
    // How long the game's own short notices stay up.
    static constexpr float NOTICE_SECONDS = 2.0f;
    static inline FloatingNotificationTextBehaviour* active = nullptr;

    static void ShowText(const std::string& text, float duration);
    static void RegisterBehaviour(FloatingNotificationTextBehaviour* behaviour);
};

} // namespace game
