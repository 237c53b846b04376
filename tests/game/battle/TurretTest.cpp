// Turrets in the small battle (the enemies are placed by hand, so the map is not the point):
// target choice, cadence, muzzles, shot damage and what bullets do on arrival.
#include "support/BoardWorld.h"

#include "game/battle/Bullet.h"
#include "game/battle/TurretRange.h"
#include "game/boosts/DoubleDamageManager.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class TurretTest : public BoardWorld {
protected:
    TurretTest() : BoardWorld(SMALL_BATTLE) {}
    void SetUp() override { LoadQuietBattle(); }

    // Slot 100 must be free. The step matters to callers: the first frame writes nodeRange from
    // the card, so a test that wants its own range has to set it after this returns.
    Turret* MapTurret(int cardId, int mergeLevel = 1) {
        Turret* turret = Build(MapSlot(100), cardId, mergeLevel);
        EXPECT_NE(turret, nullptr);
        Step(); // its first frame: range fixed, targets searched
        return turret;
    }
    // Collects the bullets alive now. The double damage test relies on the order, taking the
    // second entry as the later shot.
    std::vector<Bullet*> Bullets() {
        std::vector<Bullet*> out;
        for (auto* c : world.FindObjectsOfType(rttr::type::get<Bullet>()))
            out.push_back(static_cast<Bullet*>(c));
        return out;
    }
};

TEST_F(TurretTest, TargetsLowestOrderIdInRangeFirstMetOnTies) {
    Turret* turret = MapTurret(1);
    turret->nodeRange = 5.0f;
    const glm::vec3 at = turret->GetTransform()->GetPosition();
    EnemyController* far4 = PlaceEnemy(at + glm::vec3(4.9f, 0, 0), 4);
    EnemyController* near2 = PlaceEnemy(at + glm::vec3(0, 0, 5.0f), 2); // exactly at the range
    PlaceEnemy(at + glm::vec3(-5.01f, 0, 0), 1);                        // just outside
    // The range is inclusive: id 2 at exactly 5.0 beats id 4 at 4.9, and id 1 at 5.01 does not
    // count although its id is the lowest.
    turret->UpdateTarget();
    EXPECT_EQ(turret->targetEnemy.Get(), near2);

    EnemyController* tie = PlaceEnemy(at + glm::vec3(1, 0, 0), 2); // equal id, met later
    turret->UpdateTarget();
    EXPECT_EQ(turret->targetEnemy.Get(), near2);
    (void)tie;

    // The object itself still exists, so the choice moves to the other enemy with id 2 by the tag
    // alone.
    near2->GetGameObject()->SetTag("Untagged"); // dying enemies drop the tag
    turret->UpdateTarget();
    EXPECT_TRUE(turret->targetEnemy.Get() == tie);
    Destroy(tie->GetGameObject());
    Destroy(far4->GetGameObject());
    Destroy(near2->GetGameObject());
    // Destroyed objects leave with the frame, so a step is needed before searching again. The
    // enemy just outside the range is still there and must not be taken as a fallback.
    Step();
    turret->UpdateTarget();
    EXPECT_FALSE(turret->target);
}

TEST_F(TurretTest, RangeComesFromTheCardOnTheFirstFrame) {
    TurretCard* card = Card(1);
    Turret* turret = MapTurret(1);
    // Card ranges are stored in hundredths of a world unit.
    EXPECT_FLOAT_EQ(turret->nodeRange, card->cardRange / 100.0f);
    EXPECT_FLOAT_EQ(turret->turretRange->nodeRange, turret->nodeRange);
    // The circle was drawn with that range and starts hidden.
    auto* line = turret->GetComponent<platform::LineRenderer>();
    // The circle is closed by repeating its first point, hence one point more than there are
    // segments.
    ASSERT_EQ(line->GetPositionCount(), turret->turretRange->numSegments + 1);
    EXPECT_NEAR(glm::length(line->GetPosition(0)), turret->nodeRange, 1e-4);
    EXPECT_NEAR(glm::distance(line->GetPosition(0), line->GetPosition(line->GetPositionCount() - 1)), 0.0f,
                1e-4);
    EXPECT_FALSE(line->IsEnabled());
}

