// Start-up: from nothing to the first battle frame through the loading scene, offline (the shipped
// content names no remote sheet).
//   BM_StartupInProcess            content, the loading scene, its extensions one frame apart, the
//                                  battle's load and its first frame, stepped as fast as they go.
//   BM_ProcessStartToBattleFrame   the same from a process start: the built game under the
//                                  automation console, until the battle's spawner answers.
// Counters: `frames` stepped to get there, and `paced_ms`, the time with those frames paced at
// 60 frames a second as the window paces them (the goal: at most 250 ms).
#include "game/battle/Spawner.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double FRAME = 1.0 / 60.0;

std::filesystem::path FreshDataDirectory(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("lootguard-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_StartupInProcess(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::AudioDevice::SetDriver("dummy");
    const auto dir = FreshDataDirectory("startup");
    int frames = 0;
    for (auto _ : state) {
        platform::Application::SetDataDirectory(dir);
        platform::AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        platform::AssetDatabase::Clear();
        {
            platform::World world;
            if (!platform::AssetDatabase::InstallScenes(world) || !world.LoadSceneNow("Loading")) {
                state.SkipWithError("the loading scene does not load");
                break;
            }
            world.RunPendingStarts();
            frames = 0;
            while (game::Spawner::instance == nullptr && frames < 600) {
                world.Step(static_cast<float>(FRAME));
                ++frames;
            }
            world.Step(static_cast<float>(FRAME)); // the battle's first frame
            ++frames;
            state.PauseTiming();
            while (!world.Roots().empty())
                platform::DestroyImmediate(world.Roots().front().get());
            platform::PlayerPrefs::Close();
            platform::AudioDevice::Close();
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// The game in a child process, its console on two pipes.
class Game {
public:
    explicit Game(const std::filesystem::path& dataDir) {
        ::signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            std::FILE* null = std::fopen("/dev/null", "w");
            if (null != nullptr) ::dup2(::fileno(null), 2);
            for (int fd : {in[0], in[1], out[0], out[1]})
                ::close(fd);
            const std::string binary = LOOTGUARD_BINARY, data = dataDir.string();
            ::execl(binary.c_str(), binary.c_str(), "--automation", "--seed", "1", "--data-dir", data.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        input = in[1];
        output = out[0];
    }
    ~Game() {
        Send(R"({"cmd":"quit"})");
        ::close(input);
        ::close(output);
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
    }
    bool Send(const std::string& line) {
        const std::string text = line + "\n";
        return ::write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (::read(output, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

private:
    pid_t pid = -1;
    int input = -1;
    int output = -1;
};

void BM_ProcessStartToBattleFrame(benchmark::State& state) {
    const auto dir = FreshDataDirectory("process");
    int frames = 0;
    using Clock = std::chrono::steady_clock;
    double pacedSum = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Game game(dir);
        frames = 0;
        bool battle = false;
        while (!battle && frames < 600) {
            game.Send(R"({"cmd":"step","seconds":0.0166})");
            game.ReadLine();
            ++frames;
            game.Send(R"({"cmd":"get","path":"Spawner.currentStageIndex"})");
            battle = game.ReadLine().find("\"ok\":true") != std::string::npos;
        }
        game.Send(R"({"cmd":"step","seconds":0.0166})"); // the battle's first frame
        game.ReadLine();
        ++frames;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        pacedSum += (seconds + frames * FRAME) * 1000.0;
        if (!battle) state.SkipWithError("the battle never started");
    }
    state.counters["frames"] = frames;
    state.counters["paced_ms"] = benchmark::Counter(pacedSum, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProcessStartToBattleFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
