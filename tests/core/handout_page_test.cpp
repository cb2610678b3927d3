// The hand-out's sheet, with no display: where the title, the date, the board, the panel's lines
// and the footer stand, that long lines wrap inside the margins, and that the ink comes as one
// image only when there is any. Page units are tenths of a millimetre (A4 landscape is 2970 x 2100,
// 150 margins); the board is drawn at 2 page units per board pixel. Expected places are worked out
// by hand with a measurer whose code points are each half the pixel size wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "code_point_measurer.h"
#include "figures.h"
#include "handout/handout.h"
#include "pixel_raster.h"

namespace {

using kadan::Form1;
using kadan::Handout;
using kadan::PaintItem;
using kadan::PaintKind;
using kadan::PxRect;
using kadan::Rgb;

constexpr Rgb kBed{192, 255, 192};
constexpr Rgb kGrid{192, 192, 192};
constexpr Rgb kRoad{255, 255, 192};

const figures::CodePointMeasurer measurer;

constexpr kadan::HandoutDate kChristmasEve{2026, 12, 24};

Handout HandoutOf(const Form1& f) {
    return kadan::ComputeHandout(f, kChristmasEve, "1.0.0", measurer);
}

// The text items of the sheet, in order.
std::vector<const PaintItem*> Texts(const Handout& h) {
    std::vector<const PaintItem*> out;
    for (const PaintItem& item : h.page.items)
        if (item.kind == PaintKind::Text) out.push_back(&item);
    return out;
}

const PaintItem* TextItem(const Handout& h, const std::string& text) {
    for (const PaintItem* item : Texts(h))
        if (item->text.text == text) return item;
    return nullptr;
}

bool HasFill(const Handout& h, PaintKind kind, const PxRect& r, Rgb color) {
    return std::any_of(h.page.items.begin(), h.page.items.end(), [&](const PaintItem& item) {
        return item.kind == kind && item.rect == r && item.color == color;
    });
}

int Count(const Handout& h, PaintKind kind) {
    return static_cast<int>(std::count_if(h.page.items.begin(), h.page.items.end(),
                                          [kind](const PaintItem& i) { return i.kind == kind; }));
}

// The panel as it stands after Enter; the sheet reads only what it shows.
void ShowSteps(Form1& f, std::string line, std::vector<std::string> steps) {
    f.equation.line = std::move(line);
    f.equation.steps = std::move(steps);
}

TEST(HandoutSheetTest, TitleDateAndFooterAlongTheMargins) {
    Form1 f;
    figures::StartUp(f);
    const Handout h = HandoutOf(f);
    EXPECT_EQ(h.page.board, (PxRect{0, 0, 2970, 2100}));

    // 6 code points at 80: 240 wide, 82 high, at the top left margin.
    const PaintItem* title = TextItem(h, "長方形の花壇");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect, (PxRect{150, 150, 240, 82}));
    EXPECT_TRUE(title->text.bold);
    EXPECT_EQ(title->text.pixelSize, 80);

    // 11 code points at 45 (22 each): 242 wide, ending on the right margin 2820; 47 high, its
    // bottom on the title's bottom 232.
    const PaintItem* date = TextItem(h, "2026年12月24日");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->rect, (PxRect{2578, 185, 242, 47}));

    // "Kadan 1.0.0": 11 code points at 40, 42 high, its bottom on the bottom margin 1950.
    const PaintItem* footer = TextItem(h, "Kadan 1.0.0");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->rect, (PxRect{150, 1908, 220, 42}));
}