TEST_F(TurretTest, FireCadenceFollowsTheFireRate) {
    // Shots over 5.9 s with an enemy in range from the start: one at once, then every 12 / rate s.
    for (auto [rate, expected] : {std::pair{10, 5}, std::pair{12, 6}}) {
        SCOPED_TRACE(rate);
        Card(1)->cardRateOfFire = rate;
        Turret* turret = MapTurret(1);
        PlaceEnemy(turret->GetTransform()->GetPosition() + glm::vec3(0.5f, 0, 0), 0);
        int shots = 0;
        float last = turret->fireCooldown;
        for (int frame = 0; frame < 354; ++frame) { // 5.9 s at 60 frames a second
            Step();
            if (turret->fireCooldown > last) ++shots; // a shot resets the cooldown upwards
            last = turret->fireCooldown;
        }
        EXPECT_EQ(shots, expected);
        // Clears slot 100 and the enemies so that the next rate starts from an empty board; the
        // extra second lets the removals finish.
        turret->turretsNode->DestroyTurret();
        KillAll();
        world.StepSeconds(1.0f);
    }
}

TEST_F(TurretTest, MuzzlesAreUsedInTurnStartingWithTheSecond) {
    Turret* turret = MapTurret(5); // three muzzles
    ASSERT_EQ(turret->firePoints.size(), 3u);
    std::vector<platform::Transform*> used;
    // Four calls on three muzzles give indexes 1, 2, 0, 1, which shows the wrap as well as the
    // start.
    for (int i = 0; i < 4; ++i)
        used.push_back(turret->GetNextFirePoint());
    EXPECT_EQ(used[0], turret->firePoints[1].Get());
    EXPECT_EQ(used[1], turret->firePoints[2].Get());
    EXPECT_EQ(used[2], turret->firePoints[0].Get());
    EXPECT_EQ(used[3], turret->firePoints[1].Get());
}

TEST_F(TurretTest, DoubleDamageAndCriticalHitsOnTheShot) {
    Turret* turret = MapTurret(10); // a poison card
    TurretCard& card = *turret->turretCard;
    // The values below are changed on the card the turret points at, so a copy is kept and written
    // back at the end.
    const TurretCard saved = card;
    card.cardCriticalChance = 100;
    card.cardCriticalDamageMultiplier = 1.5f;
    turret->damage = 30;
    turret->dotDamage = 7;
    // Time left above zero is what switches the doubling on; setting it to 0 further down switches
    // it off.
    DoubleDamageManager::instance->timeRemaining = 60;
    EnemyController* enemy = PlaceEnemy(turret->GetTransform()->GetPosition() + glm::vec3(1, 0, 0), 0);
    turret->UpdateTarget();
    turret->Shoot();
    // Shoot is called directly and no frame runs before this, so the bullet is still in flight
    // with the values it was given.
    auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->damage, 90);    // 30 doubled, then times 1.5
    EXPECT_EQ(bullets[0]->dotDamage, 14); // doubled, never critical
    EXPECT_EQ(bullets[0]->target.Get(), enemy->GetTransform());

    DoubleDamageManager::instance->timeRemaining = 0;
    card.cardCriticalChance = -1; // no draw can be at or below it
    turret->Shoot();
    bullets = Bullets();
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_EQ(bullets[1]->damage, 30);
    card = saved;
}

