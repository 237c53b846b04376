/*
 * Drives camera gestures, floating notification texts, flying icons and sprite sheet swapping by
 * stepping a test world and reading the components afterwards. Input is queued or a call is made
 * first, and the following steps play it out, so expected values follow from the number of steps
 * times their length. Finger gestures and the active floating text are read from static members,
 * which each frame or a new behaviour updates. One test uses a full battle, to see that refused
 * purchases reach the floating text.
 */
#include "support/BattleWorld.h"

#include "game/battle/CameraControl.h"
#include "game/battle/DetectTouchMovement.h"
#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/battle/MoveAnimation.h"
#include "game/battle/SpriteSheetAnimation.h"
#include "game/board/MergePlane.h"
#include "game/economy/CurrencyManager.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

using namespace platform;
using game::DetectTouchMovement;
using game::FloatingNotificationTextBehaviour;
using game::FloatingNotificationTextProvider;

namespace {

TEST(DetectTouchMovement, AngleIsTheLinesDirectionFromZeroTo360) {
    struct Case {
        glm::vec2 from, to;
        float degrees;
    };
    // The result is never negative: from (2, 2) to (3, 1) the direction is (1, -1), which is -45
    // degrees and is given as 315. Two equal points have no direction and give 0.
    const Case cases[] = {{{0, 0}, {1, 0}, 0},    {{0, 0}, {0, 1}, 90},  {{0, 0}, {-1, 0}, 180},
                          {{0, 0}, {0, -1}, 270}, {{2, 2}, {3, 1}, 315}, {{5, 5}, {5, 5}, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(DetectTouchMovement::Angle(c.from, c.to), c.degrees, 1e-3f);
}

class TwoFingerTest : public test::TestWorld {
protected:
    // Input has to be installed in the world before events are pushed; Down and Move just queue an
    // event, and the next Step acts on it.
    TwoFingerTest() { Input::Install(world); }
    void Down(int id, glm::vec2 at) { (void)Input::Events().Push({PointerEventType::DOWN, id, at}); }
    void Move(int id, glm::vec2 to) { (void)Input::Events().Push({PointerEventType::MOVE, id, to}); }
};

TEST_F(TwoFingerTest, ATwistRollsTheCameraAndAPinchMovesItAlongZ) {
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<game::CameraControl>();
    Down(0, {100, 100});
    Down(1, {200, 100});
    // This step takes in the starting positions, so that the next move has an earlier finger line
    // to be compared with.
    Step();
    // The second finger turns the line by 10 degrees about the first.
    const float r = 100.0f, a = glm::radians(10.0f);
    Move(1, {100 + r * std::cos(a), 100 + r * std::sin(a)});
    Step();
    EXPECT_NEAR(DetectTouchMovement::turnAngleDelta, 10.0f * DetectTouchMovement::pinchTurnRatio, 1e-2f);
    const glm::vec3 roll = glm::degrees(glm::eulerAngles(camera->GetTransform()->GetRotation()));
    // The camera rolls against the fingers: the 10 degrees scaled by pinchTurnRatio come to
    // 15.708, and the roll is the negative of that.
    EXPECT_NEAR(roll.z, -15.708f, 1e-2f);
    EXPECT_NEAR(camera->GetTransform()->GetPosition().z, 0.0f, 1e-3f); // the distance stayed

    Move(1, {100 + 1.5f * r * std::cos(a), 100 + 1.5f * r * std::sin(a)}); // apart by 50, no turn
    Step();
    EXPECT_NEAR(DetectTouchMovement::pinchDistanceDelta, 50.0f, 1e-2f);
    EXPECT_EQ(DetectTouchMovement::turnAngleDelta, 0.0f);
    // The finger distance goes from 100 to 150, and the camera, which was at z = 0, moves by the
    // same 50.
    EXPECT_NEAR(camera->GetTransform()->GetPosition().z, 50.0f, 1e-2f);

    Step(); // nobody moved: no gesture
    // The deltas are static, so a frame without movement has to reset them; otherwise the last
    // pinch would go on moving the camera.
    EXPECT_EQ(DetectTouchMovement::pinchDistanceDelta, 0.0f);
    EXPECT_EQ(DetectTouchMovement::pinchDistance, 0.0f);
}

class FloatingTextTest : public test::TestWorld {
protected:
    FloatingTextTest() {
        // The third argument gives the object a RectTransform, which the rise of the text needs.
        GameObject* object = GameObject::Create("Floating", nullptr, true);
        group = object->AddComponent<CanvasGroup>();
        label = object->AddComponent<Text>();
        floating = object->AddComponent<FloatingNotificationTextBehaviour>();
        floating->CanvasGroupComponent = group;
        floating->TextComponent = label;
    }
    CanvasGroup* group = nullptr;
    Text* label = nullptr;
    FloatingNotificationTextBehaviour* floating = nullptr;
};

TEST_F(FloatingTextTest, ATextStaysForThreeQuartersOfItsTimeThenFades) {
    ASSERT_EQ(FloatingNotificationTextProvider::active, floating);
    FloatingNotificationTextProvider::ShowText("Not enough gold!", 4.0f);
    EXPECT_EQ(label->GetText(), "Not enough gold!");
    Step(30, 0.1f); // 3 s
    // Of the 4 s, the first 3 s are shown at full alpha and the last second fades from 1 to 0, so
    // 3.5 s gives 0.5. The tolerance there allows for the summed rounding of the 0.1 s steps.
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    Step(5, 0.1f); // 3.5 s
    EXPECT_NEAR(group->alpha, 0.5f, 0.03f);
    Step(6, 0.1f); // past 4 s
    EXPECT_EQ(group->alpha, 0.0f);
    // The object stays active after fading out and is invisible through its alpha alone, so it can
    // show the next text.
    EXPECT_TRUE(floating->GetGameObject()->ActiveSelf());
    EXPECT_GT(floating->GetGameObject()->GetRectTransform()->anchoredPosition.y, 0.0f); // it rose
}

TEST_F(FloatingTextTest, ASecondTextRestartsTheTiming) {
    floating->ShowText("first", 1.0f);
    // At 0.9 s the first text is already fading, since its fade begins at 0.75 s. Had the second
    // text kept that timing, it would be gone 0.5 s later instead of at full alpha.
    Step(9, 0.1f);
    floating->ShowText("second", 1.0f);
    Step(5, 0.1f);
    EXPECT_EQ(label->GetText(), "second");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Half of the time has passed but three quarters of the rise is done, which fits a quadratic
    // ease-out: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(floating->GetGameObject()->GetRectTransform()->anchoredPosition.y,
                floating->riseDistance * 0.75f,
                floating->riseDistance * 0.1f); // rising again from its rest place
}

TEST(FloatingTextProvider, WithoutABehaviourOnlyATraceIsWritten) {
    LogCapture log;
    // The pointer is static and may have been set by an earlier test, so it is cleared here.
    FloatingNotificationTextProvider::active = nullptr;
    FloatingNotificationTextProvider::ShowText("nobody", 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "There is no FloatingNotificationText assigned"));
}

class FloatingTextBattleTest : public game::test::BattleWorld {};

TEST_F(FloatingTextBattleTest, BuyingWithoutGoldOrRoomSaysSo) {
    LoadBattle();
    ASSERT_NE(FloatingNotificationTextProvider::active, nullptr);
    const Text* label = FloatingNotificationTextProvider::active->TextComponent.Get();
    ASSERT_NE(label, nullptr);
    // Taking away exactly the gold that is there leaves 0, whatever the battle started with.
    game::CurrencyManager::instance->ModifyGold(-game::CurrencyManager::instance->GetGold());
    game::MergePlane::instance->CreateRandomTurret();
    EXPECT_EQ(label->GetText(), "Not enough gold!");
    game::CurrencyManager::instance->ModifyGold(100000);
    // More purchases than the board has room for, with enough gold that the last refusal is about
    // space and not about price.
    for (int i = 0; i < 20; ++i)
        game::MergePlane::instance->CreateRandomTurret();
    EXPECT_EQ(label->GetText(), "The merge area is full!");
}

} // namespace

