/*
 * Keeps a world's colliders in one list, answers ray and sphere queries from a stored copy of
 * their volumes, and in the trigger phase works out which pairs began or stopped overlapping. The
 * copy and the grid share the list's index, so a leaving collider becomes a null entry until
 * Compact() renumbers everything. Queries may reuse the copy within a frame, while the trigger
 * phase refreshes it whenever a trigger exists. Callbacks may remove colliders and so re-enter
 * through Unregister() and EndContacts(); the delivery code therefore updates its own state before
 * each call.
 */
#include "platform/physics/PhysicsScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {

namespace {

std::unique_ptr<PhysicsScene>& Slot() {
    static std::unique_ptr<PhysicsScene> scene;
    return scene;
}

World* sceneWorld = nullptr; // the world Slot() belongs to

// Held by the world's trigger-phase system: the world's teardown drops the system and with it the
// scene, so the next world (often at the same address, in tests) starts clean.
class Installation {
public:
    explicit Installation(World* world_) : world(world_) {}
    ~Installation() {
        // By now the slot may hold the scene of another world, which must survive this teardown.
        if (sceneWorld != world) return;
        Slot().reset();
        sceneWorld = nullptr;
    }
    World* world;
};

// Bounds tests run on rounded floats while the exact tests square distances; a little slack keeps
// the broadphase from dropping a pair the exact test would keep.
Bounds Padded(const Bounds& b) {
    // The slack grows with the coordinates, as float rounding does: on an axis from 99 to 101 the
    // scale is 101 + 2 = 103, so each side moves out by about 0.00104.
    const glm::vec3 scale = glm::max(glm::abs(b.min), glm::abs(b.max)) + (b.max - b.min);
    const glm::vec3 pad = glm::vec3(1e-5f) + scale * 1e-5f;
    return Bounds{b.min - pad, b.max + pad};
}

} // namespace

// Starting with the current frame marked as ended makes queries refresh the snapshot until the
// frame count changes.
PhysicsScene::PhysicsScene(World& world_) : world(&world_), endedFrame(world_.GetTime().frameCount) {}

PhysicsScene* PhysicsScene::Existing() {
    World* w = World::Current();
    // A scene left over from another world does not count; Get() replaces it.
    return w != nullptr && Slot() && sceneWorld == w ? Slot().get() : nullptr;
}

PhysicsScene* PhysicsScene::Get() {
    World* w = World::Current();
    if (w == nullptr) return nullptr;
    if (PhysicsScene* s = Existing()) return s;
    Slot() = std::make_unique<PhysicsScene>(*w);
    sceneWorld = w;
    // Shared, so that copies of the callback hold one Installation between them and the scene is
    // dropped only when the last copy goes. Held by value, the end of a temporary copy would
    // already reset the slot.
    auto installation = std::make_shared<Installation>(w);
    w->AddSystem(FramePhase::TRIGGERS, [installation] {
        if (PhysicsScene* s = Existing()) s->RunTriggers();
    });
    return Slot().get();
}

// ------------------------------------------------------------------ colliders

void PhysicsScene::Register(Collider* collider) {
    if (collider->registryIndex != SIZE_MAX) return;
    // A collider that returns with an older id lands at the end of the list, out of creation
    // order. With ids 5 and 9 registered, 5 leaving and returning gives 5 < 9 and asks for a sort;
    // 9 leaving and returning does not, as it is still the newest.
    if (!colliders.empty() && collider->GetInstanceId() < maxId) unsorted = true;
    maxId = std::max(maxId, collider->GetInstanceId());
    collider->registryIndex = colliders.size();
    colliders.push_back(collider);
    ++liveCount;
    // Makes the snapshot stale, so a query later in the same frame sees the new collider.
    // Unregister() needs no such step, because scans skip the null entry it leaves.
    ++version;
    collider->GetTransform()->AddWatcher(collider);
    // Queues the first read of the volume; a partial refresh fills only the entries of queued
    // colliders.
    Moved(collider);
}

