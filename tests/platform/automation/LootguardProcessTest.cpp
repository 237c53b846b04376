// The built lootguard executable, run as testers and tools run it: a child process with its
// standard input and output on pipes and its standard error in a file.

#include "support/ChildProcess.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;
using lootguard::test::Child;

class LootguardProcess : public ::testing::Test {
protected:
    LootguardProcess() {
        root = fs::temp_directory_path() / ("lootguard-process-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "content" / "scenes");
        fs::create_directories(root / "data");
        Write("content/scenes.json", R"({"scenes": ["Boot", "Sea"]})");
        Write("content/scenes/Boot.json", R"({"objects": [
            {"name": "Ship", "tag": "Player", "transform": {"localPosition": {"x": 1, "y": 2, "z": 3}}},
            {"name": "Canvas", "rect": true, "children": [{"name": "Play", "rect": true}]}]})");
        Write("content/scenes/Sea.json", R"({"objects": [{"name": "Wave"}]})");
    }
    ~LootguardProcess() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    std::string Errors() const { return Read(root / "stderr.txt"); }
    std::string LogFile() const { return Read(root / "data" / "lootguard.log"); }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Args(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--content", (root / "content").string(), "--data-dir",
                                         (root / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // Runs to the end with no input; standard output and the exit code.
    std::pair<std::string, int> RunToEnd(const std::vector<std::string>& args) {
        Child child(args, root / "stderr.txt");
        child.CloseInput();
        std::string out = child.ReadAll();
        return {out, child.Wait()};
    }

    fs::path root;
};

TEST_F(LootguardProcess, AutomationAnswersOneLinePerCommandInOrder) {
    Child child(Args({"--automation"}), root / "stderr.txt");
    // Each answer is awaited before the next command goes out, as a tool does: the console must
    // flush every answer.
    auto ask = [&](const std::string& line) {
        child.Send(line);
        auto answer = child.ReadLine();
        EXPECT_TRUE(answer.has_value()) << "no answer to " << line;
        return answer ? json::parse(*answer, nullptr, false) : json();
    };
    json step = ask(R"({"cmd":"step","seconds":1})");
    EXPECT_EQ(step["ok"], true);
    EXPECT_EQ(step["frame"], 60);

    json found = ask(R"({"cmd":"find","name":"Ship"})");
    ASSERT_EQ(found["objects"].size(), 1u);
    EXPECT_EQ(found["objects"][0]["position"], json({{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}));

    child.Send(""); // no answer: the next line read must be the log's
    json log = ask(R"({"cmd":"log","since":0})");
    EXPECT_EQ(log["ok"], true);
    EXPECT_THAT(log["lines"].dump(), HasSubstr(R"(loaded scene \"Boot\")"));

    json bad = ask("{not json");
    EXPECT_EQ(bad["ok"], false);
    EXPECT_THAT(bad["error"].get<std::string>(), HasSubstr("line is not JSON"));

    json quit = ask(R"({"cmd":"quit"})");
    EXPECT_EQ(quit, json({{"ok", true}}));
    EXPECT_EQ(child.ReadLine(), std::nullopt) << "nothing may follow the answer to quit";
    EXPECT_EQ(child.Wait(), 0);
    // The traces went to the log file, not to the terminal; standard output held only answers.
    EXPECT_THAT(LogFile(), HasSubstr("loaded scene \"Boot\""));
    EXPECT_THAT(Errors(), Not(HasSubstr("loaded scene")));
}

TEST_F(LootguardProcess, AutomationEndsAtTheEndOfInput) {
    Child child(Args({"--automation", "--scene", "Sea", "--seed", "5"}), root / "stderr.txt");
    child.Send(R"({"cmd":"find","name":"Wave"})");
    child.CloseInput();
    std::string out = child.ReadAll();
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_THAT(out, HasSubstr(R"("name":"Wave")"));
    EXPECT_THAT(LogFile(), HasSubstr("seed 5"));
}

// Traces are many: they go to lootguard.log in the data directory (the run before kept as
// lootguard.log.1) and reach standard error only with --verbose. Warnings always do, and standard
// output keeps only the run's report.
TEST_F(LootguardProcess, TracesGoToTheLogFileAndWarningsToStandardError) {
    // Two popup services: the second one is reported with a warning when the scene loads.
    Write("content/scenes/Boot.json", R"({"objects": [
        {"name": "First", "rect": true, "components": [{"type": "PopupService"}]},
        {"name": "Second", "rect": true, "components": [{"type": "PopupService"}]}]})");
    const std::string warning = "a second PopupService on /Second is ignored";
    const std::string trace = "loaded scene \"Boot\"";

    auto [out, code] = RunToEnd(Args({"--headless", "--seconds", "1", "--seed", "7"}));
    EXPECT_EQ(code, 0);
    EXPECT_THAT(Errors(), HasSubstr(warning));
    EXPECT_THAT(Errors(), Not(HasSubstr(trace)));
    EXPECT_THAT(out, Not(HasSubstr(trace)));
    EXPECT_THAT(out, HasSubstr("done after 1.0 s, 60 frames"));
    EXPECT_THAT(LogFile(), HasSubstr(trace));
    EXPECT_THAT(LogFile(), HasSubstr("seed 7"));
    EXPECT_THAT(LogFile(), HasSubstr(warning));

    std::tie(out, code) = RunToEnd(Args({"--headless", "--seconds", "1", "--seed", "8", "--verbose"}));
    EXPECT_EQ(code, 0);
    EXPECT_THAT(Errors(), HasSubstr(trace));
    EXPECT_THAT(Errors(), HasSubstr(warning));
    EXPECT_THAT(out, Not(HasSubstr(trace)));
    // Each run starts the file afresh; the one before is kept beside it.
    EXPECT_THAT(LogFile(), HasSubstr("seed 8"));
    EXPECT_THAT(LogFile(), Not(HasSubstr("seed 7")));
    EXPECT_THAT(Read(root / "data" / "lootguard.log.1"), HasSubstr("seed 7"));
}

