#pragma once
// The desktop window: plays the world in real time, draws it every frame and feeds it the mouse,
// touches and keys. Simulation runs in fixed steps of FramePacer::STEP, more of them per frame
// when fast-forwarding. Esc pauses (the world hears the application pause, so the game saves);
// the window then shows a "Paused" overlay and steps nothing until Esc again. F3 shows the frame
// overlay. The window sleeps out frames that come faster than the display refreshes (no vsync,
// or a vsync that does not wait): FramePacer decides.

#include "platform/core/Result.h"
#include "platform/render/FrameOverlay.h"
#include "platform/render/FramePacer.h"
#include "platform/render/PlayControl.h"

#include <filesystem>
#include <functional>
#include <memory>

struct SDL_Window;

namespace platform {

class SceneRenderer;
class SdlRenderer;
class World;

class GameWindow {
public:
    static constexpr int DEFAULT_WIDTH = 540; // portrait 9:16, half the reference canvas
    static constexpr int DEFAULT_HEIGHT = 960;

    // Fails without a display (the error says why); the caller falls back to headless.
    static Result<std::unique_ptr<GameWindow>> Open(World& world, int speed);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Until the window closes or the game asks to quit.
    void Run();

    // The starting speed (settings, --speed): not a change the player made, so not reported.
    void SetSpeed(int speed) {
        pacer.SetSpeed(speed);
        PlayControl::SetSpeed(pacer.Speed());
    }
    // The player chose another speed (Space) or pressed M (sound on or off): the game keeps them.
    std::function<void(int)> onSpeedChanged;
    std::function<void()> onToggleSound;

private:
    explicit GameWindow(World& world);
    void UpdateView();
    void SaveScreenshot();
    void DrawFrame(bool showPaused);
    void Pace(double busy);
    void ApplyPlayControl();

    World& world;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    FramePacer pacer;
    FrameOverlay overlay;
    bool paused = false;
    int screenshotCount = 0;
};

} // namespace platform
