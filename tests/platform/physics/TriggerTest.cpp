/*
 * Checks the enter and exit calls that colliders get when one of an overlapping pair is a trigger.
 * Each object made by the fixture carries a TriggerLog, which writes its calls as text lines into
 * the vector behind the global journal pointer; tests step the world, take the lines and compare
 * them. The later tests build random fields and hold the reported contacts against a pairwise
 * check of all colliders, the last one over many frames of changes.
 */
#include "support/TestWorld.h"

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <random>
#include <set>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Points at the lines of the running fixture and is null at other times, so both handlers test it
// before writing.
std::vector<std::string>* journal = nullptr;

// Writes "<own object> enter|exit <other object>" for every trigger call it gets.
class TriggerLog : public Component {
public:
    TriggerLog() {}
    // Optional, and run after the line is written, so the enter is logged even if the callback
    // destroys the other object.
    std::function<void(Collider&)> onEnter;

protected:
    // The world's teardown at the end of a test still ends contacts; nobody listens by then.
    void OnTriggerEnter(Collider& other) override {
        if (journal == nullptr) return;
        journal->push_back(GetGameObject()->GetName() + " enter " + other.GetGameObject()->GetName());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        if (journal != nullptr)
            journal->push_back(GetGameObject()->GetName() + " exit " + other.GetGameObject()->GetName());
    }
};

class TriggerTest : public test::TestWorld {
protected:
    TriggerTest() { journal = &lines; }
    // Runs before the lines member and the base class are destroyed. Without the reset, exits sent
    // during the world's teardown would be written into a dead vector.
    ~TriggerTest() override { journal = nullptr; }

    template <typename C>
    C* Make(const std::string& name, glm::vec3 at, bool trigger, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->GetTransform()->SetLocalPosition(at);
        // Each object gets its own log, so a contact shows one line per side that was told.
        o->AddComponent<TriggerLog>();
        auto* c = o->AddComponent<C>();
        // Set before any step, so the trigger phase first meets the collider with its final flag.
        c->isTrigger = trigger;
        return c;
    }
    // Empties the journal while returning it, so each check sees only the lines written since the
    // last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
};

TEST_F(TriggerTest, EnterAndExitOncePerChangeOnBothSides) {
    auto* turret = Make<BoxCollider>("Turret", {0, 0, 0}, true);
    auto* enemy = Make<SphereCollider>("Enemy", {5, 0, 0}, false);
    Step();
    EXPECT_THAT(Take(), IsEmpty());

    // This pair parts at a centre distance of 1, so 0.8 overlaps. Contacts need real overlap,
    // unlike OverlapSphere, which also counts touching.
    enemy->GetTransform()->SetLocalPosition({0.8f, 0, 0});
    // Three steps but one enter per side: a contact that goes on is not reported again.
    Step(3);
    EXPECT_THAT(Take(), ElementsAre("Turret enter Enemy", "Enemy enter Turret"));

    enemy->GetTransform()->SetLocalPosition({1.0f, 0, 0}); // faces touching only: apart
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("Turret exit Enemy", "Enemy exit Turret"));

    // Two solid colliders report nothing; a trigger turned solid ends the contact.
    enemy->GetTransform()->SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_THAT(Take(), ElementsAre("Turret enter Enemy", "Enemy enter Turret"));
    // Nothing moves here. The pair still overlaps, but with both sides solid it no longer counts
    // as a contact.
    turret->isTrigger = false;
    Step();
    EXPECT_THAT(Take(), ElementsAre("Turret exit Enemy", "Enemy exit Turret"));
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerTest, OnlyCollidersOfTheSameObjectArePassedOver) {
    auto* root = Make<BoxCollider>("Turret", {0, 0, 0}, true);
    root->GetGameObject()->AddComponent<SphereCollider>(); // same object: never a pair
    // A child is a different object, so it does pair with its parent's trigger. It also overlaps
    // the parent's sphere, but neither of those two is a trigger, which leaves a single pair.
    Make<SphereCollider>("Muzzle", {0.2f, 0, 0}, false, root->GetGameObject());
    Step();
    EXPECT_THAT(Take(), ElementsAre("Turret enter Muzzle", "Muzzle enter Turret"));
}