TEST(HandoutSheetTest, WithoutStepsTheBoardStandsInTheMiddle) {
    Form1 f;
    figures::StartUp(f);
    const Handout h = HandoutOf(f);
    // 901 x 681 board pixels at 2: 1802 x 1362, (2970 - 1802) / 2 = 584 from the left.
    EXPECT_EQ(h.board, (PxRect{584, 330, 1802, 1362}));
    EXPECT_TRUE(h.stepLines.empty());
    EXPECT_EQ(TextItem(h, "式"), nullptr);

    // The bed (150, 100, 600, 480) and V0 (570, 100, 60, 480), doubled and moved by the board's
    // place; the grid column x 209 on the bed, rows 101..578, is 2 units wide.
    EXPECT_TRUE(HasFill(h, PaintKind::Fill, {584 + 300, 330 + 200, 1200, 960}, kBed));
    EXPECT_TRUE(HasFill(h, PaintKind::Fill, {584 + 1140, 330 + 200, 120, 960}, kRoad));
    EXPECT_TRUE(HasFill(h, PaintKind::Line, {584 + 418, 330 + 202, 2, 956}, kGrid));
    // The board's own title label is the board's, kept inside it.
    for (std::size_t i = h.boardFirst; i < h.boardEnd; ++i) {
        const PxRect& r = h.page.items[i].rect;
        EXPECT_GE(r.left, h.board.left);
        EXPECT_GE(r.top, h.board.top);
    }
}

TEST(HandoutSheetTest, StepsStandInAColumnRightOfTheBoard) {
    Form1 f;
    figures::StartUp(f);
    ShowSteps(f, "(10 − x)(8 − x) = 48", {"x² − 18x + 80 = 48", "x = 2, 16"});
    const Handout h = HandoutOf(f);

    EXPECT_EQ(h.board, (PxRect{150, 330, 1802, 1362}));
    EXPECT_TRUE(HasFill(h, PaintKind::Fill, {150 + 300, 330 + 200, 1200, 960}, kBed));

    // The column starts 80 right of the board, at 2032, and ends on the right margin: 788 wide.
    // The heading 「式」 at 55 is 57 high; the lines follow 30 below it, 52 high and 12 apart.
    const PaintItem* heading = TextItem(h, "式");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->rect, (PxRect{2032, 330, 27, 57}));
    const std::vector<std::string> lines = {"(10 − x)(8 − x) = 48", "x² − 18x + 80 = 48",
                                            "x = 2, 16"};
    EXPECT_EQ(h.stepLines, lines);
    const int tops[] = {417, 481, 545};
    const int widths[] = {20 * 25, 18 * 25, 9 * 25};
    for (int i = 0; i < 3; ++i) {
        const PaintItem* item = TextItem(h, lines[static_cast<std::size_t>(i)]);
        ASSERT_NE(item, nullptr) << lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(item->rect, (PxRect{2032, tops[i], widths[i], 52})) << i;
        EXPECT_EQ(item->text.clip, (PxRect{2032, tops[i], 788, 52})) << i;
        EXPECT_FALSE(item->text.bold);
    }
}

TEST(HandoutSheetTest, LongStepsWrapWithinTheMargins) {
    Form1 f;
    figures::StartUp(f);
    // At 50 a code point is 25 wide: 31 of them (775) fit the column of 788, 32 (800) do not.
    const std::string words = "aaaa bbbb cccc dddd eeee ffff gggg hhhh";
    std::string longWord;
    for (int i = 0; i < 40; ++i) longWord += "あ";
    ShowSteps(f, "(10 − x)(8 − x) = 48", {words, longWord});
    const Handout h = HandoutOf(f);

    std::string first31, last9;
    for (int i = 0; i < 31; ++i) first31 += "あ";
    for (int i = 0; i < 9; ++i) last9 += "あ";
    const std::vector<std::string> lines = {"(10 − x)(8 − x) = 48", "aaaa bbbb cccc dddd eeee ffff",
                                            "gggg hhhh", first31, last9};
    EXPECT_EQ(h.stepLines, lines);
    for (const PaintItem* item : Texts(h)) {
        EXPECT_LE(item->rect.XEnd(), 2820) << item->text.text;
        EXPECT_LE(item->text.clip.XEnd(), 2820) << item->text.text;
        EXPECT_LE(item->rect.YEnd(), 1950) << item->text.text;
    }
    const PaintItem* wrapped = TextItem(h, "gggg hhhh");
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->rect, (PxRect{2032, 417 + 2 * 64, 9 * 25, 52}));
}