void PhysicsScene::Unregister(Collider* collider) {
    const std::size_t at = collider->registryIndex;
    if (at == SIZE_MAX) return;
    collider->GetTransform()->RemoveWatcher(collider);
    if (collider->movedIndex != SIZE_MAX) {
        // Nulled and not erased, so the movedIndex of the other queued colliders stays right.
        moved[collider->movedIndex] = nullptr;
        collider->movedIndex = SIZE_MAX;
    }
    if (at < colliders.size() && colliders[at] == collider) {
        colliders[at] = nullptr;
        grid.Remove(static_cast<std::uint32_t>(at));
    }
    collider->registryIndex = SIZE_MAX;
    ++holes;
    --liveCount;
    // Last, because it runs callbacks: by now the collider is out of the list, so queries made
    // there miss it and a nested Unregister() of it returns at once.
    EndContacts(collider);
}

// Queues a registered collider at most once, however often it moves before the next refresh.
void PhysicsScene::Moved(Collider* collider) {
    if (collider->registryIndex == SIZE_MAX || collider->movedIndex != SIZE_MAX) return;
    collider->movedIndex = moved.size();
    moved.push_back(collider);
}

void PhysicsScene::Compact() {
    // Erasing keeps the order of the rest, so a sort is needed only when an older id was appended.
    // Every index into the list changes here, so shapes, bounds and grid must be rebuilt
    // afterwards; the moved list holds pointers and is unaffected.
    if (holes > 0) std::erase(colliders, nullptr);
    if (unsorted)
        std::sort(colliders.begin(), colliders.end(), [](const Collider* a, const Collider* b) {
            return a->GetInstanceId() < b->GetInstanceId();
        });
    if (holes > 0 || unsorted)
        for (std::size_t i = 0; i < colliders.size(); ++i)
            colliders[i]->registryIndex = i;
    holes = 0;
    unsorted = false;
}

bool PhysicsScene::InFrame() const {
    // False from the end of the trigger phase until the frame count changes.
    return world->GetTime().frameCount != endedFrame;
}

void PhysicsScene::EnsureSnapshot() {
    // Reuse needs all four: no SyncTransforms() since the last refresh, a frame still running, a
    // copy taken in this frame, and no collider added since. Between frames the second fails, so
    // each query refreshes.
    if (snapshotValid && InFrame() && builtFrame == world->GetTime().frameCount && builtVersion == version)
        return;
    RefreshSnapshot();
}

void PhysicsScene::RefreshSnapshot() {
    // Holes cost every scan a little and compacting renumbers every collider, so the list is
    // compacted (and the grid rebuilt) only once a good share of it has left; a collider that
    // came back with an older id needs its place in creation order at once.
    const bool rebuild = !everBuilt || unsorted || holes > std::max<std::size_t>(64, colliders.size() / 4) ||
                         colliders.size() > 2 * builtCount + 64;
    // With 100 entries the 65th hole forces a rebuild, with 1000 the 251st. After a build of 100
    // colliders, growth beyond 264 entries does so too.
    if (rebuild) {
        RebuildSnapshot();
    } else {
        shapes.resize(colliders.size());
        bounds.resize(colliders.size());
        for (Collider* c : moved)
            if (c != nullptr) {
                // Cleared so that a later move can queue the collider again; Moved() ignores one
                // that still has an index.
                c->movedIndex = SIZE_MAX;
                c->GetTransform()->RearmWatchers();
                Place(c->registryIndex);
            }
        moved.clear();
    }
    builtFrame = world->GetTime().frameCount;
    builtVersion = version;
    snapshotValid = true;
}

