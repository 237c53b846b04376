/*
 * Turns the words after the program name into a CommandLine, or into an error for the first thing
 * found wrong. Parse walks the words once from left to right: it splits off an inline value,
 * refuses a repeated option, then sets a flag or fetches a value, which the small parsers check
 * when it is a number. Rules about options that exclude each other wait until the walk is over, so
 * the order they were typed in does not matter.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace platform {
namespace {

// from_chars stops at the first character it cannot use and still reports success, so the end
// pointer is checked too: "12x" yields 12 but leaves "x" over and is refused. An unsigned target
// takes no sign, so "-1" fails, and 18446744073709551616 is out of range.
Result<std::uint64_t> ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        return MakeError("--seed needs a whole number from 0 to 18446744073709551615, got \"" + text + "\"");
    return value;
}

// from_chars also reads "inf" and "nan" as doubles. NaN makes both range comparisons false, so
// without the isfinite test it would pass as a valid length. Exponents are accepted: "1e3" is 1000
// seconds.
Result<double> ParseSeconds(const std::string& text) {
    double value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() ||
        !std::isfinite(value) || value <= 0 || value > CommandLine::MAX_SECONDS)
        return MakeError("--seconds needs a number of seconds above 0 and at most " +
                         std::to_string(static_cast<long long>(CommandLine::MAX_SECONDS)) + ", got \"" +
                         text + "\"");
    return value;
}

Result<int> ParseSpeed(const std::string& text) {
    int value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() ||
        (value != 1 && value != 2 && value != 4))
        return MakeError("--speed needs 1, 2 or 4, got \"" + text + "\"");
    return value;
}

} // namespace

std::string CommandLine::Usage() {
    // The defaults and limits in this text are typed by hand: 120 repeats
    // HeadlessRunner::DEFAULT_SECONDS and 1000000 repeats MAX_SECONDS, so a change there needs one
    // here.
    return "usage: lootguard [options]\n"
           "  --headless        run without a window (also what happens when there is no display)\n"
           "  --window          open the window; fail (exit 1) when there is no display\n"
           "  --speed N         start the window fast-forwarded: 1, 2 or 4 (Space cycles them;\n"
           "                    without it the window starts at the speed last chosen; M: sound on/off)\n"
           "  --automation      read JSON commands on standard input, answer on standard output\n"
           "  --bot             the bot plays: buys, places and merges turrets and reports each stage\n"
           "                    (a run without a display and without --headless plays it too)\n"
           "  --seed N          seed the random source, to replay a run exactly\n"
           "  --data-dir DIR    where saves and preferences live (default: ~/.local/share/lootguard)\n"
           "  --content DIR     the content root (default: $LOOTGUARD_CONTENT, else the installed\n"
           "                    content, ../share/lootguard beside the executable, else this build's)\n"
           "  --scene NAME      the first scene (default: the first in content/scenes.json)\n"
           "  --seconds N       how many game seconds a headless run lasts (default: 120, at most\n"
           "                    1000000); a run with --seconds is headless even with a display\n"
           "  --remote-config URL  read the remote configuration (a CSV sheet) from this http or\n"
           "                    https address; without it the content's settings decide (none: off)\n"
           "  --verbose         show the log's traces on standard error too (they are always in\n"
           "                    lootguard.log in the data directory)\n"
           "  --help            show this text\n";
}

Result<CommandLine> CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine out;
    // A second --seed or --data-dir would silently win over the first; the caller meant one.
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // The split is at the first equals sign, so "--scene=a=b" gives the name --scene and the
        // value "a=b". The value is copied out before resize cuts it off the name.
        if (auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        // -h and --help share one entry, so giving both counts as a repeat. Any other word without
        // two leading dashes is not recorded and ends at the unknown option error below.
        const std::string option = name == "-h" ? "--help" : name;
        if (option.rfind("--", 0) == 0 && !given.insert(option).second)
            return MakeError(option + " is given more than once");
        auto flag = [&](bool& target) -> Status {
            if (inlineValue) return MakeError(name + " takes no value");
            target = true;
            return {};
        };
        // Taking the next word moves i, so the loop does not read that word as an option. The word
        // is taken whatever it looks like: "--seconds -5" reaches ParseSeconds, which refuses it
        // for its range.
        auto value = [&]() -> Result<std::string> {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) return MakeError(name + " needs a value");
            return args[++i];
        };
        Status status;
        if (name == "--help" || name == "-h") {
            // Parsing goes on after --help, so a bad option later on the line is still an error.
            status = flag(out.help);
        } else if (name == "--headless") {
            status = flag(out.headless);
        } else if (name == "--automation") {
            status = flag(out.automation);
        } else if (name == "--bot") {
            status = flag(out.bot);
        } else if (name == "--window") {
            status = flag(out.window);
        } else if (name == "--verbose") {
            status = flag(out.verbose);
        } else if (name == "--seed" || name == "--data-dir" || name == "--content" || name == "--scene" ||
                   name == "--seconds" || name == "--speed" || name == "--remote-config") {
            auto text = value();
            if (!text) return MakeError(text.ErrorText());
            const std::string& v = text.Value();
            if (name == "--seed") {
                auto seed = ParseSeed(v);
                if (!seed) return MakeError(seed.ErrorText());
                out.seed = seed.Value();
            } else if (name == "--speed") {
                auto speed = ParseSpeed(v);
                if (!speed) return MakeError(speed.ErrorText());
                out.speed = speed.Value();
                // "--speed 1" leaves speed at its default value, so this flag is the only sign
                // that the option was given.
                out.speedGiven = true;
            } else if (name == "--seconds") {
                auto seconds = ParseSeconds(v);
                if (!seconds) return MakeError(seconds.ErrorText());
                out.seconds = seconds.Value();
            } else if (v.empty()) {
                // "--scene=" arrives here with an empty text. The numeric options come earlier in
                // the chain because their parsers refuse an empty text with a message of their
                // own.
                return MakeError(name + " needs a value");
            } else if (name == "--data-dir") {
                out.dataDirectory = v;
            } else if (name == "--content") {
                out.contentDirectory = v;
            } else if (name == "--remote-config") {
                if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                    return MakeError("--remote-config needs an http:// or https:// address, got \"" + v +
                                     "\"");
                out.remoteConfig = v;
            } else {
                out.scene = v;
            }
        } else {
            return MakeError("unknown option \"" + args[i] + "\"");
        }
        if (!status) return MakeError(status.ErrorText());
    }
    // With several conflicts the message names one: --headless first, then --automation, then
    // --seconds. seconds is tested for presence, not for its amount.
    if (out.window && (out.headless || out.automation || out.seconds))
        return MakeError(std::string("--window cannot go with ") +
                         (out.headless ? "--headless" : (out.automation ? "--automation" : "--seconds")));
    if (out.automation && out.bot)
        return MakeError("--bot plays by itself; with --automation the commands play");
    if (out.automation && out.seconds)
        return MakeError("--seconds bounds a headless run; with --automation the step commands move time");
    return out;
}

} // namespace platform
