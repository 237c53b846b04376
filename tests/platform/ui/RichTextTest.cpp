/*
 * Feeds marked-up text to the rich text parser and compares the resulting runs, written back as
 * one short string by Show, with the expected string. The cases cover nested colours, icons, line
 * breaks, tags that stay as text, and markup switched off. Show leaves alpha out, so a translucent
 * colour is checked on the run itself.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs written compactly: text as itself, a colour change as [#RRGGBB], icons as {name}, breaks as |.
std::string Show(const std::vector<RichTextRun>& runs, const Color& base) {
    std::string out;
    for (const RichTextRun& r : runs) {
        if (r.kind == RichTextRun::Kind::LINE_BREAK) out += "|";
        if (r.kind == RichTextRun::Kind::ICON) out += "{" + r.sprite + "}";
        if (r.kind != RichTextRun::Kind::TEXT) continue;
        if (!(r.color == base)) {
            // Adding 0.5 rounds to the nearest byte instead of cutting off: D7 is 215/255, and if
            // multiplying back gave 214.99, a bare cast would print D6.
            char hex[16];
            std::snprintf(hex, sizeof hex, "[#%02X%02X%02X]", static_cast<int>(r.color.r * 255 + 0.5f),
                          static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
            out += hex;
        }
        out += r.text;
    }
    return out;
}

TEST(RichTextTest, TagsBecomeColouredRunsIconsAndBreaks) {
    const Color base = Color::White();
    // A closing tag with no open colour is dropped. That is why <color=red>x</color> keeps its
    // unrecognised opening tag as text but loses the closing one.
    struct Case {
        const char* text;
        bool rich;
        const char* expected;
    } cases[] = {
        {"plain", true, "plain"},
        {"<color=#FFD700>250</color> gold", true, "[#FFD700]250 gold"},
        {"a<color=#FF0000>b<color=#00FF00>c</color>d</color>e", true, "a[#FF0000]b[#00FF00]c[#FF0000]de"},
        {"<sprite=0> 120 <sprite=2>", true, "{icon_gold} 120 {icon_gem}"},
        {"<b>Boss</b>\nFight!", true, "Boss|Fight!"},
        {"1 < 2 <sprite=7> <color=red>x</color> <u>", true, "1 < 2 <sprite=7> <color=red>x <u>"},
        {"</color>unbalanced <color=#112233", true, "unbalanced <color=#112233"},
        {"<color=#FFD700>kept</color>", false, "<color=#FFD700>kept</color>"},
    };
    // Shared by all cases, so Parse has to replace the previous runs; if it appended, the next
    // comparison would fail.
    std::vector<RichTextRun> runs;
    for (const Case& c : cases) {
        RichText::Parse(c.text, base, c.rich, runs);
        EXPECT_EQ(Show(runs, base), c.expected) << c.text;
    }
    RichText::Parse("<color=#FF000080>half</color>", base, true, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].color.a, 0.5f, 0.01f);
}

} // namespace
