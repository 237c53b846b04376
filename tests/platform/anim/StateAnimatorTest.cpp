/*
 * Drives a StateAnimator frame by frame and checks when its states start, end and replace each
 * other. A skeleton template written to scratch content carries the animator and a test component;
 * setting a parameter enters a state, stepping the world advances its time, and the end shows up
 * both as a call on the test component and as an event collected by the fixture. The last test
 * skips the template and adds an animator with faulty data by hand to read the reports in the log.
 */
#include "support/ScratchContent.h"
#include "support/TestWorld.h"

#include "platform/anim/StateAnimator.h"
#include "platform/assets/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <rttr/registration>
#include <unistd.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Stands in for a game enemy: the animator's end calls land on its registered methods.
class AnimTestEnemy : public Component {
public:
    int dies = 0;
    int recovers = 0;
    int steps = 0;
    void Die() {
        // Counted before the object is destroyed, though the tests read the counter only while the
        // enemy is still alive.
        ++dies;
        Destroy(GetGameObject());
    }
    void Recover() { ++recovers; }
    void Step() { ++steps; }
    // Lets rttr see the real type and its base through a base pointer, which lookup of a method by
    // name on a component depends on.
    RTTR_ENABLE(Component)
};

} // namespace

// The strings are what content refers to: the class name in "type", the method names in "endCall".
// A method missing here could not be called by name. The constructor policy yields a raw pointer
// instead of rttr's default shared pointer.
RTTR_REGISTRATION {
    rttr::registration::class_<AnimTestEnemy>("AnimTestEnemy")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .method("Die", &AnimTestEnemy::Die)
        .method("Recover", &AnimTestEnemy::Recover)
        .method("Step", &AnimTestEnemy::Step);
}

namespace {

constexpr float DT = 0.25f; // exact in binary, so durations end on a known frame

class StateAnimatorTest : public test::TestWorld {
protected:
    StateAnimatorTest() {
        // The file is written before any test body runs, and scratch already exists because
        // members are initialised before the constructor body. At 0.25 s a frame, Walk and Hit
        // last two frames and Death four.
        scratch.Write("enemies/skeleton.json", R"({
            "name": "Skeleton",
            "components": [
                {"type": "AnimTestEnemy"},
                {"type": "StateAnimator", "speed": 1,
                 "parameters": [{"name": "isWalking"}, {"name": "isHit"}, {"name": "isDead"}],
                 "states": [
                     {"name": "Walk", "parameter": "isWalking", "duration": 0.5, "loop": true, "endCall": "Step"},
                     {"name": "Hit", "parameter": "isHit", "duration": 0.5, "endCall": "Recover"},
                     {"name": "Death", "parameter": "isDead", "duration": 1, "endCall": "Die"}]}]})");
    }

    // Makes a new skeleton on each call and points enemy and animator at it. A failed ASSERT here
    // leaves this function but not the calling test.
    void Spawn() {
        auto tmpl = AssetDatabase::LoadTemplate("enemies/skeleton.json");
        ASSERT_TRUE(tmpl.Ok()) << tmpl.ErrorText();
        GameObject* object = Instantiate(tmpl.Value());
        enemy = object->GetComponent<AnimTestEnemy>();
        animator = object->GetComponent<StateAnimator>();
        // The handler writes into the fixture, so names from several spawned skeletons would
        // gather in one list unless it is cleared.
        animator->onStateEnded.Subscribe([this](std::string state) { ended.push_back(state); });
    }

