#include "platform/automation/AutomationConsole.h"

#include "platform/automation/AutomationPath.h"
#include "platform/automation/EventWatch.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/Screenshot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

namespace platform {
namespace {

using nlohmann::json;

// Text cut to at most `limit` bytes, at a UTF-8 character boundary, marked with "...".
std::string Cut(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t cut = limit > 3 ? limit - 3 : 0;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    text += "...";
    return text;
}

// Writes value until out passes limit. Every nesting level writes a bracket, so the recursion
// ends within `limit` levels however deep the value is, and a long text costs only its start.
void AppendShown(const json& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    const bool array = value.is_array();
    if (array || value.is_object()) {
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (!array) {
                AppendShown(json(Cut(it.key(), limit)), out, limit);
                out += ':';
            }
            AppendShown(it.value(), out, limit);
        }
        out += array ? ']' : '}';
        return;
    }
    if (value.is_string()) {
        out += json(Cut(value.get_ref<const std::string&>(), limit))
                   .dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    }
    std::string text = value.dump();
    // Testers write 1e30, not the 1e+30 the printer makes of it.
    if (value.is_number_float())
        if (auto plus = text.find("e+"); plus != std::string::npos) text.erase(plus + 1, 1);
    out += text;
}

// How deep the line's lists and objects nest, counted before the line is parsed: printing a
// value (for an error, say) recurses once per level, so an unbounded depth could exhaust the stack.
int NestingDepth(std::string_view line) {
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (const char c : line) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string Shown(const json& value) {
    return AutomationConsole::Shown(value);
}

// A path as errors name it: a long one only by its start.
std::string PathText(const std::string& path) {
    return Quoted(Cut(path, 200));
}

Error BadArgument(const char* key, const char* expected, const json& value) {
    return MakeError(Quoted(key) + " must be " + expected + ", got " + Shown(value));
}

Result<double> Number(const json& args, const char* key) {
    if (!args.contains(key)) return MakeError("missing " + Quoted(key));
    const json& value = args[key];
    if (!value.is_number()) return BadArgument(key, "a number", value);
    return value.get<double>();
}

Result<double> NumberOr(const json& args, const char* key, double fallback) {
    return args.contains(key) ? Number(args, key) : Result<double>(fallback);
}

// A screen coordinate, bounded so that it stays a float and the renderer never sees it grow
// into integer overflow.
Result<double> Coordinate(const json& args, const char* key) {
    auto value = Number(args, key);
    if (!value) return value;
    if (!(std::abs(value.Value()) <= AutomationConsole::MAX_COORDINATE))
        return BadArgument(key, "from -1000000 to 1000000", args[key]);
    return value;
}

Result<bool> Bool(const json& args, const char* key) {
    if (!args.contains(key)) return MakeError("missing " + Quoted(key));
    const json& value = args[key];
    if (!value.is_boolean()) return BadArgument(key, "true or false", value);
    return value.get<bool>();
}

Result<std::string> Text(const json& args, const char* key) {
    if (!args.contains(key)) return MakeError("missing " + Quoted(key));
    const json& value = args[key];
    if (!value.is_string()) return BadArgument(key, "a text", value);
    return value.get<std::string>();
}

Result<std::int64_t> ObjectIdArgument(const json& value, const char* key) {
    if (!value.is_number_integer()) return BadArgument(key, "an object id", value);
    return value.get<std::int64_t>();
}

struct CommandEntry {
    std::string_view name;
    Result<json> (AutomationConsole::*run)(const json&);
    std::vector<std::string_view> arguments;
};

std::string ArgumentList(const CommandEntry& entry) {
    std::string out;
    for (std::string_view a : entry.arguments)
        out += (out.empty() ? "" : ", ") + std::string(a);
    return out.empty() ? "none" : out;
}

// Objects named `name`, depth first in scene order, inactive ones too.
void CollectByName(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name,
                   std::vector<GameObject*>& out) {
    for (const auto& object : list) {
        if (object->GetName() == name) out.push_back(object.get());
        CollectByName(object->Children(), name, out);
    }
}

} // namespace

AutomationConsole::AutomationConsole(World& world_) : world(world_) {
    Input::Install(world);
}

bool AutomationConsole::QuitRequested() const {
    return quitCommand || Application::QuitRequested();
}

std::string AutomationConsole::Shown(const json& value, std::size_t limit) {
    std::string out;
    AppendShown(value, out, limit);
    return Cut(std::move(out), limit);
}

json AutomationConsole::Execute(const std::string& line) {
    if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
        return nullptr;
    auto fail = [](const std::string& message) {
        return json{{"ok", false}, {"error", Cut(message, MAX_ERROR_BYTES)}};
    };
    // Whatever a line makes the parser, the reflection layer or the game throw becomes an
    // answer: a tool driving the game must never lose the process to one bad line.
    try {
        Result<json> answer = Answer(line);
        if (!answer) return fail(answer.ErrorText());
        json out = json{{"ok", true}};
        for (auto& [key, value] : answer.Value().items())
            out[key] = value;
        return out;
    } catch (const std::exception& e) {
        return fail(std::string("failed: ") + e.what());
    } catch (...) {
        return fail("failed: an unknown exception");
    }
}

namespace {
std::vector<AutomationConsole::ExtraCommand>& ExtraCommandList() {
    static std::vector<AutomationConsole::ExtraCommand> list;
    return list;
}
} // namespace

void AutomationConsole::RegisterCommand(std::string name, std::vector<std::string> arguments, ExtraRun run) {
    for (ExtraCommand& c : ExtraCommandList())
        if (c.name == name) {
            c.arguments = std::move(arguments);
            c.run = std::move(run);
            return;
        }
    ExtraCommandList().push_back(ExtraCommand{std::move(name), std::move(arguments), std::move(run)});
}

const std::vector<AutomationConsole::ExtraCommand>& AutomationConsole::ExtraCommands() {
    return ExtraCommandList();
}

const AutomationConsole::ExtraCommand* AutomationConsole::FindExtraCommand(const std::string& name) {
    for (const ExtraCommand& c : ExtraCommandList())
        if (c.name == name) return &c;
    return nullptr;
}

Result<json> AutomationConsole::RunExtra(const ExtraCommand& extra, const std::string& command,
                                         const json& args) {
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (it.key() == "cmd") continue;
        if (std::find(extra.arguments.begin(), extra.arguments.end(), it.key()) == extra.arguments.end()) {
            std::string list;
            for (const std::string& a : extra.arguments)
                list += (list.empty() ? "" : ", ") + a;
            return MakeError(command + ": unknown argument " + Shown(json(it.key())) +
                             " (arguments: " + list + ")");
        }
    }
    Result<json> answer = extra.run(world, args);
    if (!answer.Ok()) return MakeError(command + ": " + answer.ErrorText());
    return answer;
}