TEST(HandoutSheetTest, ManyStepsShrinkUntilTheyFitAboveTheFooter) {
    Form1 f;
    figures::StartUp(f);
    // 30 lines from 417 down to 40 above the footer's top 1908: 1451 of room. A line of size p
    // takes p + 2 and 12 between: 30 lines need 30p + 408, which is 1458 at 35 and 1308 at 30.
    std::vector<std::string> steps(29, "x = 1");
    ShowSteps(f, "(10 − x)(8 − x) = 63", steps);
    const Handout h = HandoutOf(f);
    ASSERT_EQ(h.stepLines.size(), 30u);
    int lowest = 0;
    for (const PaintItem* item : Texts(h)) {
        if (item->rect.left != 2032 || item->text.text == "式") continue;
        EXPECT_EQ(item->text.pixelSize, 30);
        lowest = std::max(lowest, item->rect.YEnd());
    }
    EXPECT_EQ(lowest, 417 + 29 * 44 + 32);
}

TEST(HandoutSheetTest, TheInkIsOneImageOnlyWhenThereIsInk) {
    Form1 f;
    kadan::testing::PixelRaster raster(901, 681, 2);
    f.kokuban.raster = &raster;
    figures::StartUp(f);
    EXPECT_FALSE(HandoutOf(f).ink);
    EXPECT_EQ(Count(HandoutOf(f), PaintKind::Raster), 0);

    raster.DrawSegment(200, 200, 300, 250, {255, 0, 0}, 5);
    const Handout inked = HandoutOf(f);
    EXPECT_TRUE(inked.ink);
    ASSERT_EQ(Count(inked, PaintKind::Raster), 1);
    const auto raster_item =
        std::find_if(inked.page.items.begin(), inked.page.items.end(),
                     [](const PaintItem& i) { return i.kind == PaintKind::Raster; });
    EXPECT_EQ(raster_item->rect, inked.board);
    // Beneath the figure, right over the board's background, as on the board.
    EXPECT_EQ(static_cast<std::size_t>(raster_item - inked.page.items.begin()),
              inked.boardFirst + 1);

    // Erased back to the board's colour, the layer holds no ink any more.
    raster.DrawSegment(200, 200, 300, 250, {255, 255, 255}, 9);
    EXPECT_FALSE(HandoutOf(f).ink);
    f.kokuban.raster = &f.nullRaster;
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, Lines) {
    const WrapCase& c = GetParam();
    // At 20 every code point is 10 wide.
    EXPECT_EQ(kadan::WrapText(c.text, c.width, 20, false, measurer), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextTest,
    ::testing::Values(
        WrapCase{"fits whole", "x = 1, 12", 90, {"x = 1, 12"}},
        WrapCase{"breaks at the last blank that fits", "x = 1, 12", 60, {"x = 1,", "12"}},
        WrapCase{"a word exactly the width", "abcdef gh", 60, {"abcdef", "gh"}},
        WrapCase{
            "a word too wide is cut between code points", "あいうえおか", 40, {"あいうえ", "おか"}},
        WrapCase{"a width under one code point still ends", "ab", 5, {"a", "b"}},
        WrapCase{"blanks at a break are dropped", "abc   def", 30, {"abc", "def"}},
        WrapCase{"an empty text is one empty line", "", 50, {""}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(HandoutDateTest, WrittenTheJapaneseWay) {
    EXPECT_EQ(kadan::DateText({2026, 12, 24}), "2026年12月24日");
    EXPECT_EQ(kadan::DateText({2027, 1, 5}), "2027年1月5日");
}

}  // namespace