namespace {

class FlyingIconsTest : public test::TestWorld {
protected:
    FlyingIconsTest() {
        world.SetScreenSize({1080, 1920});
        GameObject* canvasObject = GameObject::Create("Canvas", nullptr, true);
        canvasObject->AddComponent<Canvas>();
        RectTransform* c = canvasObject->GetRectTransform();
        c->anchorMin = {0, 0};
        c->anchorMax = {1, 1};
        c->sizeDelta = {0, 0};
        from = GameObject::Create("Chest", canvasObject, true);
        from->GetRectTransform()->anchoredPosition = {0, -300};
        to = GameObject::Create("GoldCounter", canvasObject, true);
        to->GetRectTransform()->anchoredPosition = {-400, 800};
    }
    // Chest and GoldCounter are children of the canvas too, hence the 2 taken off. The holder
    // object is not counted, as it does not sit under the canvas.
    std::size_t Icons() const { return world.Find("Canvas")->ChildCount() - 2; }
    GameObject* from = nullptr;
    GameObject* to = nullptr;
};

TEST_F(FlyingIconsTest, AtMostTwentyIconsFlyAndTheCallbackRunsWhenTheLastArrives) {
    int finished = 0;
    GameObject* holder = game::AnimationHandler::MoveSprites(
        "coin", from, to, 35, [&] { ++finished; }, true);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(Icons(), 20u);
    Step(30, 0.05f); // 1.5 s: past the burst, still flying (0.5 s + at least 0.7 s)
    EXPECT_EQ(finished, 0);
    // The slowest icon needs 0.5 s of burst and 1.2 s of flight, 1.7 s in total, so 2.5 s is past
    // every arrival.
    Step(20, 0.05f); // 2.5 s: every icon has arrived at the goal, shrunk, and been removed
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Icons(), 0u);
    EXPECT_EQ(world.Find("MoveAnimation"), nullptr);
}