Result<json> AutomationConsole::Answer(const std::string& line) {
    if (line.size() > MAX_LINE_BYTES)
        return MakeError("line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes");
    if (NestingDepth(line) > MAX_DEPTH)
        return MakeError("line nests lists and objects deeper than " + std::to_string(MAX_DEPTH) + " levels");
    json args;
    try {
        args = json::parse(line);
    } catch (const json::exception& e) {
        // The library's text starts with its own error code, which tells a tester nothing. Numbers
        // beyond a double's range land here too, as out_of_range rather than parse_error.
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        return MakeError("line is not JSON: " + what);
    }
    if (!args.is_object()) return MakeError("line is not a JSON object: " + Shown(args));
    if (!args.contains("cmd")) return MakeError("missing \"cmd\"");
    if (!args["cmd"].is_string()) return MakeError("\"cmd\" must be a text, got " + Shown(args["cmd"]));
    const std::string command = args["cmd"].get<std::string>();

    // One table: a new command is one line here and one method.
    static const std::vector<CommandEntry> commands = {
        {"step", &AutomationConsole::Step, {"seconds", "dt"}},
        {"get", &AutomationConsole::Get, {"path"}},
        {"set", &AutomationConsole::Set, {"path", "value"}},
        {"call", &AutomationConsole::Call, {"path", "args"}},
        {"find", &AutomationConsole::Find, {"tag", "name"}},
        {"tap", &AutomationConsole::Tap, {"x", "y", "id"}},
        {"drag", &AutomationConsole::Drag, {"from", "to", "seconds"}},
        {"pause", &AutomationConsole::Pause, {"value"}},
        {"focus", &AutomationConsole::Focus, {"value"}},
        {"log", &AutomationConsole::LogLines, {"since"}},
        {"watch", &AutomationConsole::Watch, {"path"}},
        {"screenshot", &AutomationConsole::Screenshot, {"file", "scale"}},
        {"quit", &AutomationConsole::Quit, {}},
    };
    auto entry = std::find_if(commands.begin(), commands.end(),
                              [&](const CommandEntry& c) { return c.name == command; });
    if (entry == commands.end()) {
        if (const ExtraCommand* extra = FindExtraCommand(command)) return RunExtra(*extra, command, args);
        std::string known;
        for (const CommandEntry& c : commands)
            known += (known.empty() ? "" : ", ") + std::string(c.name);
        for (const ExtraCommand& c : ExtraCommands())
            known += ", " + c.name;
        return MakeError("unknown command " + Shown(args["cmd"]) + " (commands: " + known + ")");
    }
    // A misspelt argument would otherwise be ignored and its default used without a word.
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (it.key() == "cmd") continue;
        if (std::find(entry->arguments.begin(), entry->arguments.end(), it.key()) == entry->arguments.end())
            return MakeError(command + ": unknown argument " + Shown(json(it.key())) +
                             " (arguments: " + ArgumentList(*entry) + ")");
    }
    try {
        Result<json> answer = (this->*(entry->run))(args);
        if (!answer.Ok()) return MakeError(command + ": " + answer.ErrorText());
        return answer;
    } catch (const std::exception& e) {
        // Game code called through call, or a frame stepped by step, threw; the game goes on.
        return MakeError(command + ": failed: " + e.what());
    }
}

