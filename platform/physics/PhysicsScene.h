#pragma once
// The physics side of one world: the list of live colliders, a snapshot of their world volumes
// with a broadphase grid for queries, and the trigger contacts, updated in the world's trigger
// phase. Physics and Collider reach it; game code does not.
//
// The snapshot is kept, not rebuilt: colliders report when their volume may have changed (their
// transform or shape was written) and a refresh re-reads just those and moves them in the grid.
// Volumes are read with the same arithmetic either way, so a kept one equals a fresh one.
//
// Contacts begin and end in the trigger phase, except that a collider leaving the scene
// (disabled, its object deactivated or destroyed) ends its contacts at once, while it is still
// alive to be passed to the other side's OnTriggerExit.

#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SpatialGrid.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Collider;
class GameObject;
class World;

class PhysicsScene {
public:
    explicit PhysicsScene(World& world);

    // The current world's scene, made (and hooked into the world's trigger phase) on first use;
    // null without a world.
    static PhysicsScene* Get();
    // The current world's scene if it has one.
    static PhysicsScene* Existing();

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    std::size_t ColliderCount() const { return liveCount; }
    std::size_t ContactCount() const { return contacts.size(); }

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask, bool queryTriggers);
    int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, unsigned layerMask,
                   bool queryTriggers);
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                      unsigned layerMask);
    void SyncTransforms() { snapshotValid = false; }
    // The collider's volume is to be re-read before the next query that reads positions afresh.
    void Moved(Collider* collider);

    // The trigger phase: finds the overlapping pairs and delivers enters and exits.
    void RunTriggers();

private:
    // One pair of colliders in contact, keyed by their instance ids (a < b).
    struct Contact {
        std::int64_t idA = 0, idB = 0;
        Ref<Collider> a, b;
        bool enteredA = false, enteredB = false; // whether that side was told of the enter
        bool operator<(const Contact& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool SameKey(const Contact& o) const { return idA == o.idA && idB == o.idB; }
    };
    struct PendingCall {
        Contact contact;
        bool enter = false;
        bool done = false;
    };
    struct ExitCall {
        Ref<Collider> receiver, other;
    };

    bool InFrame() const;
    void EnsureSnapshot();
    // Brings the snapshot up to date: the moved volumes only, or everything when the list needs
    // compacting or re-sorting.
    void RefreshSnapshot();
    void RebuildSnapshot();
    void Place(std::size_t index);
    void Compact();
    void EndContacts(Collider* leaving);
    Contact* FindContact(const Contact& key);
    void DeliverEnter(std::size_t pendingIndex);
    void DeliverExit(std::size_t pendingIndex);
    static void CallOnObject(Collider* receiver, const Ref<Collider>& other, bool enter);
    static bool InMask(const Collider* collider, unsigned layerMask);

    World* world;
    std::uint64_t endedFrame; // frame whose trigger phase has run; queries after it are between frames

    std::vector<Collider*> colliders; // creation order; null where one left since the last compaction
    std::size_t liveCount = 0;
    std::size_t holes = 0;
    bool unsorted = false;
    std::uint64_t version = 0; // counts additions
    std::int64_t maxId = 0;

    // Snapshot: shapes[i] and bounds[i] describe colliders[i] as of its last refresh.
    std::vector<ColliderShape> shapes;
    std::vector<Bounds> bounds;
    SpatialGrid grid;
    std::vector<Collider*> moved; // to re-read; null where one left
    bool everBuilt = false;
    std::size_t builtCount = 0; // colliders at the last full build
    bool snapshotValid = false;
    std::uint64_t builtFrame = 0;
    std::uint64_t builtVersion = 0;

    std::vector<Contact> contacts; // sorted by key
    std::vector<Contact> found;    // scratch of the trigger phase
    std::vector<PendingCall> pending;
    std::vector<std::uint32_t> candidates;
    std::vector<std::unique_ptr<std::vector<ExitCall>>> exitScratch; // one per nesting depth
    std::size_t exitDepth = 0;
};

} // namespace platform
