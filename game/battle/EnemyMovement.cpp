/*
 * Walks an enemy from waypoint to waypoint, turns it towards its goal and keeps its health canvas
 * facing the camera. Start takes the level's waypoints from Spawner and picks the first goal.
 * Update then steps at the speed held in EnemyStats, so a slow takes effect on the next step, and
 * reports an escape to Spawner at the last waypoint.
 */
#include "game/battle/EnemyMovement.h"

#include "game/battle/Spawner.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtils.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace math = platform::math;

void EnemyMovement::Start() {
    enemyStats = GetComponent<EnemyStats>();
    gameCamera = platform::Camera::Main();
    // The configuration is fetched only here, so Spawner must already have it when this runs.
    // Otherwise target keeps the value it had.
    if (Spawner::instance != nullptr)
        currentLevelConfiguration = Spawner::instance->GetCurrentLevelConfiguration();
    if (LevelConfiguration* config = currentLevelConfiguration.Get())
        if (waypointIndex >= 0 && waypointIndex < static_cast<int>(config->waypoints.size()))
            target = config->waypoints[static_cast<std::size_t>(waypointIndex)];
}

void EnemyMovement::Update() {
    EnemyStats* stats = enemyStats.Get();
    platform::Transform* goal = target.Get();
    // A dead enemy stops walking and turning at once, while its death animation may still play.
    if (stats == nullptr || stats->died || goal == nullptr) return;
    platform::Transform* self = GetTransform();

    // World positions walk the parent chain; each is taken once per frame.
    glm::vec3 position = self->GetPosition();
    glm::vec3 goalPosition = goal->GetPosition();
    glm::vec3 toTarget = goalPosition - position;
    glm::vec3 flat(toTarget.x, 0.0f, toTarget.z);
    // Height is left out, so the enemy keeps its own. The length test matters because normalizing
    // a zero vector gives NaN, which would spoil the position.
    glm::vec3 direction = glm::length(flat) > 0 ? glm::normalize(flat) : glm::vec3(0.0f);
    currentSpeed = stats->speed;
    position += direction * currentSpeed * platform::Time::DeltaTime();
    self->SetPosition(position);

    // This distance includes height, so a waypoint more than 0.6 above or below the enemy would
    // never count as reached.
    if (glm::length(goalPosition - position) <= 0.6f) {
        LevelConfiguration* config = currentLevelConfiguration.Get();
        // Five waypoints make 4 the last index. Without a configuration it is 0, so index 0
        // already counts as the end.
        int last = config != nullptr ? static_cast<int>(config->waypoints.size()) - 1 : 0;
        if (waypointIndex >= last) {
            if (Spawner::instance != nullptr) Spawner::instance->EnemyEscaped();
        } else {
            ++waypointIndex;
            target = config->waypoints[static_cast<std::size_t>(waypointIndex)];
            // Moves the goal on at once, so the turn below already heads for the next waypoint in
            // this frame.
            if (platform::Transform* next = target.Get()) goalPosition = next->GetPosition();
        }
    }

    // Turn towards the target, keeping only the heading.
    if (target) {
        // Covers a share of the remaining turn each frame: turnSpeed 10 at 0.02 seconds gives 0.2,
        // so the turn slows as it nears the goal.
        glm::quat look = math::LookRotation(goalPosition - position);
        glm::quat turned = math::Slerp(self->GetRotation(), look,
                                       platform::Time::DeltaTime() * static_cast<float>(turnSpeed));
        // Keeping only the heading: the yaw of the turned forward axis, about the vertical.
        glm::vec3 forward = turned * glm::vec3(0.0f, 0.0f, 1.0f);
        // A forward axis of (1, 0, 0) gives atan2(1, 0), a yaw of 90 degrees. Pitch from a higher
        // or lower waypoint is dropped.
        self->SetRotation(glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    // The health canvas faces the camera; a lost camera is looked up again for the next frame.
    platform::Camera* cam = gameCamera.Get();
    if (cam == nullptr) {
        gameCamera = platform::Camera::Main();
    } else if (stats->healthCanvas) {
        platform::Transform* canvas = stats->healthCanvas->GetTransform();
        canvas->SetRotation(cam->GetTransform()->GetRotation());
    }
}

} // namespace game
