#include "game/battle/EnemyRoster.h"

#include "game/battle/EnemyController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace game {

namespace {

// Struct of arrays: the search reads x, y, z and the order id of every candidate and nothing
// else, so those sit packed together.
struct Table {
    std::string tag;
    const platform::World* world = nullptr;
    std::uint64_t frame = UINT64_MAX;
    std::uint64_t tagVersion = UINT64_MAX;
    std::vector<float> x, y, z;
    std::vector<int> orderId;
    std::vector<EnemyController*> enemies;
    std::vector<const platform::Transform*> transforms;

    void Clear() {
        x.clear();
        y.clear();
        z.clear();
        orderId.clear();
        enemies.clear();
        transforms.clear();
    }
    void Add(EnemyController* enemy, const platform::Transform* transform) {
        const glm::vec3 p = transform->GetPosition();
        x.push_back(p.x);
        y.push_back(p.y);
        z.push_back(p.z);
        orderId.push_back(enemy->orderId);
        enemies.push_back(enemy);
        transforms.push_back(transform);
    }
    void Reread() {
        // The enemies are scattered over the heap; asking for the ones a few steps ahead hides
        // most of the wait for memory. A transform's world values sit in a block of their own, so
        // the transform is asked for first and its block when the transform has arrived.
        constexpr std::size_t AHEAD = 16;
        constexpr std::size_t NEARER = 8;
        const std::size_t n = enemies.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + AHEAD < n) {
                __builtin_prefetch(transforms[i + AHEAD]);
                __builtin_prefetch(&enemies[i + AHEAD]->orderId);
            }
            if (i + NEARER < n) transforms[i + NEARER]->PrefetchWorldValues();
            const glm::vec3 p = transforms[i]->GetPosition();
            x[i] = p.x;
            y[i] = p.y;
            z[i] = p.z;
            orderId[i] = enemies[i]->orderId;
        }
    }
};

// Turrets search one tag; the table holds the last one and keeps its capacity between rebuilds.
Table& TheTable() {
    static Table table;
    return table;
}

const Table& TableFor(const std::string& tag) {
    Table& table = TheTable();
    const platform::World* world = platform::World::Current();
    const std::uint64_t frame = platform::Time::FrameCount();
    if (world != nullptr && table.world == world && table.tagVersion == world->TagVersion() &&
        table.tag == tag) {
        if (table.frame != frame) {
            table.Reread();
            table.frame = frame;
        }
        return table;
    }
    table.Clear();
    table.tag = tag;
    table.world = world;
    table.frame = frame;
    if (world == nullptr) return table;
    table.tagVersion = world->TagVersion();
    for (platform::GameObject* candidate : world->TaggedObjects(tag)) {
        if (!candidate->ActiveInHierarchy() || candidate->IsDestroying()) continue;
        EnemyController* enemy = candidate->GetComponent<EnemyController>();
        if (enemy == nullptr) continue;
        table.Add(enemy, candidate->GetTransform());
    }
    return table;
}

} // namespace

void EnemyRoster::Invalidate() {
    TheTable().frame = UINT64_MAX;
}

EnemyController* EnemyRoster::Closest(const std::string& tag, const glm::vec3& from, float range) {
    const Table& table = TableFor(tag);
    const float rangeSquared = range * range;
    const float* xs = table.x.data();
    const float* ys = table.y.data();
    const float* zs = table.z.data();
    const int* ids = table.orderId.data();
    const std::size_t n = table.x.size();
    std::size_t best = SIZE_MAX;
    int bestId = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = xs[i] - from.x, dy = ys[i] - from.y, dz = zs[i] - from.z;
        if (dx * dx + dy * dy + dz * dz > rangeSquared) continue;
        if (best == SIZE_MAX || ids[i] < bestId) {
            best = i;
            bestId = ids[i];
        }
    }
    return best == SIZE_MAX ? nullptr : table.enemies[best];
}

} // namespace game