void PhysicsScene::RebuildSnapshot() {
    // Must come first: it settles the indices used below and removes the null entries, which is
    // why the loop over colliders does not check for them.
    Compact();
    for (Collider* c : moved)
        if (c != nullptr) {
            c->movedIndex = SIZE_MAX;
            c->GetTransform()->RearmWatchers();
        }
    // The queue is only emptied, since every volume is read again below.
    moved.clear();
    shapes.resize(colliders.size());
    bounds.resize(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        shapes[i] = colliders[i]->GetWorldShape();
        bounds[i] = shapes[i].GetBounds();
    }
    // Takes the bounds of the whole list, so the loop that computes them has to finish before the
    // grid is reset and filled.
    grid.Reset(bounds);
    for (std::size_t i = 0; i < colliders.size(); ++i)
        grid.Set(static_cast<std::uint32_t>(i), bounds[i]);
    everBuilt = true;
    builtCount = colliders.size();
}

void PhysicsScene::Place(std::size_t i) {
    shapes[i] = colliders[i]->GetWorldShape();
    bounds[i] = shapes[i].GetBounds();
    grid.Set(static_cast<std::uint32_t>(i), bounds[i]);
}

bool PhysicsScene::InMask(const Collider* collider, unsigned layerMask) {
    // The full mask also accepts layers outside 0 to 31, which a narrower mask rejects below.
    if (layerMask == Physics::ALL_LAYERS) return true;
    const int layer = collider->GetGameObject()->GetLayer();
    // The range check comes before the shift, which is undefined for a negative count or one of 32
    // and more. A mask of 5 (binary 101) accepts layers 0 and 2.
    return layer >= 0 && layer < 32 && (layerMask & (1u << static_cast<unsigned>(layer))) != 0;
}

// ------------------------------------------------------------------ queries

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask,
                           bool queryTriggers) {
    const float length = glm::length(ray.direction);
    // Written as negated comparisons so that NaN fails as well. On any miss `hit` is left as it
    // was.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 direction = ray.direction / length;
    EnsureSnapshot();
    std::size_t best = SIZE_MAX;
    float bestDistance = maxDistance;
    glm::vec3 bestNormal{0.0f};
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Collider* c = colliders[i];
        if (c == nullptr) continue;
        float t = 0.0f;
        glm::vec3 normal;
        // Passing the best distance so far as the limit lets the shape test reject everything
        // farther away.
        if (!shapes[i].Raycast(ray.origin, direction, bestDistance, t, normal)) continue;
        // Equal distances keep the older collider, which came first.
        if (best != SIZE_MAX && !(t < bestDistance)) continue;
        // Filtered before the best distance shrinks, so an excluded collider in front does not
        // hide one behind it.
        if (!InMask(c, layerMask) || (!queryTriggers && c->isTrigger)) continue;
        best = i;
        bestDistance = t;
        bestNormal = normal;
    }
    if (best == SIZE_MAX) return false;
    hit.collider = colliders[best];
    hit.distance = bestDistance;
    hit.point = ray.origin + direction * bestDistance;
    hit.normal = bestNormal;
    return true;
}

int PhysicsScene::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                             unsigned layerMask, bool queryTriggers) {
    hits.clear();
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return 0;
    const glm::vec3 direction = ray.direction / length;
    EnsureSnapshot();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        if (c == nullptr) continue;
        RaycastHit h;
        if (!shapes[i].Raycast(ray.origin, direction, maxDistance, h.distance, h.normal)) continue;
        if (!InMask(c, layerMask) || (!queryTriggers && c->isTrigger)) continue;
        h.collider = c;
        h.point = ray.origin + direction * h.distance;
        hits.push_back(h);
    }
    // std::sort does not keep the order of equal elements, so ties are settled by id to give the
    // same list each run.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceId() < b.collider->GetInstanceId();
    });
    return static_cast<int>(hits.size());
}

int PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                unsigned layerMask) {
    results.clear();
    // Rejects negative and NaN radii; zero is allowed and tests a single point.
    if (!(radius >= 0.0f)) return 0;
    EnsureSnapshot();
    const Bounds query = Padded(Bounds{center - glm::vec3(radius), center + glm::vec3(radius)});
    candidates.clear();
    grid.Query(query, [&](std::uint32_t i) {
        const Collider* c = colliders[i];
        // The cheap box test runs first. It uses the padded query, while the exact test uses the
        // real radius, so the padding adds no false results.
        if (c == nullptr || !bounds[i].Intersects(query) || !shapes[i].TouchesSphere(center, radius) ||
            !InMask(c, layerMask))
            return;
        candidates.push_back(i);
    });
    // Entries are in creation order; the grid visits them in cell order.
    std::sort(candidates.begin(), candidates.end());
    for (std::uint32_t i : candidates)
        results.push_back(colliders[i]);
    return static_cast<int>(results.size());
}