// One way of ending a contact. The end function gets the enemy's collider, and expected holds the
// lines that must follow, in order.
struct EndCase {
    const char* what;
    std::function<void(Collider& enemy)> end;
    std::vector<std::string> expected;
};

// Only the "moved away" row gets two exits, because there both colliders are still present. In the
// other rows the side that left hears nothing.
TEST_F(TriggerTest, LeavingTheSceneEndsTheContactWithOneExitForTheSurvivor) {
    const std::vector<EndCase> cases = {
        {"collider disabled", [](Collider& e) { e.SetEnabled(false); }, {"Turret exit Enemy"}},
        {"object deactivated",
         [](Collider& e) { e.GetGameObject()->SetActive(false); },
         {"Turret exit Enemy"}},
        {"object destroyed", [](Collider& e) { Destroy(e.GetGameObject()); }, {"Turret exit Enemy"}},
        {"object destroyed at once",
         [](Collider& e) { DestroyImmediate(e.GetGameObject()); },
         {"Turret exit Enemy"}},
        {"collider destroyed", [](Collider& e) { Destroy(&e); }, {"Turret exit Enemy"}},
        {"moved away",
         [](Collider& e) {
             e.GetTransform()->SetLocalPosition({9, 0, 0});
         },
         {"Turret exit Enemy", "Enemy exit Turret"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* turret = Make<BoxCollider>("Turret", {0, 0, 0}, true);
        auto* enemy = Make<SphereCollider>("Enemy", {0.5f, 0, 0}, false);
        Step();
        // Both enters must be there first, or the exits checked below would prove nothing.
        ASSERT_EQ(Take().size(), 2u);
        c.end(*enemy);
        // The second step would show an exit that is reported twice.
        Step(2);
        EXPECT_EQ(Take(), c.expected);
        // Coming back (or a new one) is a fresh enter.
        DestroyImmediate(turret->GetGameObject());
        // Some rows have destroyed the enemy already, so it is looked up by name and not through
        // the old pointer.
        if (GameObject* left = GameObject::Find("Enemy")) DestroyImmediate(left);
        // Drops whatever the clean-up logged, so the next row starts with an empty journal.
        Take();
    }
}

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
    Make<BoxCollider>("Turret", {0, 0, 0}, true);
    auto* enemy = Make<SphereCollider>("Enemy", {0.5f, 0, 0}, false);
    Step();
    // Off and on again with no step between. The contact still ends and starts anew: the turret
    // hears an exit, the enemy does not, and the next step gives both a fresh enter.
    enemy->GetGameObject()->SetActive(false);
    enemy->GetGameObject()->SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("Turret enter Enemy", "Enemy enter Turret", "Turret exit Enemy",
                                    "Turret enter Enemy", "Enemy enter Turret"));
}

