/*
 * Feeds hand-made SDL events to the mapper and checks what the game then reads from Input: a
 * mouse, touches, two-finger gestures made from the wheel, and flags for window actions. Send()
 * passes an event on at the current time; Frame() begins a frame, runs one step and moves the
 * clock, so an event shows in Input only after the next Frame().
 */
#include "platform/render/SdlInputMapper.h"

#include "platform/input/Input.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

using namespace platform;

namespace {

class SdlInputMapperTest : public test::TestWorld {
protected:
    SdlInputMapperTest() {
        world.SetScreenSize({1080, 1920});
        Input::Install(world);
        // A 540 x 960 window whose event coordinates are its pixels.
        mapper.SetView(ScreenMapping::Between({1080, 1920}, {540, 960}), {540, 960});
    }
    // SDL keeps the modifier keys in global state, so a Shift set by the wheel test would
    // otherwise still be held in the next one.
    ~SdlInputMapperTest() override { SDL_SetModState(KMOD_NONE); }

    void Send(const SDL_Event& e) { mapper.Handle(e, now, Input::Events(), actions); }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that belongs to the
        // event's type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // One rendered frame of one step.
    void Frame() {
        // The mapper can add touches of its own here, as it does for a wheel gesture, so this has
        // to come before the step that reads them.
        mapper.BeginFrame(now, Input::Events());
        Step();
        now += 1.0 / 60;
    }

    SdlInputMapper mapper;
    SdlInputMapper::Actions actions;
    double now = 0;
};

TEST_F(SdlInputMapperTest, MouseIsThePrimaryPointerInCanvasUnitsWithYUp) {
    Send(Mouse(SDL_MOUSEMOTION, 10, 10)); // hovering moves nothing
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The window point (100, 900) doubles to (200, 1800), and counting y from the bottom of 1920
    // leaves 120.
    EXPECT_EQ(Input::MousePosition(), glm::vec3(200, 120, 0));
    Send(Mouse(SDL_MOUSEMOTION, 150, 800));
    Frame();
    EXPECT_EQ(Input::MousePosition(), glm::vec3(300, 320, 0));
    SDL_Event fromTouch = Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    fromTouch.button.which = SDL_TOUCH_MOUSEID; // SDL's copy of a touch: the touch itself counts
    Send(fromTouch);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    Send(Mouse(SDL_MOUSEBUTTONUP, 150, 800));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputMapperTest, FingersAreTouchesAndKeysAskForWindowActions) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    Send(down);
    SDL_Event second = down;
    second.tfinger.fingerId = 78;
    second.tfinger.x = 0.1f;
    Send(second);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // SDL gives finger positions as fractions of the window from the top left: 0.5 * 1080 = 540
    // and (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 1440));
    // SDL's own id of 78 is not passed on; the game sees the second finger as 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_SPACE, SDLK_F12, SDLK_F3}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Send(e);
    }
    EXPECT_TRUE(actions.togglePause);
    EXPECT_TRUE(actions.cycleSpeed);
    EXPECT_TRUE(actions.screenshot);
    EXPECT_TRUE(actions.toggleOverlay);
}

TEST_F(SdlInputMapperTest, CtrlWheelPinchesAndShiftWheelTwistsWithTwoSyntheticTouches) {
    Send(Mouse(SDL_MOUSEMOTION, 270, 480));
    auto wheel = [&](float notches, SDL_Keymod mod) {
        // A wheel event carries no modifier keys, so they are set in SDL's global state before it
        // is sent.
        SDL_SetModState(mod);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        Send(e);
    };
    auto spread = [] { return glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position); };
    wheel(2, KMOD_LCTRL);
    Frame(); // both fingers land around the mouse
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    const float start = spread();
    EXPECT_NEAR((Input::GetTouch(0).position + Input::GetTouch(1).position).x * 0.5f, 540.0f, 0.01f);
    Frame(); // the spread goes out in the next frame, so the game sees them move
    EXPECT_NEAR(spread() - start, 2 * SdlInputMapper::PINCH_STEP, 1e-3f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);

    wheel(5, KMOD_LSHIFT);
    Frame();
    const glm::vec2 d = Input::GetTouch(1).position - Input::GetTouch(0).position;
    // The angle of the line from the first finger to the second, five notches away from level.
    EXPECT_NEAR(glm::degrees(std::atan2(d.y, d.x)), 5 * SdlInputMapper::TWIST_STEP, 1e-2f);

    // The limit of 30 frames, half a second, keeps a gesture that does not end from hanging the
    // test.
    for (int i = 0; i < 30 && mapper.GestureActive(); ++i)
        Frame();
    EXPECT_FALSE(mapper.GestureActive()) << "lifted once the wheel rests";
    // A lifted touch can still be reported in the frame in which it ends, so one more frame passes
    // before counting.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

} // namespace