// ------------------------------------------------------------------ triggers

void PhysicsScene::RunTriggers() {
    // Finds all current overlaps, compares them with the contacts of the last phase, then delivers
    // the differences. Without a trigger the search is skipped but the comparison still runs, so
    // contacts left from before get their exits.
    found.clear();
    bool anyTrigger = false;
    for (const Collider* c : colliders)
        if (c != nullptr && c->isTrigger) {
            anyTrigger = true;
            break;
        }
    if (anyTrigger) {
        // Objects moved since the last query; the phase always reads them afresh.
        RefreshSnapshot();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            Collider* a = colliders[i];
            if (a == nullptr || !a->isTrigger) continue;
            // Pairs are sought from the trigger's side only, so two colliders that are not
            // triggers never form a contact.
            const Bounds query = Padded(bounds[i]);
            grid.Query(query, [&](std::uint32_t j) {
                Collider* b = colliders[j];
                if (j == i || b == nullptr) return;
                if (b->isTrigger && j < i) return; // two triggers: found once, from the older one
                if (a->GetGameObject() == b->GetGameObject()) return;
                if (!bounds[j].Intersects(query) || !shapes[i].Overlaps(shapes[j])) return;
                Contact c;
                // The lower id becomes side a whichever side found the pair, so a pair has the
                // same key in every phase.
                const bool aFirst = a->GetInstanceId() < b->GetInstanceId();
                c.a = aFirst ? a : b;
                c.b = aFirst ? b : a;
                c.idA = c.a->GetInstanceId();
                c.idB = c.b->GetInstanceId();
                found.push_back(c);
            });
        }
        std::sort(found.begin(), found.end());
    }

    // Merge the sorted lists: only in the old one is an exit, only in the new one an enter.
    pending.clear();
    // With old contacts (1,2), (1,5) and found pairs (1,5), (3,4), this queues an exit for (1,2),
    // keeps (1,5) and queues an enter for (3,4).
    std::size_t p = 0, q = 0;
    while (p < contacts.size() || q < found.size()) {
        if (q == found.size() || (p < contacts.size() && contacts[p] < found[q])) {
            pending.push_back(PendingCall{contacts[p++], false, false});
        } else if (p == contacts.size() || found[q] < contacts[p]) {
            pending.push_back(PendingCall{found[q++], true, false});
        } else {
            // A pair that goes on touching keeps its record of which sides were told, as its later
            // exit depends on it.
            found[q].enteredA = contacts[p].enteredA;
            found[q].enteredB = contacts[p].enteredB;
            ++p;
            ++q;
        }
    }
    // Swapped before any callback, so that FindContact() and EndContacts() work on the new list
    // during delivery.
    contacts.swap(found);

    // Exits first, so an object moving from one trigger to the next hears the old one end before
    // the new one begins.
    for (std::size_t k = 0; k < pending.size(); ++k)
        if (!pending[k].enter) DeliverExit(k);
    for (std::size_t k = 0; k < pending.size(); ++k)
        if (pending[k].enter) DeliverEnter(k);
    // Until here EndContacts() only marks entries as done and does not erase them, so the loops'
    // indices hold.
    pending.clear();
    endedFrame = world->GetTime().frameCount;
    snapshotValid = false;
}

PhysicsScene::Contact* PhysicsScene::FindContact(const Contact& key) {
    // The binary search needs the list sorted by key, which erasing contacts preserves. It may
    // stop at the next larger key, hence the SameKey() check. The pointer is good only until a
    // callback runs.
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key);
    return it != contacts.end() && it->SameKey(key) ? &*it : nullptr;
}