TEST_F(TriggerTest, AHandlerDestroyingTheOtherSideMidEnterIsSafe) {
    auto* turret = Make<BoxCollider>("Turret", {0, 0, 0}, true);
    Make<SphereCollider>("Enemy", {0.5f, 0, 0}, false);
    Make<SphereCollider>("Coin", {-0.5f, 0, 0}, true);
    // Destroys the enemy from inside the turret's own enter call, before the enemy has been told.
    // The phase must then skip the dead side and still go on to the coin.
    turret->GetComponent<TriggerLog>()->onEnter = [](Collider& other) {
        if (other.GetGameObject()->GetName() == "Enemy") DestroyImmediate(other.GetGameObject());
    };
    Step();
    // The enemy never heard of the enter it was destroyed in; the turret hears it end at once.
    EXPECT_THAT(Take(), ElementsAre("Turret enter Enemy", "Turret exit Enemy", "Turret enter Coin",
                                    "Coin enter Turret"));
    // The coin is still in contact and the enemy's end was already reported, so nothing new may
    // appear.
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerTest, BroadphaseFindsExactlyTheOverlappingPairs) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> pos(-25, 25), unit(0, 1);
    std::vector<Collider*> all;
    for (int i = 0; i < 600; ++i) {
        const std::string name = "c" + std::to_string(i);
        const glm::vec3 at{pos(rng), unit(rng), pos(rng)};
        Collider* c = nullptr;
        if (i % 2 == 0) {
            // Even indices are spheres, with every tenth of them a trigger. Among the boxes it is
            // 1, 31, 61 and so on, so most pairs are solid on both sides and must stay silent.
            auto* s = Make<SphereCollider>(name, at, i % 20 == 0);
            s->SetRadius(0.2f + unit(rng));
            c = s;
        } else {
            auto* b = Make<BoxCollider>(name, at, i % 15 == 1);
            b->SetSize({0.5f + unit(rng) * 3, 1, 0.5f + unit(rng) * 3});
            b->GetTransform()->SetLocalEulerAngles({0, unit(rng) * 360, 0});
            c = b;
        }
        all.push_back(c);
    }
    // The shapes were resized and turned after Make, and this first step must use their final
    // form.
    Step();
    std::set<std::string> reported(lines.begin(), lines.end());
    std::set<std::string> expected;
    // Runs over both orders of each pair, because each side is expected to log its own line.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = 0; j < all.size(); ++j)
            if (i != j && (all[i]->isTrigger || all[j]->isTrigger) && all[i]->Overlaps(*all[j]))
                expected.insert(all[i]->GetGameObject()->GetName() + " enter " +
                                all[j]->GetGameObject()->GetName());
    // Guards against a field so sparse that two empty sets would match.
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(reported, expected);
    // The set hides duplicates, so an enter reported twice would show up as more lines than
    // entries.
    EXPECT_EQ(reported.size(), lines.size()); // each once
}