namespace {
// One line of in into line, without its end; false at the end of input. Of a line longer than
// `limit` bytes only the first `limit` are kept: the rest is read and dropped.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return false;
    bool any = false;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (c == '\n') return true;
        if (line.size() < limit) line += static_cast<char>(c);
    }
}
} // namespace

void AutomationConsole::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!QuitRequested() && ReadBoundedLine(in, line, MAX_LINE_BYTES + 1)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Over the limit, the kept start is one byte too long, and Execute refuses it as a whole.
        json answer = Execute(line);
        if (answer.is_null()) continue;
        // "ok" first, so that a person reading along sees the verdict before the details.
        const bool ok = answer.value("ok", false);
        answer.erase("ok");
        // Texts from the game (log lines, names) may hold bytes that are not UTF-8; they must
        // not cost the answer.
        const std::string rest = answer.dump(-1, ' ', false, json::error_handler_t::replace);
        out << (ok ? "{\"ok\":true" : "{\"ok\":false") << (rest == "{}" ? "}" : "," + rest.substr(1)) << '\n'
            << std::flush;
    }
}

// ------------------------------------------------------------------ time

void AutomationConsole::StepFrame() {
    world.Step(DEFAULT_DT);
}

json AutomationConsole::TimeAnswer() const {
    return json{{"time", world.GetTime().time}, {"frame", world.GetTime().frameCount}};
}

Result<json> AutomationConsole::Step(const json& args) {
    auto seconds = Number(args, "seconds");
    if (!seconds) return MakeError(seconds.ErrorText());
    auto dt = NumberOr(args, "dt", DEFAULT_DT);
    if (!dt) return MakeError(dt.ErrorText());
    if (!(seconds.Value() >= 0 && seconds.Value() <= MAX_STEP_SECONDS))
        return BadArgument("seconds", "from 0 to 86400", args["seconds"]);
    if (!(dt.Value() >= MIN_DT && dt.Value() <= MAX_DT))
        return BadArgument("dt", "from 0.0001 to 1", args["dt"]);
    // The frames a clock comparison would take (at least one, until less than half a frame is
    // left), counted up front: adding dt to a clock that is large enough stops changing it, and
    // a loop waiting on the clock would never end.
    const double frames = std::max(1.0, std::ceil(seconds.Value() / dt.Value() - 0.5));
    if (frames > MAX_FRAMES_PER_COMMAND)
        return MakeError("that is " + std::to_string(static_cast<long long>(frames)) +
                         " frames; one step takes at most " +
                         std::to_string(static_cast<long long>(MAX_FRAMES_PER_COMMAND)) + " (send several)");
    const auto count = static_cast<std::int64_t>(frames);
    const auto frameDt = static_cast<float>(dt.Value());
    for (std::int64_t i = 0; i < count; ++i)
        world.Step(frameDt);
    return TimeAnswer();
}

// ------------------------------------------------------------------ fields and methods

