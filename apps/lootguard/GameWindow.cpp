/*
 * Plays the world in an SDL window in real time. Open builds the window, the renderer and the
 * scene in that order, and the destructor takes them down in reverse. Each pass of Run drains the
 * SDL events, applies what was asked through PlayControl, steps the world as often as the pacer
 * says, draws, and sleeps if the pacer wants it. PlayControl and the input mapper are static state
 * that outlives a window, so Open resets pause and speed and Run clears the pause when it ends.
 */
#include "GameWindow.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlInputMapper.h"
#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <cstdlib>
#include <fmt/format.h>
#include <string>

namespace platform {

namespace {
SdlInputMapper& Mapper() {
    static SdlInputMapper mapper;
    return mapper;
}
} // namespace

GameWindow::GameWindow(World& world_) : world(world_) {}

Result<std::unique_ptr<GameWindow>> GameWindow::Open(World& world, int speed) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return MakeError(std::string("cannot open a window: ") + SDL_GetError());
    // Made right after SDL starts, so that on each later error return its destructor closes what
    // exists so far and shuts the subsystems down. Before this line there is nothing to undo.
    std::unique_ptr<GameWindow> out(new GameWindow(world));
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see or
    // close would run for ever. Asking for one of them by name (SDL_VIDEODRIVER) is deliberate.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver != nullptr ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") &&
        std::getenv("SDL_VIDEODRIVER") == nullptr)
        return MakeError("cannot open a window: there is no display (SDL found only its \"" + name +
                         "\" driver)");
    out->window =
        SDL_CreateWindow("Loot Guard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DEFAULT_WIDTH,
                         DEFAULT_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (out->window == nullptr) return MakeError(std::string("cannot open a window: ") + SDL_GetError());
    auto renderer = SdlRenderer::ForWindow(out->window);
    if (!renderer) return MakeError(renderer.ErrorText());
    out->renderer = std::move(renderer.Value());
    out->scene = std::make_unique<SceneRenderer>(*out->renderer);
    out->pacer.SetSpeed(speed);
    PlayControl::SetPaused(false);
    // The pacer's own speed is passed on, not the argument, so both sides agree and
    // ApplyPlayControl does not report the starting speed as a change.
    PlayControl::SetSpeed(out->pacer.Speed());
    out->UpdateView();
    return out;
}

GameWindow::~GameWindow() {
    // The scene was built on the renderer and the renderer on the window, so they go in this
    // order. Left to the members' own destructors they would go after SDL_DestroyWindow, since
    // those run once this body is done.
    scene.reset();
    renderer.reset();
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::UpdateView() {
    // On a high density display the output has more pixels than the window has units: a 540 x 960
    // window at scale 2 draws 1080 x 1920. The mapper gets both sizes, because SDL reports the
    // mouse in window units.
    const glm::vec2 pixels(renderer->OutputSize());
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    world.SetScreenSize(ScreenMapping::CanvasSizeFor(pixels));
    Mapper().SetView(ScreenMapping::Between(world.ScreenSize(), pixels), glm::vec2(w, h));
    // The window may have moved to a display with another refresh rate.
    SDL_DisplayMode mode;
    // SDL gives a refresh rate of 0 when it is unspecified; 0.0 is then passed on instead of
    // dividing by it. At 60 Hz the interval is 1/60 s, about 16.7 ms.
    const bool known = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0;
    pacer.SetRefreshInterval(known ? 1.0 / mode.refresh_rate : 0.0);
}

void GameWindow::SaveScreenshot() {
    const auto file = Application::DataDirectory() / fmt::format("screenshot-{}.png", ++screenshotCount);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (Status saved = Screenshot::Save(world, file); !saved)
        Log::Warning("screenshot: {0}", saved.ErrorText());
    else
        Log::Info("screenshot saved to {0}", file.string());
}

void GameWindow::DrawFrame(bool showPaused) {
    scene->Build(world);
    const glm::vec2 canvas = world.ScreenSize();
    if (showPaused) {
        scene->AddOverlayRect({0, 0, canvas.x, canvas.y}, {0, 0, 0, 0.55f});
        scene->AddOverlayText("Paused", canvas * 0.5f, 120.0f, Color::White());
        scene->AddOverlayText("Tap or Esc to play on", canvas * 0.5f - glm::vec2(0, 120), 44.0f,
                              {1, 1, 1, 0.8f});
    } else if (pacer.Speed() > 1) {
        scene->AddOverlayText(fmt::format("x{}", pacer.Speed()), {canvas.x - 80, canvas.y - 60}, 56.0f,
                              {1.0f, 0.85f, 0.2f, 1.0f});
    }
    overlay.Draw(*scene, canvas);
    scene->Draw();
}

void GameWindow::Pace(double busy) {
    const bool wasPacing = pacer.Pacing();
    // This call can switch pacing on or off, so the state is read before and after it, and only a
    // switch is logged, not each frame.
    const double sleep = pacer.SleepAfterFrame(busy);
    if (pacer.Pacing() != wasPacing) {
        if (pacer.Pacing())
            Log::Info(
                "vsync claimed but frames take {0:.1f} ms (display {1:.1f} ms): the window paces itself",
                pacer.MeanBusy() * 1000.0, pacer.RefreshInterval() * 1000.0);
        else
            Log::Info("vsync paces the window");
    }
    if (sleep > 0.0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0 + 0.5)); // whole milliseconds
}

