/*
 * Forwards the static queries to the current world's scene and, when there is none, answers as an
 * empty scene would: false, or zero with the result list cleared. It asks for Existing() and not
 * Get(), so a query does not create a scene or add a system to the world.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"

namespace platform {

GameObject* RaycastHit::GameObjectHit() const {
    return collider != nullptr ? collider->GetGameObject() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask,
                      bool queryTriggers) {
    PhysicsScene* scene = PhysicsScene::Existing();
    return scene != nullptr && scene->Raycast(ray, hit, maxDistance, layerMask, queryTriggers);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, unsigned layerMask,
                        bool queryTriggers) {
    // Cleared here as well as in the scene, so old results are gone even when there is no scene.
    hits.clear();
    PhysicsScene* scene = PhysicsScene::Existing();
    return scene != nullptr ? scene->RaycastAll(ray, hits, maxDistance, layerMask, queryTriggers) : 0;
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                           unsigned layerMask) {
    results.clear();
    PhysicsScene* scene = PhysicsScene::Existing();
    return scene != nullptr ? scene->OverlapSphere(center, radius, results, layerMask) : 0;
}

void Physics::SyncTransforms() {
    if (PhysicsScene* scene = PhysicsScene::Existing()) scene->SyncTransforms();
}

} // namespace platform
