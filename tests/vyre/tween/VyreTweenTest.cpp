/*
 * Steps a test world frame by frame and checks what tweens and delayed calls report, when they
 * complete and when they return to the pool. Most tests build a tween that writes its reports and
 * completions into the fixture, start it, step frames and compare. Tweens are registered and
 * pooled statically, outside any fixture, so each fixture clears them when it goes. The easing
 * curves are checked at the end without a world.
 */
#include "support/TestWorld.h"

#include "vyre/tween/EaseFunctions.h"
#include "vyre/tween/VyreTween.h"
#include "vyre/tween/VyreTweenCore.h"

#include <gmock/gmock.h>

#include <functional>

using namespace Vyre;

namespace {

class VyreTweenTest : public platform::test::TestWorld {
protected:
    // This body runs before the fixture's members and the world are destroyed, so tweens whose
    // callbacks capture the fixture are cleared while both still exist.
    ~VyreTweenTest() override { VyreTween::CleanAll(); }
    void Frame(float dt) { world.Step(dt); }
    std::vector<float> values;
    int completions = 0;
    // Returns the tween unstarted, so a test can still set a delay or an easing before calling
    // Start.
    VyreTween* Recorded(float from, float to, float duration) {
        return VyreTween::To(nullptr, from, to, duration)
            ->OnUpdate([this](float v) { values.push_back(v); })
            ->OnComplete([this] { ++completions; });
    }
};

TEST_F(VyreTweenTest, AZeroLengthTweenCompletesInsideStart) {
    VyreTween* tween = Recorded(0, 10, 0);
    // Counted after the tween was taken, so the one extra below is this tween going back to the
    // pool within Start.
    const std::size_t pooled = VyreTween::PooledCount();
    tween->Start();
    EXPECT_THAT(values, ::testing::ElementsAre(10.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(VyreTween::PooledCount(), pooled + 1);
    EXPECT_FALSE(tween->IsRunning());
}

TEST_F(VyreTweenTest, NothingIsReportedDuringTheDelayAndTheLastReportIsTheEnd) {
    Recorded(0, 1, 1)->SetDelay(0.5f)->Start();
    // Five frames of 0.1 use up the 0.5 delay exactly, so the sixth frame brings the first report.
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_TRUE(values.empty());
    Frame(0.1f);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_GT(values[0], 0.0f);
    // With these twelve frames 1.8 seconds have passed, more than the 1.5 of delay and duration
    // together. The extra frames would reveal a second completion.
    for (int i = 0; i < 12; ++i)
        Frame(0.1f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(VyreTweenTest, AFrameThatJumpsPastTheEndReportsOnlyTheEnd) {
    // BACK_OUT rises above its target before settling, so a single report of exactly 4 shows that
    // the end value is used, not a point on the curve.
    Recorded(2, 4, 1)->SetEase(EaseType::BACK_OUT)->Start();
    Frame(5.0f);
    EXPECT_THAT(values, ::testing::ElementsAre(4.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(VyreTweenTest, ATweenStartedByACompletionTakesItsFirstStepNextFrame) {
    // A value outside the tween's 0 to 1 range, so it can only mean that nothing was reported yet.
    float second = -1;
    VyreTween::To(nullptr, 0, 1, 0.1f)
        ->OnComplete(
            [&] { VyreTween::To(nullptr, 0, 1, 1)->OnUpdate([&](float v) { second = v; })->Start(); })
        ->Start();
    Frame(0.1f);
    EXPECT_EQ(second, -1.0f);
    Frame(0.1f);
    // One step of 0.1 in a duration of 1 gives 0.1, so the time left over from the first tween's
    // last frame is not carried across.
    EXPECT_NEAR(second, 0.1f, 1e-5f);
}

TEST_F(VyreTweenTest, AShortTimerThatRestartsItselfLetsEveryFrameEnd) {
    // Before, a frame longer than the delay advanced each new timer in the same walk, for ever.
    int fired = 0;
    // The lambda reaches itself through the captured reference, so restart has to exist for as
    // long as frames are stepped.
    std::function<void()> restart = [&] {
        ++fired;
        VyreTween::DelayedCall(0.01f, restart);
    };
    VyreTween::DelayedCall(0.01f, restart);
    // The frame is fifty times the delay, yet the timer made inside the callback has to wait for
    // the next one.
    Frame(0.5f);
    EXPECT_EQ(fired, 1);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(fired, 3);
    // The pending one stays registered and its chain starts nothing in the meantime.
    EXPECT_EQ(VyreTween::ActiveTweens().size(), 1u);
}

TEST_F(VyreTweenTest, KilledInsideItsOwnCompletionItIsPooledOnce) {
    VyreTween* tween = VyreTween::To(nullptr, 0, 1, 0.1f);
    VyreTween* reused = nullptr;
    tween->OnComplete([&] {
        tween->Kill(false);
        reused = VyreTween::To(nullptr, 5, 6, 1); // takes the object just pooled
    });
    tween->Start();
    Frame(0.2f);
    // The pool hands out its oldest tween first, so the same object comes back only when no older
    // one was waiting.
    ASSERT_EQ(reused, tween);
    // The clean-up after the callback left the new owner's tween registered.
    EXPECT_THAT(VyreTween::ActiveTweens(), ::testing::Contains(reused));
    // Clean-up that still treated the object as the finished tween could have reset this value.
    EXPECT_EQ(reused->GetFrom(), 5.0f);
}

TEST_F(VyreTweenTest, ThePoolHandsOutTheOldestCleanedTweenFirst) {
    // Enough tweens that the pool's ring wraps round and then grows while wrapped.
    auto make = [](int n) {
        std::vector<VyreTween*> made;
        for (int i = 0; i < n; ++i)
            made.push_back(VyreTween::To(nullptr, 0, 1, 1));
        return made;
    };
    auto kill = [](const std::vector<VyreTween*>& tweens) {
        for (VyreTween* t : tweens)
            t->Kill(false);
    };
    // The sizes make the order traceable: 100 of 130 are killed and 50 taken back, which leaves
    // first[50..99] at the front. Killing half and then later queues 50 and 30 more behind them,
    // so the last make drains 50 + 50 + 30 = 130 in that order.
    const std::vector<VyreTween*> all = make(130);
    const std::vector<VyreTween*> first(all.begin(), all.begin() + 100), later(all.begin() + 100, all.end());
    kill(first);
    const std::vector<VyreTween*> half = make(50);
    EXPECT_EQ(half, std::vector<VyreTween*>(first.begin(), first.begin() + 50));
    kill(half);
    kill(later);
    std::vector<VyreTween*> expected(first.begin() + 50, first.end());
    expected.insert(expected.end(), half.begin(), half.end());
    expected.insert(expected.end(), later.begin(), later.end());
    EXPECT_EQ(make(static_cast<int>(expected.size())), expected);
}

TEST_F(VyreTweenTest, KillCompletesOnlyWhenAsked) {
    VyreTween* a = Recorded(0, 3, 1);
    a->Start();
    Frame(0.1f);
    // After one frame the value is far from 3, so the final 3 and the completion come from the
    // kill itself.
    a->Kill(true);
    EXPECT_FLOAT_EQ(values.back(), 3.0f);
    EXPECT_EQ(completions, 1);
    values.clear();
    VyreTween* b = Recorded(0, 3, 1);
    b->Start();
    b->Kill(false);
    Frame(0.1f);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(VyreTweenTest, AnUnstartedTweenStaysRegisteredAndInert) {
    VyreTween* idle = Recorded(0, 1, 0.1f);
    // Ten times the duration passes, so only the missing Start can explain the silence.
    Frame(1.0f);
    EXPECT_TRUE(values.empty());
    EXPECT_THAT(VyreTween::ActiveTweens(), ::testing::Contains(idle));
}

TEST_F(VyreTweenTest, TheDriverIsOneHiddenSurvivorAndTimersRunOnIt) {
    bool called = false;
    VyreTween::DelayedCall(0.3f, [&] { called = true; });
    ASSERT_NE(world.Find("VyreTweenCore"), nullptr);
    EXPECT_TRUE(world.Find("VyreTweenCore")->SurvivesSceneLoad());
    VyreTween::DelayedCall(0.3f, [] {});
    EXPECT_EQ(world.FindObjectsOfType(rttr::type::get<VyreTweenCore>()).size(), 1u);
    // Two frames of 0.2 straddle the 0.3 delay: at 0.2 the call is still pending, at 0.4 it has
    // run.
    Frame(0.2f);
    EXPECT_FALSE(called);
    Frame(0.2f);
    EXPECT_TRUE(called);
}

TEST_F(VyreTweenTest, ATweenKilledByItsOwnUpdateNeitherCompletesNorMakesTheWalkSkipTheNext) {
    // With a frame of 0.1, length 1 is killed at a tenth of its way, while length 0.01 is already
    // over and is killed by its end report, just before it would complete.
    for (float length : {1.0f, 0.01f}) { // killed while moving, and in its final report
        SCOPED_TRACE(length);
        int completions = 0;
        VyreTween* self = VyreTween::To(nullptr, 0, 1, length);
        self->OnUpdate([&](float) {
                self->Kill(false);
                VyreTween::To(nullptr, 0, 1, 1)->Start(); // takes the object straight back from the pool
            })
            ->OnComplete([&] { ++completions; })
            ->Start();
        float next = -1;
        // Started after the killed tween, so it comes later in the walk and would be the one
        // missed if the kill shifted the list.
        VyreTween::To(nullptr, 0, 1, 1)->OnUpdate([&](float v) { next = v; })->Start();
        Frame(0.1f);
        EXPECT_EQ(completions, 0);
        EXPECT_GT(next, 0.0f) << "the tween after the killed one was skipped";
        // The callbacks refer to variables that last for one pass, so their tweens must go before
        // the next pass begins.
        VyreTween::CleanAll();
    }
}

TEST(EaseFunctions, EvaluateNamesTheUnknownCurveAndTheBackCurvesUseTheDefaultAmplitude) {
    platform::LogCapture log;
    EXPECT_EQ(EaseFunctions::Evaluate(0.5f, 1.0f, static_cast<EaseType>(25)), 0.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::ERROR, "Unknown easing state!"));
    EXPECT_FLOAT_EQ(VyreTween::EaseValue(0, 10, 0.5f, EaseType::QUAD_IN), 2.5f);
    EXPECT_FLOAT_EQ(VyreTween::EaseValue(0, 10, 0.5f, EaseType::QUAD_INOUT), 5.0f);
    // The ends are compared exactly, because a bare exponential such as 2^(10(t-1)) still gives
    // 1/1024 at t = 0.
    EXPECT_EQ(EaseFunctions::Evaluate(0.0f, 1.0f, EaseType::EXPO_IN), 0.0f);
    EXPECT_EQ(EaseFunctions::Evaluate(1.0f, 1.0f, EaseType::EXPO_OUT), 1.0f);
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(0.3f, 1.0f, EaseType::BACK_OUT),
                    EaseFunctions::BackOut(0.3f, 1.0f, EaseFunctions::defaultAmplitude));
    EXPECT_GT(EaseFunctions::Evaluate(0.7f, 1.0f, EaseType::BACK_OUT), 1.0f);
}

} // namespace