Result<json> AutomationConsole::Get(const json& args) {
    auto text = Text(args, "path");
    if (!text) return MakeError(text.ErrorText());
    auto path = AutomationPath::Parse(text.Value());
    if (!path) return MakeError("path " + PathText(text.Value()) + ": " + path.ErrorText());
    auto value = path.Value().Get(world);
    if (!value) return MakeError("path " + PathText(text.Value()) + ": " + value.ErrorText());
    return json{{"value", std::move(value).Value()}};
}

Result<json> AutomationConsole::Set(const json& args) {
    auto text = Text(args, "path");
    if (!text) return MakeError(text.ErrorText());
    if (!args.contains("value")) return MakeError("missing \"value\"");
    auto path = AutomationPath::Parse(text.Value());
    if (!path) return MakeError("path " + PathText(text.Value()) + ": " + path.ErrorText());
    if (Status set = path.Value().Set(world, args["value"]); !set)
        return MakeError("path " + PathText(text.Value()) + ": " + set.ErrorText());
    return json::object();
}

Result<json> AutomationConsole::Call(const json& args) {
    auto text = Text(args, "path");
    if (!text) return MakeError(text.ErrorText());
    const json noArguments = json::array();
    const json& callArgs = args.contains("args") ? args["args"] : noArguments;
    if (!callArgs.is_array()) return BadArgument("args", "a list", callArgs);
    auto path = AutomationPath::Parse(text.Value());
    if (!path) return MakeError("path " + PathText(text.Value()) + ": " + path.ErrorText());
    auto result = path.Value().Call(world, callArgs);
    if (!result) return MakeError("path " + PathText(text.Value()) + ": " + result.ErrorText());
    return json{{"result", std::move(result).Value()}};
}

// ------------------------------------------------------------------ objects

Result<json> AutomationConsole::Find(const json& args) {
    const bool byTag = args.contains("tag");
    if (byTag == args.contains("name")) return MakeError("give either \"tag\" or \"name\"");
    auto key = Text(args, byTag ? "tag" : "name");
    if (!key) return MakeError(key.ErrorText());
    std::vector<GameObject*> found;
    if (byTag)
        found = world.FindAllWithTag(key.Value(), true);
    else
        CollectByName(world.Roots(), key.Value(), found);
    json objects = json::array();
    for (GameObject* object : found)
        objects.push_back(AutomationPath::Describe(*object));
    return json{{"objects", std::move(objects)}};
}

// ------------------------------------------------------------------ gestures

Result<glm::vec2> AutomationConsole::ScreenPointOfObject(std::int64_t id) {
    GameObject* object = world.FindByInstanceId(id);
    if (object == nullptr) return MakeError("no object with id " + std::to_string(id));
    if (const RectTransform* rect = object->GetRectTransform()) return rect->GetWorldRect().Center();
    const Camera* camera = Camera::Main();
    if (camera == nullptr)
        return MakeError("object " + std::to_string(id) +
                         " is not a UI element and there is no camera to project it");
    const glm::vec3 screen = camera->WorldToScreenPoint(object->GetTransform()->GetPosition());
    // The projection mirrors points behind the camera onto the screen; a tap there would hit
    // whatever is in front instead.
    if (screen.z <= 0) return MakeError("object " + std::to_string(id) + " is behind the main camera");
    return glm::vec2(screen.x, screen.y);
}

Result<glm::vec2> AutomationConsole::ScreenPoint(const json& point, const std::string& what) {
    auto shape = [&] {
        return MakeError(what + " must be {\"x\": .., \"y\": ..} or {\"id\": ..}, got " + Shown(point));
    };
    if (!point.is_object()) return shape();
    for (auto it = point.begin(); it != point.end(); ++it)
        if (it.key() != "x" && it.key() != "y" && it.key() != "id") return shape();
    if (point.contains("id")) {
        if (point.contains("x") || point.contains("y")) return shape();
        auto id = ObjectIdArgument(point["id"], "id");
        if (!id) return MakeError(id.ErrorText());
        return ScreenPointOfObject(id.Value());
    }
    if (!point.contains("x") || !point.contains("y")) return shape();
    auto x = Coordinate(point, "x");
    if (!x) return MakeError(x.ErrorText());
    auto y = Coordinate(point, "y");
    if (!y) return MakeError(y.ErrorText());
    return glm::vec2(static_cast<float>(x.Value()), static_cast<float>(y.Value()));
}

