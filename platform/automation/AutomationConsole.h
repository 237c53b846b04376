#pragma once
// The automation console: one JSON command per line in, exactly one JSON answer per command out,
// in order. Testers and tools drive the game through it (`lootguard --automation`), so what it
// accepts and answers is a contract: commands only ever gain arguments.
//
// Every answer has "ok"; a failed one has "error", which starts with the command and names what
// was wrong ("get: path \"Spawner.nope\": Spawner has no field \"nope\" (fields: ...)"). A bad
// command changes nothing and the console goes on. Blank lines get no answer.
//
// Commands run between frames. Gestures (tap, drag) go through Input's event queue, the path
// window events take, and step the frames they need.

#include "platform/core/Result.h"

#include <functional>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class World;

class AutomationConsole {
public:
    static constexpr float DEFAULT_DT = 1.0f / 60.0f;
    // So a typo such as seconds 1e9 cannot hang the console.
    static constexpr double MAX_FRAMES_PER_COMMAND = 10'000'000;
    // Bounds of step: a frame shorter than a tenth of a millisecond or longer than a second is no
    // frame the game is made for, and a day of game time is more than any test needs at once.
    static constexpr double MIN_DT = 0.0001;
    static constexpr double MAX_DT = 1.0;
    static constexpr double MAX_STEP_SECONDS = 86'400;
    // A drag is a gesture: a minute is already far longer than a finger takes.
    static constexpr double MAX_DRAG_SECONDS = 60;
    // Limits of one line: longer lines are refused unread, deeper ones unparsed. No command
    // needs more; without them a hostile line could exhaust memory or the stack.
    static constexpr std::size_t MAX_LINE_BYTES = 1 << 20;
    static constexpr int MAX_DEPTH = 64;
    // Tap and drag points, in canvas units: a screen is a few thousand units wide, and a point a
    // million units away can only be a mistake.
    static constexpr double MAX_COORDINATE = 1'000'000;
    // Errors never grow beyond this, whatever the line held.
    static constexpr std::size_t MAX_ERROR_BYTES = 4096;

    // Installs Input on the world if it is not yet.
    explicit AutomationConsole(World& world);

    // Answers one line; null (no answer) for a blank line.
    nlohmann::json Execute(const std::string& line);

    // After a quit command, or once the game asked to quit (Application::Quit).
    bool QuitRequested() const;

    // Answers each line of in on out (flushed after each answer) until quit or end of input.
    // A line longer than MAX_LINE_BYTES is answered with an error and skipped without being kept.
    void Run(std::istream& in, std::ostream& out);

    // Commands of the layers above platform (they cannot be in the table here), registered at
    // start-up. They answer like the built-in ones: arguments are checked against `arguments`, an
    // error is prefixed with the command. Registering a name again replaces it.
    using ExtraRun = std::function<Result<nlohmann::json>(World& world, const nlohmann::json& args)>;
    struct ExtraCommand {
        std::string name;
        std::vector<std::string> arguments;
        ExtraRun run;
    };
    static void RegisterCommand(std::string name, std::vector<std::string> arguments, ExtraRun run);
    static const std::vector<ExtraCommand>& ExtraCommands();

    // The JSON as an error shows it: at most about `limit` bytes, never the whole of a big value.
    static std::string Shown(const nlohmann::json& value, std::size_t limit = 60);

private:
    // Commands answer without the command name in front of an error; Execute adds it.
    Result<nlohmann::json> Step(const nlohmann::json& args);
    Result<nlohmann::json> Get(const nlohmann::json& args);
    Result<nlohmann::json> Set(const nlohmann::json& args);
    Result<nlohmann::json> Call(const nlohmann::json& args);
    Result<nlohmann::json> Find(const nlohmann::json& args);
    Result<nlohmann::json> Tap(const nlohmann::json& args);
    Result<nlohmann::json> Drag(const nlohmann::json& args);
    Result<nlohmann::json> Pause(const nlohmann::json& args);
    Result<nlohmann::json> Focus(const nlohmann::json& args);
    Result<nlohmann::json> LogLines(const nlohmann::json& args);
    Result<nlohmann::json> Watch(const nlohmann::json& args);
    Result<nlohmann::json> Screenshot(const nlohmann::json& args);
    Result<nlohmann::json> Quit(const nlohmann::json& args);

    // A screen point from {"x","y"} or from an object, {"id"}: a UI element at the centre of its
    // world rectangle, a scene object where the main camera shows it.
    Result<glm::vec2> ScreenPoint(const nlohmann::json& point, const std::string& what);
    Result<glm::vec2> ScreenPointOfObject(std::int64_t id);
    void StepFrame();
    Result<nlohmann::json> Answer(const std::string& line);
    static const ExtraCommand* FindExtraCommand(const std::string& name);
    Result<nlohmann::json> RunExtra(const ExtraCommand& extra, const std::string& command,
                                    const nlohmann::json& args);
    nlohmann::json TimeAnswer() const;

    World& world;
    bool quitCommand = false;
};

} // namespace platform
