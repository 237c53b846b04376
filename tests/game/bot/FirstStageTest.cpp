// A new game's first stage, played in the shipped battle scene from an empty save: it must be won
// on the first try by the bot and by a plain player who only buys and puts each turret on the
// nearest free map slot, whatever the seed.

#include "support/BattleWorld.h"

#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/board/MoveAndMergeManager.h"
#include "game/board/TurretNode.h"
#include "game/bot/Bot.h"
#include "game/economy/CurrencyManager.h"
#include "platform/core/Random.h"

#include <functional>
#include <glm/geometric.hpp>
#include <limits>

namespace game::test {
namespace {

// The outcome of the first stage: the spawner's own events, whoever plays.
struct Outcome {
    int won = 0;
    int lost = 0;
};

class FirstStageTest : public BattleWorld, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    // Steps a new game until its first stage ends, `play` acting every quarter of a game second;
    // `withBot` puts the bot in the scene to play instead.
    Outcome PlayFirstStage(const std::function<void()>& play, bool withBot = false) {
        platform::Random::Seed(GetParam());
        LoadBattle();
        if (withBot) bot = platform::GameObject::Create("Bot")->AddComponent<Bot>();
        Outcome outcome;
        Spawner& spawner = *Spawner::instance;
        const auto won = spawner.onStageFinished.Subscribe([&](int, int) { ++outcome.won; });
        const auto lost = spawner.onStageLost.Subscribe([&] { ++outcome.lost; });
        // Long enough for the wave's start, every enemy's walk and more; a stage that has not
        // ended by then has stalled, which fails as well.
        for (int tick = 0; tick < 4 * 120 && outcome.won + outcome.lost == 0; ++tick) {
            if (play) play();
            Step(15);
        }
        spawner.onStageFinished.Unsubscribe(won);
        spawner.onStageLost.Unsubscribe(lost);
        return outcome;
    }

    Bot* bot = nullptr;
};

// A newcomer's first try: buy when the gold is there, and move each new turret to the free map
// slot nearest to it. No merging, no swapping.
void PlainPlayer() {
    MergePlane& plane = *MergePlane::instance;
    if (CurrencyManager::instance->HasGold(plane.buyCost)) plane.CreateRandomTurret();
    for (const platform::Ref<TurretNode>& ref : plane.mergeNodes) {
        TurretNode* from = ref.Get();
        if (from == nullptr || from->GetNodeTurret() == nullptr) continue;
        TurretNode* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const platform::Ref<TurretNode>& mapRef : plane.inMapNodes) {
            TurretNode* slot = mapRef.Get();
            if (slot == nullptr || !slot->IsUnlocked() || slot->turret) continue;
            const float d = glm::distance(slot->GetBuildPosition(), from->GetBuildPosition());
            if (d < best) best = d, nearest = slot;
        }
        if (nearest == nullptr) return;
        MoveAndMergeManager::instance->SetHoldingTurret(from);
        MoveAndMergeManager::instance->MoveTurretTo(nearest);
    }
}

TEST_P(FirstStageTest, TheBotWinsItOnTheFirstTry) {
    const Outcome outcome = PlayFirstStage(nullptr, true);
    EXPECT_EQ(outcome.lost, 0) << "seed " << GetParam();
    EXPECT_EQ(outcome.won, 1) << "seed " << GetParam();
    EXPECT_EQ(bot->stagesWon, outcome.won);
}

// The plain player draws only the starter card, so a few seeds say as much as ten.
class PlainFirstStageTest : public FirstStageTest {};

TEST_P(PlainFirstStageTest, APlainFirstPlacementWinsIt) {
    const Outcome outcome = PlayFirstStage(PlainPlayer);
    EXPECT_EQ(outcome.lost, 0) << "seed " << GetParam();
    EXPECT_EQ(outcome.won, 1) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(TenSeeds, FirstStageTest, ::testing::Range<std::uint64_t>(1, 11));
INSTANTIATE_TEST_SUITE_P(ThreeSeeds, PlainFirstStageTest, ::testing::Range<std::uint64_t>(1, 4));

} // namespace
} // namespace game::test