void PhysicsScene::DeliverEnter(std::size_t k) {
    // Callbacks may end this contact (or others) at any point; look it up again each time.
    for (int side = 0; side < 2; ++side) {
        if (pending[k].done) return;
        Contact* c = FindContact(pending[k].contact);
        if (c == nullptr) break;
        Collider* self = side == 0 ? c->a.Get() : c->b.Get();
        // Copied, because the callback may erase the contact that c points to. The flag is set
        // before the call, so if the callback makes the other collider leave, EndContacts() knows
        // this side is owed an exit.
        const Ref<Collider> other = side == 0 ? c->b : c->a;
        (side == 0 ? c->enteredA : c->enteredB) = true;
        CallOnObject(self, other, true);
    }
    pending[k].done = true;
}

void PhysicsScene::DeliverExit(std::size_t k) {
    for (int side = 0; side < 2; ++side) {
        if (pending[k].done) return;
        Contact& c = pending[k].contact;
        bool& owed = side == 0 ? c.enteredA : c.enteredB;
        if (!owed) continue;
        // Cleared before the call, so a nested EndContacts() does not send this side a second
        // exit. A side that never heard the enter is skipped above.
        owed = false;
        const Ref<Collider> self = side == 0 ? c.a : c.b;
        const Ref<Collider> other = side == 0 ? c.b : c.a;
        CallOnObject(self.Get(), other, false);
    }
    pending[k].done = true;
}

void PhysicsScene::EndContacts(Collider* leaving) {
    if (contacts.empty() && pending.empty()) return;
    // A callback below may remove another collider and come back here, so each nesting depth has
    // its own list. They are held by pointer so that adding a depth does not move a list an outer
    // call is looping over.
    if (exitScratch.size() <= exitDepth) exitScratch.push_back(std::make_unique<std::vector<ExitCall>>());
    std::vector<ExitCall>& calls = *exitScratch[exitDepth];
    calls.clear();
    for (const Contact& c : contacts) {
        // Only the side that stays is told, and only if it heard the enter.
        if (c.a.Get() == leaving && c.enteredB) calls.push_back(ExitCall{c.b, c.a});
        if (c.b.Get() == leaving && c.enteredA) calls.push_back(ExitCall{c.a, c.b});
    }
    // Removed before the callbacks, so a nested call cannot end the same contact twice.
    std::erase_if(contacts,
                  [leaving](const Contact& c) { return c.a.Get() == leaving || c.b.Get() == leaving; });
    // Exits of this phase not yet delivered go out now, while the leaving collider is alive.
    for (PendingCall& call : pending) {
        if (call.done) continue;
        const bool isA = call.contact.a.Get() == leaving;
        const bool isB = call.contact.b.Get() == leaving;
        if (!isA && !isB) continue;
        // Also cancels an enter that is still waiting, so neither side hears of a contact with a
        // collider that has left.
        call.done = true;
        if (call.enter) continue; // the contact list above covers a half-delivered enter
        if (isA && call.contact.enteredB) calls.push_back(ExitCall{call.contact.b, call.contact.a});
        if (isB && call.contact.enteredA) calls.push_back(ExitCall{call.contact.a, call.contact.b});
    }
    ++exitDepth;
    for (const ExitCall& call : calls)
        CallOnObject(call.receiver.Get(), call.other, false);
    --exitDepth;
}

void PhysicsScene::CallOnObject(Collider* receiver, const Ref<Collider>& other, bool enter) {
    if (receiver == nullptr) return;
    const Ref<GameObject> object(receiver->GetGameObject());
    // A callback may destroy either object or add components; re-check before every call.
    for (std::size_t i = 0;; ++i) {
        GameObject* o = object.Get();
        Collider* argument = other.Get();
        // The size is read again on each pass, so a component that a callback appends is reached
        // in this same loop.
        if (o == nullptr || argument == nullptr || i >= o->Components().size()) return;
        Component* c = o->Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(*argument);
        else
            c->OnTriggerExit(*argument);
    }
}

} // namespace platform