    test::ScratchContent scratch{"anim"};
    AnimTestEnemy* enemy = nullptr;
    StateAnimator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(StateAnimatorTest, DeathStateCallsDieWhenItsTimeIsUp) {
    // Frames are duration / (speed * DT): 1 / (1 * 0.25) = 4 and 1 / (2 * 0.25) = 2.
    for (auto [speed, frames] : {std::pair{1.0f, 4}, {2.0f, 2}}) {
        ended.clear();
        Spawn();
        // A Ref turns empty when its object is destroyed, whereas enemy and animator are plain
        // pointers. After the last step only the Ref and the list may be looked at.
        Ref<GameObject> object = enemy->GetGameObject();
        animator->SetSpeed(speed);
        animator->SetBool("isDead", true);
        EXPECT_TRUE(animator->IsPlaying("Death"));
        // One frame short of the end, for example 0.75 s of 1 s at speed 1, nothing may have fired
        // yet.
        Step(frames - 1, DT);
        EXPECT_EQ(enemy->dies, 0) << "speed " << speed;
        EXPECT_TRUE(animator->IsPlaying("Death"));
        Step(1, DT);
        EXPECT_TRUE(object.IsEmpty()) << "speed " << speed; // Die destroyed it at the end of that frame
        EXPECT_THAT(ended, ElementsAre("Death"));
    }
}

TEST_F(StateAnimatorTest, RepeatedOrUnknownParametersChangeNothing) {
    Spawn();
    animator->SetBool("isHit", true);
    Step(1, DT);
    animator->SetBool("isHit", true); // no restart: the hit ends on time
    EXPECT_FLOAT_EQ(animator->StateTime(), DT);
    Step(1, DT);
    EXPECT_EQ(enemy->recovers, 1);
    EXPECT_EQ(animator->currentState, "");
    EXPECT_TRUE(animator->GetBool("isHit")); // parameters stay as set
    // A state is entered by a change of its parameter, not by the parameter being true. To be hit
    // again, isHit would have to go false first.
    animator->SetBool("isHit", true);        // still true: no second hit
    EXPECT_EQ(animator->currentState, "");

    // An unknown name is reported but not added, so the list keeps its three entries and reading
    // the name gives false.
    animator->SetBool("isFlying", true);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "animator on /Skeleton has no parameter \"isFlying\""));
    EXPECT_FALSE(animator->GetBool("isFlying"));
    EXPECT_EQ(animator->parameters.size(), 3u);
    EXPECT_EQ(animator->currentState, "");
}

TEST_F(StateAnimatorTest, LoopsEndOnceAndLaterStatesReplaceEarlierOnes) {
    Spawn();
    animator->SetBool("isWalking", true);
    // Two frames are the first 0.5 s cycle, which makes the one end call. The six frames after it
    // are three more full cycles.
    Step(2, DT);
    EXPECT_EQ(enemy->steps, 1);
    Step(6, DT);
    EXPECT_EQ(enemy->steps, 1); // later cycles are silent
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    EXPECT_THAT(ended, ElementsAre("Walk"));

    // The walk's own condition turning false leaves it without an end.
    animator->SetBool("isWalking", false);
    EXPECT_EQ(animator->currentState, "");

    // A hit interrupted by death never recovers; speed 0 holds the death until it is let go.
    animator->SetBool("isHit", true);
    // Half of the hit has passed when death takes over, so its Recover call is still pending and
    // must be dropped.
    Step(1, DT);
    animator->SetBool("isDead", true);
    EXPECT_TRUE(animator->IsPlaying("Death"));
    animator->SetSpeed(0);
    // At speed 0 these 20 frames add no time. The death therefore still needs its full four frames
    // afterwards: three leave it at 0.75 s, the fourth ends it.
    Step(20, DT);
    EXPECT_EQ(enemy->dies, 0);
    animator->SetSpeed(1);
    Step(3, DT);
    EXPECT_EQ(enemy->dies, 0);
    EXPECT_EQ(enemy->recovers, 0);
    Step(1, DT);
    // The interrupted hit is absent from the list: being replaced raises no end event, just as
    // leaving the walk did not add a second "Walk".
    EXPECT_THAT(ended, ElementsAre("Walk", "Death"));
}

TEST_F(StateAnimatorTest, ContentMistakesAreReported) {
    auto made = std::make_unique<StateAnimator>();
    made->parameters = {{"isDead", false}, {"isDead", false}};
    // Death asks for a parameter that is not listed; Fade has no parameter, which is allowed and
    // not reported, but a negative duration and an end call that nothing answers.
    made->states = {{"Death", "isGone", true, 1.0f, "", false}, {"Fade", "", true, -1.0f, "Vanish", false}};
    made->currentState = "Dancing";
    GameObject* object = GameObject::Create("Ghost");
    // Adding the component hands over its ownership and triggers the checks, so the data has to be
    // complete before this line.
    auto* animator = static_cast<StateAnimator*>(object->AddComponentOwned(std::move(made)));
    // All four mistakes come from the one add: the checks go on after the first fault.
    for (const char* error :
         {"animator on /Ghost: parameter \"isDead\" is listed twice",
          "animator on /Ghost: state \"Death\" is entered by \"isGone\", which is not one of its "
          "parameters",
          "animator on /Ghost: state \"Fade\" has a negative duration (-1)",
          "animator on /Ghost: currentState \"Dancing\" is not one of its states"})
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, error)) << error;
    // The unknown starting state is dropped, leaving the animator idle.
    EXPECT_EQ(animator->currentState, "");

    // With the duration mended, Fade lasts two frames. Play starts it by name because no parameter
    // leads to it.
    animator->states[1].duration = 0.5f;
    animator->Play("Fade");
    Step(2, DT);
    EXPECT_TRUE(log.ContainsSubstring(
        LogLevel::WARNING, "animator on /Ghost: state \"Fade\" ends with \"Vanish\", but no component"));
}

} // namespace