// Volumes are kept between frames and only moved ones re-read: over many frames of moving
// parents and children, turning, rescaling, reshaping, toggling, destroying and adding colliders,
// the contacts the phase keeps (replayed from its enter and exit calls) and the splash queries
// between frames stay exactly what a fresh brute-force read finds.
TEST_F(TriggerTest, KeptVolumesMatchAFreshReadOverManyFrames) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> pos(-20, 20), unit(0, 1);
    std::vector<GameObject*> groups;
    for (int g = 0; g < 4; ++g)
        groups.push_back(GameObject::Create("group" + std::to_string(g)));
    std::vector<Collider*> all;
    // Never goes back, so replacements get new names. The replay below knows contacts by name and
    // would mix up two colliders that shared one.
    int made = 0;
    auto add = [&] {
        const std::string name = "c" + std::to_string(made);
        // With a parent, the position drawn next is local to that group.
        GameObject* parent = made % 3 == 0 ? groups[rng() % groups.size()] : nullptr;
        const glm::vec3 at{pos(rng), unit(rng), pos(rng)};
        Collider* c = nullptr;
        if (made % 2 == 0) {
            auto* sphere = Make<SphereCollider>(name, at, made % 9 == 0, parent);
            sphere->SetRadius(0.3f + unit(rng));
            c = sphere;
        } else {
            auto* box = Make<BoxCollider>(name, at, made % 7 == 1, parent);
            box->SetSize({0.5f + unit(rng) * 2, 1, 0.5f + unit(rng) * 2});
            c = box;
        }
        ++made;
        all.push_back(c);
    };
    for (int i = 0; i < 300; ++i)
        add();

    // Each entry is "own other", so one contact between two present colliders takes up two
    // entries. Names hold no spaces, which lets the first space split them.
    std::set<std::string> live; // contacts as replayed from the calls
    std::vector<Collider*> results;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // The same collider may be picked several times in a frame, so changes can pile up on it
        // before the step.
        for (int k = 0; k < 25; ++k) {
            Collider* c = all[rng() % all.size()];
            Transform* t = c->GetTransform();
            switch (rng() % 8) {
            case 0:
                t->SetLocalPosition(t->GetLocalPosition() + glm::vec3(unit(rng) - 0.5f, 0, unit(rng) - 0.5f));
                break;
            case 1:
                t->SetLocalEulerAngles({0, unit(rng) * 360, 0});
                break;
            case 2:
                t->SetLocalScale(glm::vec3(0.5f + unit(rng)));
                break;
            case 3:
                c->SetCenter({unit(rng) - 0.5f, 0, unit(rng) - 0.5f});
                break;
            case 4:
                c->SetEnabled(!c->IsEnabled());
                break; // back with an older id: re-sorted
            case 5:
                // Only the group's transform is written, yet the volumes of all its children have
                // to be read again.
                groups[rng() % groups.size()]->GetTransform()->SetLocalPosition(
                    {pos(rng) * 0.1f, 0, pos(rng) * 0.1f});
                break;
            case 6:
                c->GetGameObject()->SetParent(groups[rng() % groups.size()], rng() % 2 == 0);
                break;
            default:
                // Sets the world position, whatever group the object hangs under.
                t->SetPosition({pos(rng), unit(rng), pos(rng)});
                break; // far: other cells
            }
        }
        std::set<std::string> gone; // a collider that leaves ends its contacts on the other side only
        for (int k = 0; k < 3; ++k) {
            const std::size_t victim = rng() % all.size();
            // The name is taken before the object goes, since the replay needs it after the step.
            gone.insert(all[victim]->GetGameObject()->GetName());
            Destroy(all[victim]->GetGameObject());
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(victim));
            // Keeps the number of colliders at 300.
            add();
        }
        Step();
        for (const std::string& line : Take()) {
            // Turns "c1 enter c2" into "c1 c2": the word with its spaces is 7 characters long, and
            // " exit " is 6.
            const std::size_t at = line.find(" enter ");
            if (at != std::string::npos)
                live.insert(line.substr(0, at) + " " + line.substr(at + 7));
            else
                live.erase(line.substr(0, line.find(" exit ")) + " " + line.substr(line.find(" exit ") + 6));
        }
        // Colliders switched off, by themselves or through their object, hear no exit either, so
        // they join the destroyed ones.
        for (Collider* c : all)
            if (!c->IsActiveAndEnabled()) gone.insert(c->GetGameObject()->GetName());
        // Removes only entries whose first name has left. An entry that has it second must already
        // have been erased by the survivor's exit line, so a missing exit stays in the set and
        // fails the comparison below.
        std::erase_if(
            live, [&](const std::string& pair) { return gone.count(pair.substr(0, pair.find(' '))) != 0; });
        std::set<std::string> expected;
        for (Collider* a : all)
            for (Collider* b : all)
                if (a != b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled() &&
                    (a->isTrigger || b->isTrigger) && a->Overlaps(*b))
                    expected.insert(a->GetGameObject()->GetName() + " " + b->GetGameObject()->GetName());
        // Checked in every frame, so the test stops at the first one where the kept contacts drift
        // from a fresh read.
        ASSERT_EQ(live, expected);

        // Asked after the step, with no change in between, so the kept volumes have to match the
        // colliders as they stand.
        for (int q = 0; q < 10; ++q) {
            const glm::vec3 c{pos(rng), 0.5f, pos(rng)};
            const float r = unit(rng) * 3;
            Physics::OverlapSphere(c, r, results);
            std::vector<Collider*> brute;
            for (Collider* col : all)
                if (col->IsActiveAndEnabled() && col->OverlapsSphere(c, r)) brute.push_back(col);
            // OverlapSphere returns its results by instance id, so the brute-force list is put in
            // the same order before the two are compared.
            std::sort(brute.begin(), brute.end(), [](const Collider* x, const Collider* y) {
                return x->GetInstanceId() < y->GetInstanceId();
            });
            ASSERT_EQ(results, brute) << "query " << q;
        }
    }
    // Contacts must still exist at the end; otherwise the frames could have compared empty sets.
    EXPECT_GT(live.size(), 10u);
}

} // namespace