TEST_F(FlyingIconsTest, IconsEndOnTheGoalAtAFifthOfTheirSize) {
    game::AnimationHandler::MoveSprites("coin", from, to, 1, nullptr, false);
    // Children 0 and 1 are the chest and the counter, so the single icon is child 2. Without the
    // burst it starts exactly on the chest.
    GameObject* icon = world.Find("Canvas")->GetChild(2);
    EXPECT_EQ(icon->GetRectTransform()->GetCanvasPoint(), from->GetRectTransform()->GetCanvasPoint());
    int frames = 0;
    // The limit of 100 frames makes a tween that never ends fail the test instead of hanging it.
    while (TweenService::Count(icon) > 0 && frames < 100) {
        Step(1, 0.05f);
        ++frames;
    }
    // The flight took 0.7 to 1.2 s; the icon is still there in the frame it arrived.
    EXPECT_GE(frames, 14);
    // At 0.05 s a frame, 0.7 s is 14 frames and 1.2 s is 24.
    EXPECT_LE(frames, 24);
    EXPECT_EQ(icon->GetRectTransform()->GetCanvasPoint(), to->GetRectTransform()->GetCanvasPoint());
    EXPECT_FLOAT_EQ(icon->GetTransform()->GetLocalScale().x, game::MoveAnimation::ARRIVAL_SCALE);
}

TEST_F(FlyingIconsTest, IconsWhoseTweensWereStoppedGoOnceTheirLongestFlightIsOver) {
    int finished = 0;
    game::AnimationHandler::MoveSprites(
        "coin", from, to, 5, [&] { ++finished; }, true);
    Step(4, 0.05f);
    TweenService::Stop(); // no icon reports its arrival now
    // 34 steps of 0.05 s have now passed, which is 1.7 s: 0.5 s of burst plus the longest flight
    // of 1.2 s. The icons must not be removed before that, even though their tweens are gone.
    Step(30, 0.05f);      // 1.7 s: within the blast and the longest flight
    EXPECT_EQ(Icons(), 5u);
    EXPECT_EQ(finished, 0);
    Step(12, 0.05f); // past it, with room to spare
    EXPECT_EQ(Icons(), 0u);
    // The callback does not depend on the arrivals: the time limit removes the icons and still
    // calls back once.
    EXPECT_EQ(finished, 1);
}

TEST_F(FlyingIconsTest, NoIconsStillCallsBackOnTheNextFrame) {
    int finished = 0;
    game::AnimationHandler::MoveSprites(
        "coin", from, to, 0, [&] { ++finished; }, false);
    // The callback does not run inside MoveSprites, so a caller can finish its own work first,
    // just as when icons do fly.
    EXPECT_EQ(finished, 0);
    Step();
    EXPECT_EQ(finished, 1);
}

} // namespace

namespace {

class SpriteSheetTest : public test::TestWorld {
protected:
    SpriteSheetTest() { AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR); }
};

TEST_F(SpriteSheetTest, TheFrameOfTheSameNameComesFromTheChosenSheet) {
    GameObject* chest = GameObject::Create("Chest");
    auto* renderer = chest->AddComponent<SpriteRenderer>();
    auto* sheet = chest->AddComponent<game::SpriteSheetAnimation>();
    sheet->SpriteSheetName = "Gold";
    renderer->sprite = "AnimationSprites/Chests/Wood/open"; // what the animation sets
    // The animation's path names the Wood sheet; the step keeps its last part, "open", and takes
    // that frame from the Gold sheet instead.
    Step();
    EXPECT_EQ(sheet->LoadedSpriteSheetName, "Gold");
    EXPECT_EQ(renderer->sprite, "AnimationSprites/Chests/Gold/open");
    sheet->SpriteSheetName = "Silver";
    renderer->sprite = "AnimationSprites/Chests/Wood/closed";
    Step();
    EXPECT_EQ(renderer->sprite, "AnimationSprites/Chests/Silver/closed");
    renderer->sprite = "AnimationSprites/Chests/Wood/broken";
    // The missing frame is looked up over three frames, yet one warning is expected, so the log
    // does not fill up while the animation stays on it.
    Step(3);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u); // a missing frame is a data error, reported once
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "has no frame \"broken\""));
}

} // namespace
