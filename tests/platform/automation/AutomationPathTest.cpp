/*
 * Feeds path texts to AutomationPath::Parse and checks both outcomes. A good text must split into
 * a head, either a class name or an object id, and a chain of names and indexes. A bad one must
 * give an exact message with a position counted from 1. Both tests walk a table of cases, so a new
 * rule of the syntax needs just one more row.
 */
#include "platform/automation/AutomationPath.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The members written back as text: "name", "[2]".
std::string Members(const AutomationPath& path) {
    std::string out;
    for (const AutomationPath::Segment& s : path.Members())
        out += s.isIndex ? "[" + std::to_string(s.index) + "]" : "." + s.name;
    return out;
}

TEST(AutomationPath, ParsesHeadsAndMembers) {
    struct Case {
        const char* text;
        const char* head; // "@ID" heads show as "@12"
        const char* members;
    };
    const Case cases[] = {
        {"Spawner", "Spawner", ""},
        {"Spawner.currentStageIndex", "Spawner", ".currentStageIndex"},
        {"Spawner.stages[2].enemies", "Spawner", ".stages[2].enemies"},
        {"Spawner.stages.Count", "Spawner", ".stages.Count"},
        {"Grid.cells[1][0]", "Grid", ".cells[1][0]"},
        {"@12", "@12", ""},
        {"@12.EnemyStats.health", "@12", ".EnemyStats.health"},
        {"@7[0]", "@7", "[0]"},
    };
    for (const Case& c : cases) {
        auto parsed = AutomationPath::Parse(c.text);
        // Value() is read next, so a failed parse has to stop the test here; the rows after it are
        // then not run.
        ASSERT_TRUE(parsed.Ok()) << c.text << ": " << parsed.ErrorText();
        const AutomationPath& path = parsed.Value();
        const std::string head =
            path.StartsWithObjectId() ? "@" + std::to_string(path.ObjectId()) : path.HeadClass();
        EXPECT_EQ(head, c.head) << c.text;
        EXPECT_EQ(Members(path), c.members) << c.text;
        // The path also keeps its source text unchanged, next to the parsed pieces.
        EXPECT_EQ(path.Text(), c.text);
    }
}

TEST(AutomationPath, MalformedPathsSayWhereTheyGoWrong) {
    // A bad "." or "[" is reported at the mark itself: in "Spawner.list[" the bracket is character
    // 13. A bad id is reported just after the "@", at character 2. The twenty nines exceed 64 bits
    // and must be refused, not wrapped.
    const std::pair<const char*, const char*> cases[] = {
        {"", "the path is empty"},
        {".x", "the path must start with a class name or @ID at character 1"},
        {"[0]", "the path must start with a class name or @ID at character 1"},
        {"@", "expected an object id after \"@\" at character 2"},
        {"@x.name", "expected an object id after \"@\" at character 2"},
        {"@99999999999999999999", "expected an object id after \"@\" at character 2"},
        {"Spawner.", "expected a name after \".\" at character 8"},
        {"Spawner..x", "expected a name after \".\" at character 8"},
        {"Spawner.list[", "expected a list index like [0] at character 13"},
        {"Spawner.list[-1]", "expected a list index like [0] at character 13"},
        {"Spawner.list[1", "expected a list index like [0] at character 13"},
        {"Spawner.list]", "unexpected \"]\" at character 13"},
    };
    for (const auto& [text, expected] : cases) {
        auto parsed = AutomationPath::Parse(text);
        ASSERT_FALSE(parsed.Ok()) << text;
        EXPECT_EQ(parsed.ErrorText(), expected) << text;
    }
}

} // namespace