// The keys and the game's buttons both ask through PlayControl; the window is where it takes effect.
void GameWindow::ApplyPlayControl() {
    // paused is the window's own copy, so the world hears only of changes: two toggles between
    // calls cancel out.
    if (PlayControl::IsPaused() != paused) {
        paused = PlayControl::IsPaused();
        world.SetApplicationPaused(paused);
        if (paused)
            Log::Info("paused");
        else
            Log::Info("resumed");
    }
    if (PlayControl::Speed() != pacer.Speed()) {
        pacer.SetSpeed(PlayControl::Speed());
        Log::Info("speed x{0}", pacer.Speed());
        if (onSpeedChanged) onSpeedChanged(pacer.Speed());
    }
}

void GameWindow::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double last = now();
    const bool vsync = renderer->HasVsync();
    pacer.SetVsyncClaimed(vsync);
    Log::Info("window open: {0} x {1} canvas units, speed x{2}{3}", world.ScreenSize().x,
              world.ScreenSize().y, pacer.Speed(), vsync ? ", vsync" : "");
    bool running = true;
    while (running && !Application::QuitRequested()) {
        const double frameStart = now();
        SdlInputMapper::Actions actions;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateView();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    world.SetApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    world.SetApplicationFocus(false);
                    break;
                default:
                    break;
                }
                continue;
            }
            // The world steps nothing while paused, so the game's own pause button cannot hear the
            // press that resumes: the window takes it.
            if (paused && (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN)) {
                // The pause itself ends in ApplyPlayControl after this loop. Until then paused
                // stays true, so further presses in the same batch are swallowed too and do not
                // reach the game.
                PlayControl::SetPaused(false);
                continue;
            }
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_m && event.key.repeat == 0 &&
                onToggleSound)
                onToggleSound();
            Mapper().Handle(event, frameStart, Input::Events(), actions);
        }
        if (actions.quit) running = false;
        if (actions.togglePause) PlayControl::TogglePause();
        if (actions.cycleSpeed) PlayControl::CycleSpeed();
        // Runs after the events and before the steps, so a pause asked for in this frame already
        // holds back its steps.
        ApplyPlayControl();
        if (actions.toggleOverlay) overlay.Toggle();
        if (actions.screenshot) SaveScreenshot();

        // Measured from start to start, so the last frame's drawing and sleep count as time to
        // play. last moves on during a pause too, which keeps the paused time from being made up
        // in a burst on resuming.
        const double elapsed = frameStart - last;
        last = frameStart;
        Mapper().BeginFrame(frameStart, Input::Events());
        const int steps = pacer.StepsFor(paused ? 0.0 : elapsed);
        const double stepping = now();
        for (int i = 0; i < steps && !Application::QuitRequested(); ++i)
            world.Step(FramePacer::STEP);
        const double simulated = now();

        DrawFrame(paused);
        const double drawn = now();
        // The present's wait for the display is pacing, not drawing.
        overlay.AddFrame({elapsed, simulated - stepping, drawn - simulated - renderer->PresentSeconds(),
                          world.ObjectCount(), renderer->DrawCalls()});
        Pace(drawn - frameStart);
    }
    // Leaving while paused ends the pause in the world as well, so it does not outlast the window.
    if (paused) world.SetApplicationPaused(false);
    PlayControl::SetPaused(false);
}

} // namespace platform
