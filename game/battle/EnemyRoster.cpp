#include "game/battle/EnemyRoster.h"

#include "game/battle/EnemyController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

namespace {

struct Cache {
    std::string tag;
    const platform::World* world = nullptr;
    std::uint64_t frame = UINT64_MAX;
    std::uint64_t tagVersion = UINT64_MAX;
    std::vector<EnemyRoster::Entry> entries;
};

// Turrets search one tag; the cache holds the last one and keeps its capacity between rebuilds.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

} // namespace

const std::vector<EnemyRoster::Entry>& EnemyRoster::For(const std::string& tag) {
    Cache& cache = TheCache();
    const platform::World* world = platform::World::Current();
    const std::uint64_t frame = platform::Time::FrameCount();
    if (world != nullptr && cache.world == world && cache.tagVersion == world->TagVersion() &&
        cache.tag == tag) {
        if (cache.frame != frame) {
            for (Entry& e : cache.entries)
                e.position = e.transform->GetPosition();
            cache.frame = frame;
        }
        return cache.entries;
    }
    cache.entries.clear();
    cache.tag = tag;
    cache.world = world;
    cache.frame = frame;
    if (world == nullptr) return cache.entries;
    cache.tagVersion = world->TagVersion();
    for (platform::GameObject* candidate : world->TaggedObjects(tag)) {
        if (!candidate->ActiveInHierarchy() || candidate->IsDestroying()) continue;
        EnemyController* enemy = candidate->GetComponent<EnemyController>();
        if (enemy == nullptr) continue;
        const platform::Transform* transform = candidate->GetTransform();
        cache.entries.push_back({transform->GetPosition(), enemy, transform});
    }
    return cache.entries;
}

void EnemyRoster::Invalidate() {
    TheCache().frame = UINT64_MAX;
}

EnemyController* EnemyRoster::Closest(const std::string& tag, const glm::vec3& from, float range) {
    const float rangeSquared = range * range;
    EnemyController* best = nullptr;
    for (const Entry& e : For(tag)) {
        const float dx = e.position.x - from.x, dy = e.position.y - from.y, dz = e.position.z - from.z;
        if (dx * dx + dy * dy + dz * dz > rangeSquared) continue;
        if (best == nullptr || e.enemy->orderId < best->orderId) best = e.enemy;
    }
    return best;
}

} // namespace game
