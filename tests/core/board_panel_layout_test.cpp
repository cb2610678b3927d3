// The panel laid out with a measurer of fixed widths (10 px a character), so every break and place
// can be worked out by hand: room is 94 % of a width, a step's later lines stand in by one
// character (24 px at 24 px), and a radicand is pulled 1 px (0.06 × 24, rounded) against its √.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/panel_layout.h"
#include "figures.h"
#include "interaction/equation_panel.h"

namespace {

class TenPerCharacter final : public kadan::TextMeasurer {
  public:
    kadan::TextSize Measure(std::string_view text, std::string_view, int pixelSize,
                            bool) const override {
        int characters = 0;
        for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return {10 * characters, pixelSize};
    }
};

std::vector<std::string> Texts(const std::vector<kadan::PanelLine>& lines) {
    std::vector<std::string> out;
    for (const kadan::PanelLine& l : lines) out.push_back(l.text);
    return out;
}

struct WrapCase {
    std::string name;
    std::string text;
    kadan::Wrap how;
    int width;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksWhereATeacherWould) {
    const WrapCase& c = GetParam();
    const TenPerCharacter m;
    EXPECT_EQ(Texts(kadan::WrapText(c.text, c.how, c.width, 24, m)), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    ByHand, WrapTest,
    testing::Values(
        // 10 characters, 100 px, in a room of 94 px.
        WrapCase{"after the comma, not before it",
                 "x = 12, 34",
                 kadan::Wrap::Step,
                 100,
                 {"x = 12,", "34"}},
        // "x = 1 = 2" is 90 px; another " = 3" makes 130.
        WrapCase{
            "before an equals sign", "x = 1 = 2 = 3", kadan::Wrap::Step, 100, {"x = 1 = 2", "= 3"}},
        WrapCase{
            "before ≒", "x = 9 − √51 ≒ 1.86", kadan::Wrap::Step, 130, {"x = 9 − √51", "≒ 1.86"}},
        WrapCase{
            "a line that fits stays whole", "x = 12, 34", kadan::Wrap::Step, 107, {"x = 12, 34"}},
        // No break point fits 40 px: blanks outside the radicand come next.
        WrapCase{
            "blanks when no break fits", "ab cd ef", kadan::Wrap::Step, 50, {"ab", "cd", "ef"}},
        // Room 60: "幅を 4 m" is 6 characters; the blank after it starts no line.
        WrapCase{"a message between characters",
                 "幅を 4 m にすると",
                 kadan::Wrap::Message,
                 64,
                 {"幅を 4 m", "にすると"}},
        // Room 47: "約 2." would fill the line, but "2.33" is not cut.
        WrapCase{
            "a number stays whole", "約 2.33 m", kadan::Wrap::Message, 50, {"約", "2.33", "m"}},
        // Room 28: "ので" would fit, but "、" goes with "で" and never starts a line.
        WrapCase{"no line starts with a comma",
                 "ので、幅",
                 kadan::Wrap::Message,
                 30,
                 {"の", "で、", "幅"}},
        WrapCase{"nothing to wrap", "", kadan::Wrap::Message, 100, {}}));

TEST(PanelRunsTest, TheRadicandStandsApartUnderTheBar) {
    const TenPerCharacter m;
    const std::vector<kadan::PanelLine> lines =
        kadan::WrapText("x = √(9² − 1·30) + 1", kadan::Wrap::Step, 1000, 24, m);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<kadan::PanelRun> runs = lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    // "x = √" is 5 characters; the radicand loses its parentheses to the bar.
    EXPECT_EQ(runs[0], (kadan::PanelRun{"x = √", 0, 50, false}));
    EXPECT_EQ(runs[1], (kadan::PanelRun{"9² − 1·30", 49, 90, true}));
    EXPECT_EQ(runs[2], (kadan::PanelRun{" + 1", 139, 40, false}));
    EXPECT_EQ(lines[0].width, 179);
}

TEST(PanelRunsTest, AContinuationStandsInByOneCharacter) {
    const TenPerCharacter m;
    const std::vector<kadan::PanelLine> lines =
        kadan::WrapText("x = 12, 34", kadan::Wrap::Step, 100, 24, m);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].runs[0].x, 24);
    EXPECT_EQ(lines[1].width, 44);
}

TEST(PanelLayoutTest, TheStepsTakeTheHeightTheyNeed) {
    kadan::Form1 f;
    figures::StartUp(f);
    const TenPerCharacter m;
    kadan::PanelLayout l = kadan::LayOutEquationPanel(f, m);
    // Nothing to show yet: the least height, below the layout of 700 with a margin of 8 beside.
    EXPECT_EQ(l.place, (kadan::Place{8, 700, 998, 148}));
    EXPECT_EQ(l.ExtraHeight(), 156);
    EXPECT_FALSE(l.applyEven.shown);

    f.equation.field = "48";
    kadan::ShowEquationSteps(f);
    l = kadan::LayOutEquationPanel(f, m);
    // Seven steps of 30 px (24 × 1.25) from 6 px down, then 6 px below them.
    EXPECT_EQ(l.steps.lineHeight, 30);
    EXPECT_EQ(l.steps.place, (kadan::Place{512, 6, 478, 210}));
    EXPECT_EQ(l.place.height, 222);
    EXPECT_EQ(l.steps.fontPx, 24);
    EXPECT_EQ(l.line.fontPx, 24);
    EXPECT_GE(l.message.fontPx, 19);
    // The bar sits at the top of the font's box: (30 − 24) / 2 below the line's top.
    EXPECT_EQ(l.steps.barTop, 3);
}

TEST(PanelLayoutTest, TheOfferStandsBelowTheMessage) {
    kadan::Form1 f;
    figures::StartAllRoadsOn(f);
    f.equation.field = "3";
    kadan::ApplyEquationWidth(f);
    ASSERT_TRUE(f.equation.evenOffered);
    const TenPerCharacter m;
    const kadan::PanelLayout l = kadan::LayOutEquationPanel(f, m);
    ASSERT_TRUE(l.applyEven.shown);
    // The message from 92 down, 24 px a line; the button 6 px below it.
    const int lines = static_cast<int>(l.message.lines.size());
    EXPECT_GE(lines, 2);
    EXPECT_EQ(l.message.place.top, 92);
    EXPECT_EQ(l.applyEven.place.top, 92 + 24 * lines + 6);
    for (const kadan::PanelLine& line : l.message.lines) EXPECT_LE(line.width, 490);
}

}  // namespace