Result<json> AutomationConsole::Tap(const json& args) {
    json where = args;
    where.erase("cmd");
    auto point = ScreenPoint(where, "a tap");
    if (!point) return MakeError(point.ErrorText());
    // Queued together on purpose: the queue itself spreads them over two frames, as it does for
    // a click that arrives between two frames.
    PointerEventQueue& events = Input::Events();
    events.PushDown(0, point.Value());
    events.PushUp(0, point.Value());
    for (int frames = 0; !events.Empty() && frames < 4; ++frames)
        StepFrame();
    return TimeAnswer();
}

Result<json> AutomationConsole::Drag(const json& args) {
    if (!args.contains("from")) return MakeError("missing \"from\"");
    if (!args.contains("to")) return MakeError("missing \"to\"");
    auto from = ScreenPoint(args["from"], "\"from\"");
    if (!from) return MakeError(from.ErrorText());
    auto to = ScreenPoint(args["to"], "\"to\"");
    if (!to) return MakeError(to.ErrorText());
    auto seconds = NumberOr(args, "seconds", 0.5);
    if (!seconds) return MakeError(seconds.ErrorText());
    if (!(seconds.Value() >= 0 && seconds.Value() <= MAX_DRAG_SECONDS))
        return BadArgument("seconds", "from 0 to 60", args["seconds"]);
    const double frameCount = std::ceil(seconds.Value() / DEFAULT_DT - 1e-6);
    const int moves = std::max(1, static_cast<int>(frameCount));
    PointerEventQueue& events = Input::Events();
    events.PushDown(0, from.Value());
    StepFrame();
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        events.PushMove(0, from.Value() + (to.Value() - from.Value()) * t);
        StepFrame();
    }
    events.PushUp(0, to.Value());
    StepFrame();
    return TimeAnswer();
}

// ------------------------------------------------------------------ application

Result<json> AutomationConsole::Pause(const json& args) {
    auto value = Bool(args, "value");
    if (!value) return MakeError(value.ErrorText());
    world.SetApplicationPaused(value.Value());
    return json::object();
}

Result<json> AutomationConsole::Focus(const json& args) {
    auto value = Bool(args, "value");
    if (!value) return MakeError(value.ErrorText());
    world.SetApplicationFocus(value.Value());
    return json::object();
}

// Raises of the watched event show up as log lines ("watch PATH: [arguments]").
Result<json> AutomationConsole::Watch(const json& args) {
    auto path = Text(args, "path");
    if (!path) return MakeError(path.ErrorText());
    auto started = EventWatch::Start(world, path.Value());
    if (!started) return MakeError("path " + Quoted(path.Value()) + ": " + started.ErrorText());
    return std::move(started).Value();
}

Result<json> AutomationConsole::LogLines(const json& args) {
    std::uint64_t since = 0;
    if (args.contains("since")) {
        const json& value = args["since"];
        if (!value.is_number_unsigned()) return BadArgument("since", "a line index (0 or more)", value);
        since = value.get<std::uint64_t>();
    }
    json lines = json::array();
    for (const LogLine& line : Log::Since(since))
        lines.push_back(json{{"i", line.index}, {"level", LogLevelName(line.level)}, {"text", line.text}});
    return json{{"lines", std::move(lines)}, {"next", Log::NextIndex()}};
}

Result<json> AutomationConsole::Screenshot(const json& args) {
    auto file = Text(args, "file");
    if (!file) return MakeError(file.ErrorText());
    if (file.Value().empty()) return BadArgument("file", "a file name", args["file"]);
    // The system would stop reading the name at the NUL and write a file of another name.
    if (file.Value().find('\0') != std::string::npos)
        return BadArgument("file", "a file name without NUL characters", args["file"]);
    auto scale = NumberOr(args, "scale", 1.0);
    if (!scale) return MakeError(scale.ErrorText());
    if (!(scale.Value() > 0 && scale.Value() <= 4))
        return BadArgument("scale", "a number above 0 and at most 4", args["scale"]);
    auto picture = platform::Screenshot::Capture(world, static_cast<float>(scale.Value()));
    if (!picture) return MakeError(picture.ErrorText());
    if (Status saved = PngFile::Save(picture.Value(), file.Value()); !saved)
        return MakeError(saved.ErrorText());
    return json{{"file", file.Value()}, {"width", picture.Value().width}, {"height", picture.Value().height}};
}

Result<json> AutomationConsole::Quit(const json&) {
    quitCommand = true;
    return json::object();
}

} // namespace platform
