#pragma once
// Physics queries of the current scene: ray casts (the camera ray that finds the slot under the
// finger) and sphere overlaps (splash damage). They see every enabled collider on an active
// object; results come in a fixed order, so a seeded run replays the same way.
//
// Queries made during a frame read collider positions as of the first query of that frame (or
// the first one after a collider was added); objects moved later in the same frame are seen where
// they were until the next frame. That keeps a splash query at a few microseconds among 20,000
// colliders, where re-reading every transform would cost a brute-force scan each time. A collider
// that leaves (disabled, deactivated, destroyed) is gone from the very next query. Queries made
// between frames (tests, tools, the automation console) always see the scene as it is.
// SyncTransforms() makes the next query re-read every position.

#include "platform/math/Ray.h"

#include <glm/vec3.hpp>
#include <vector>

namespace platform {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;

    GameObject* GameObjectHit() const;
};

class Physics {
public:
    static constexpr unsigned ALL_LAYERS = 0xFFFFFFFFu;

    // Nearest hit among enabled colliders on active objects whose layer is in the mask; on equal
    // distances the older collider. Triggers are hit too unless queryTriggers is false. The ray's
    // direction need not be unit length; distances are in world units.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask = ALL_LAYERS,
                        bool queryTriggers = true);
    // Every hit along the ray into `hits` (cleared first), nearest first; returns the count.
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                          unsigned layerMask = ALL_LAYERS, bool queryTriggers = true);
    // Every enabled collider on an active object, in the mask, touching the sphere, into
    // `results` (cleared first) in collider creation order; returns the count. A negative or NaN
    // radius touches nothing.
    static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                             unsigned layerMask = ALL_LAYERS);
    // The next query re-reads every collider's position, for code that moves objects and queries
    // within one frame.
    static void SyncTransforms();
};

} // namespace platform