TEST_F(TurretTest, BulletAppliesDamageSlowAndPoisonOnArrival) {
    EnemyController* enemy = PlaceEnemy({0, 0, 0}, 0, 1000);
    auto tmpl = platform::AssetDatabase::LoadTemplate("templates/bullets/IceShard.json");
    auto* bullet =
        platform::Instantiate(tmpl.Value(), {3, 0, 0}, glm::quat(1, 0, 0, 0))->GetComponent<Bullet>();
    bullet->Seek(enemy->GetTransform());
    bullet->ApplyTurretBlueprint(25, 30, 0);
    // Slows by 50 percent for 2 seconds: the speed is halved at the hit and is back to its start
    // value when checked 3.5 s later.
    bullet->ApplySlowDebuff(50, 2);
    // 10 damage a tick for 3 seconds, one second apart. Both ends count, which makes four ticks
    // and 40 damage.
    bullet->ApplyDoTDebuff(10, 3, 1);
    // The reference turns false once the bullet is destroyed, where a raw pointer would dangle.
    // The limit of 20 frames ends the loop if the bullet never arrives.
    platform::Ref<Bullet> flying(bullet);
    for (int i = 0; i < 20 && flying; ++i)
        Step();
    EXPECT_FALSE(flying);
    // The hit, and the poison's first tick at once.
    EXPECT_DOUBLE_EQ(enemy->stats->health, 1000.0 - 25.0 - 10.0);
    EXPECT_FLOAT_EQ(enemy->stats->speed, enemy->stats->startpeed * 0.5f);
    world.StepSeconds(3.5f);
    EXPECT_DOUBLE_EQ(enemy->stats->health, 1000.0 - 25.0 - 40.0); // ticks at 0, 1, 2 and 3 s
    EXPECT_FLOAT_EQ(enemy->stats->speed, enemy->stats->startpeed);
}

TEST_F(TurretTest, SplashHitsEveryEnemyInsideTheRadiusAtImpact) {
    EnemyController* target = PlaceEnemy({0, 0, 0}, 0, 1000);
    EnemyController* near = PlaceEnemy({0.8f, 0, 0}, 1, 1000);
    EnemyController* far = PlaceEnemy({3, 0, 0}, 2, 1000);
    auto tmpl = platform::AssetDatabase::LoadTemplate("templates/bullets/Bomb.json");
    auto* bullet =
        platform::Instantiate(tmpl.Value(), {0, 0, 0.1f}, glm::quat(1, 0, 0, 0))->GetComponent<Bullet>();
    bullet->Seek(target->GetTransform());
    bullet->ApplyTurretBlueprint(40, 10, 100); // radius 1 world unit
    // The bomb starts 0.1 units from its target, so one frame is enough to hit. The enemies are 0,
    // 0.8 and 3 units from the impact; those within 1 unit take the full 40, with no loss over
    // distance.
    Step();
    EXPECT_DOUBLE_EQ(target->stats->health, 960.0);
    EXPECT_DOUBLE_EQ(near->stats->health, 960.0);
    EXPECT_DOUBLE_EQ(far->stats->health, 1000.0);
}

TEST_F(TurretTest, BulletWhoseTargetDiedLeavesNoEffect) {
    EnemyController* enemy = PlaceEnemy({0, 0, 0}, 0, 1000);
    auto tmpl = platform::AssetDatabase::LoadTemplate("templates/bullets/CannonBall.json");
    platform::GameObject* shot = platform::Instantiate(tmpl.Value(), {5, 0, 0}, glm::quat(1, 0, 0, 0));
    shot->GetComponent<Bullet>()->Seek(enemy->GetTransform());
    Destroy(enemy->GetGameObject());
    // The first frame removes the enemy, and the second gives the bullet time to find its target
    // gone and leave too.
    Step();
    Step();
    EXPECT_TRUE(world.FindAllWithTag("Enemy").empty());
    // Instantiated copies carry the "(Clone)" suffix, so this name would be found if an impact
    // effect had been spawned.
    EXPECT_EQ(world.Find("SmallImpact(Clone)"), nullptr);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(TurretTest, OnlyMapTurretsShootAndCardLevelUpsRefreshStats) {
    Turret* inMerge = Build(MergeSlot(0), 1);
    Turret* onMap = MapTurret(1);
    EXPECT_FALSE(inMerge->canShoot);
    EXPECT_TRUE(onMap->canShoot);
    const int before = onMap->damage;
    TurretCard* card = Card(1);
    card->cardLevel += 1;
    // A turret keeps its damage in its own field, so raising cardLevel alone changes nothing on
    // it; the event with the card's DefId makes turrets work it out again.
    TurretsCardManager::instance->OnCardLevelUp.Invoke(card->DefId);
    EXPECT_GT(onMap->damage, before);
    // Turrets in the merge area get the refresh too, even though they cannot shoot. Both are at
    // merge level 1, so the numbers match.
    EXPECT_EQ(inMerge->damage, onMap->damage);
    card->cardLevel -= 1;
}

} // namespace
} // namespace game::test