TEST_F(LootguardProcess, HeadlessRunReportsProgressAndEnds) {
    auto [out, code] = RunToEnd(Args({"--headless", "--seconds", "20"}));
    EXPECT_EQ(code, 0);
    EXPECT_THAT(out, HasSubstr("running scene \"Boot\" headless for 20.0 s: 3 objects"));
    EXPECT_THAT(out, HasSubstr("10.0 s (game time 10.0 s), frame 600, 3 objects"));
    EXPECT_THAT(out, HasSubstr("20.0 s (game time 20.0 s), frame 1200, 3 objects"));
    EXPECT_THAT(out, HasSubstr("done after 20.0 s, 1200 frames: 0 warnings, 0 errors\nmean simulation "));
    EXPECT_THAT(out, ::testing::ContainsRegex("mean simulation [0-9.e+-]+ ms per frame"));
}

TEST_F(LootguardProcess, BadOptionsPrintUsageAndExitTwo) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--seconds", "0"}, "--seconds needs a number of seconds above 0"},
        {{"--scene"}, "--scene needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--automation", "--seconds", "5"}, "--seconds bounds a headless run"},
        {{"--seconds", "1e300"}, "--seconds needs a number of seconds above 0 and at most 1000000"},
        {{"--seconds", "2000000"}, "at most 1000000, got \"2000000\""},
        {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
        {{"--headless", "--headless"}, "--headless is given more than once"},
        {{"--data-dir=a", "--data-dir", "b"}, "--data-dir is given more than once"},
        {{"-h", "--help"}, "--help is given more than once"},
    };
    for (const auto& [args, expected] : cases) {
        auto [out, code] = RunToEnd(args);
        EXPECT_EQ(code, 2) << expected;
        EXPECT_EQ(out, "") << expected;
        EXPECT_THAT(Errors(), HasSubstr(expected));
        EXPECT_THAT(Errors(), HasSubstr("usage: lootguard"));
    }
}

TEST_F(LootguardProcess, ContentThatCannotStartSaysWhyAndExitsOne) {
    auto [out, code] = RunToEnd(Args({"--headless", "--scene", "Nope"}));
    EXPECT_EQ(code, 1);
    EXPECT_THAT(Errors(), HasSubstr("unknown scene \"Nope\" (scenes: Boot, Sea)"));

    Write("content/scenes/Boot.json", R"({"objects": [{"name": "Ship", "colour": "red"}]})");
    std::tie(out, code) = RunToEnd(Args({"--headless"}));
    EXPECT_EQ(code, 1);
    EXPECT_THAT(Errors(), HasSubstr("scenes/Boot.json: object \"Ship\": unknown object key \"colour\""));
}

// The game's own content boots and plays without a warning or an error.
TEST_F(LootguardProcess, RealContentRunsHeadless) {
    auto [out, code] = RunToEnd({"--headless", "--seconds", "10", "--data-dir", (root / "data").string()});
    EXPECT_EQ(code, 0) << Errors();
    EXPECT_THAT(out, HasSubstr("done after 10.0 s, 600 frames: 0 warnings, 0 errors"));
}

} // namespace
