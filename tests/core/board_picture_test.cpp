// The board's picture, with no display: what lies on top at chosen pixels, the exact bands of the
// bed, the roads and the masks, the grid at several scales, and what two pictures differ in.
// Expected rectangles are worked out by hand from the places in the window's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/picture.h"
#include "code_point_measurer.h"
#include "figures.h"
#include "ui/picture_tracker.h"

namespace {

using kadan::Form1;
using kadan::PaintItem;
using kadan::PaintKind;
using kadan::Picture;
using kadan::PxRect;
using kadan::Rgb;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBed{192, 255, 192};
constexpr Rgb kRoad{255, 255, 192};
constexpr Rgb kGrid{192, 192, 192};
constexpr Rgb kTitleBlue{0, 0, 255};

Picture PictureOf(const Form1& f, double scale = 1.0) {
    static const figures::CodePointMeasurer measurer;
    return kadan::ComputePicture(f, scale, measurer);
}

// The colour on top at a device pixel, from the filled items; nullopt where only text, the circle
// or the raster layer could be.
std::optional<Rgb> TopColour(const Picture& pic, int x, int y) {
    std::optional<Rgb> top;
    for (const PaintItem& item : pic.items) {
        const bool filled = item.kind == PaintKind::Fill || item.kind == PaintKind::Border ||
                            item.kind == PaintKind::Line;
        if (filled && item.rect.Contains(x, y)) top = item.color;
    }
    return top;
}

std::vector<PaintItem> ItemsOf(const Picture& pic, PaintKind kind) {
    std::vector<PaintItem> found;
    for (const PaintItem& item : pic.items)
        if (item.kind == kind) found.push_back(item);
    return found;
}

bool HasItem(const Picture& pic, PaintKind kind, PxRect rect, Rgb color) {
    for (const PaintItem& item : pic.items)
        if (item.kind == kind && item.rect == rect && item.color == color) return true;
    return false;
}

// Where an item with this rectangle first lies in the stack; -1 when there is none.
int IndexOf(const Picture& pic, PaintKind kind, PxRect rect) {
    for (std::size_t i = 0; i < pic.items.size(); ++i)
        if (pic.items[i].kind == kind && pic.items[i].rect == rect) return static_cast<int>(i);
    return -1;
}

std::string Name(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

struct PixelRow {
    const char* what;
    int x, y;
    Rgb colour;
};

void ExpectPixels(const Picture& pic, const std::vector<PixelRow>& rows) {
    for (const PixelRow& row : rows) {
        const std::optional<Rgb> got = TopColour(pic, row.x, row.y);
        ASSERT_TRUE(got.has_value()) << row.what;
        EXPECT_EQ(*got, row.colour) << row.what << ": " << Name(*got);
    }
}

// ----- The initial screen at the window's own size -----

class InitialPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        figures::StartUp(f);
        pic = PictureOf(f);
    }
    Form1 f;
    Picture pic;
};

TEST_F(InitialPicture, BoardBackgroundAndRasterLieLowest) {
    ASSERT_GE(pic.items.size(), 2u);
    EXPECT_EQ(pic.board, (PxRect{0, 0, 901, 681}));
    EXPECT_EQ(pic.items[0].kind, PaintKind::Fill);
    EXPECT_EQ(pic.items[0].rect, pic.board);
    EXPECT_EQ(pic.items[0].color, kWhite);
    EXPECT_EQ(pic.items[1].kind, PaintKind::Raster);
    EXPECT_EQ(pic.items[1].rect, pic.board);
    EXPECT_EQ(ItemsOf(pic, PaintKind::Raster).size(), 1u);
}

TEST_F(InitialPicture, TopColours) {
    // Bed (150, 100, 600, 480), border 2: bands on columns 149..150 and 748..749, rows 99..100
    // and 578..579. V0 (570, 100, 60, 480) and H0 (150, 400, 600, 60), border 4: V0's bands on
    // columns 568..571 and 627..630, H0's on rows 398..401 and 457..460. Line1(0) (570..627 on
    // y 400, 4 px) covers columns 570..626 of rows 398..401; Line1(1) rows 457..460.
    ExpectPixels(pic, {
                          {"bed fill", 300, 200, kBed},
                          {"bed's left band, outer column", 149, 300, kBlack},
                          {"bed's left band, inner column", 150, 300, kBlack},
                          {"bed beside its left band", 151, 300, kBed},
                          {"bed's right band, outer column", 749, 300, kBlack},
                          {"bed's top band", 300, 99, kBlack},
                          {"bed's bottom band", 300, 579, kBlack},
                          {"V0 fill", 600, 200, kRoad},
                          {"V0's left band", 568, 300, kBlack},
                          {"V0's right band, last column", 630, 300, kBlack},
                          {"bed right of V0's band", 631, 300, kBed},
                          {"H0's top band, first row", 300, 398, kBlack},
                          {"bed above H0", 300, 397, kBed},
                          {"mask over H0's top band", 600, 399, kRoad},
                          {"mask's first column", 570, 398, kRoad},
                          {"mask's last column", 626, 401, kRoad},
                          {"H0's border left of the mask", 569, 400, kBlack},
                          {"V0's right band across H0's border rows", 627, 400, kBlack},
                          {"H0 over V0's right band inside the crossing", 628, 430, kRoad},
                          {"mask over H0's bottom band", 600, 459, kRoad},
                          {"grid column on the bed", 209, 200, kGrid},
                          {"grid row on the bed", 300, 219, kGrid},
                          {"grid row under V0", 600, 219, kRoad},
                          {"grid column under H0", 209, 430, kRoad},
                          {"grid line 0 outside the bed", 29, 300, kGrid},
                          {"bed's outline under grid line x 149", 149, 200, kBlack},
                          {"bed's outline under grid line y 579", 300, 579, kBlack},
                          {"title over grid line 0", 29, 39, kTitleBlue},
                          {"title at its corner", 8, 8, kTitleBlue},
                          {"board background", 850, 620, kWhite},
                      });
}

TEST_F(InitialPicture, BandsOfTheBedAndV0) {
    // Each band starts b/2 outside its outline pixel: the bed's at 149 and 748 (b = 2), V0's at
    // 568 and 627 (b = 4); the top and bottom bands run across both side bands.
    EXPECT_TRUE(HasItem(pic, PaintKind::Fill, {150, 100, 600, 480}, kBed));
    EXPECT_TRUE(HasItem(pic, PaintKind::Border, {149, 99, 601, 2}, kBlack));
    EXPECT_TRUE(HasItem(pic, PaintKind::Border, {149, 578, 601, 2}, kBlack));
    EXPECT_TRUE(HasItem(pic, PaintKind::Border, {149, 99, 2, 481}, kBlack));
    EXPECT_TRUE(HasItem(pic, PaintKind::Border, {748, 99, 2, 481}, kBlack));
    EXPECT_TRUE(HasItem(pic, PaintKind::Fill, {570, 100, 60, 480}, kRoad));
    EXPECT_TRUE(HasItem(pic, PaintKind::Border, {568, 98, 4, 483}, kBlack));
    EXPECT_TRUE(HasItem(pic, PaintKind::Border, {627, 98, 4, 483}, kBlack));
    EXPECT_TRUE(HasItem(pic, PaintKind::Border, {568, 98, 63, 4}, kBlack));
    EXPECT_TRUE(HasItem(pic, PaintKind::Line, {570, 398, 57, 4}, kRoad));
    EXPECT_TRUE(HasItem(pic, PaintKind::Line, {570, 457, 57, 4}, kRoad));
}

TEST_F(InitialPicture, StackingOrder) {
    // The vertical grid lines run from y 0 to 685, past the board's bottom.
    const int lowGrid = IndexOf(pic, PaintKind::Line, {209, 0, 1, 685});
    const int title = IndexOf(pic, PaintKind::Fill, {8, 8, 6 * 18, 39});
    const int gridZero = IndexOf(pic, PaintKind::Line, {29, 0, 1, 685});
    const int bed = IndexOf(pic, PaintKind::Fill, {150, 100, 600, 480});
    const int gridOnBed = IndexOf(pic, PaintKind::Line, {209, 101, 1, 478});
    const int v0 = IndexOf(pic, PaintKind::Fill, {570, 100, 60, 480});
    const int h0 = IndexOf(pic, PaintKind::Fill, {150, 400, 600, 60});
    const int h0TopBand = IndexOf(pic, PaintKind::Border, {148, 398, 603, 4});
    const int mask = IndexOf(pic, PaintKind::Line, {570, 398, 57, 4});
    for (int i : {lowGrid, title, gridZero, bed, gridOnBed, v0, h0, h0TopBand, mask})
        ASSERT_GE(i, 0);
    // Grid lines beneath the title, line 0 too; the bed over them and its own copy of the grid
    // over the bed; the roads over that, H0 over V0, the masks over H0's bands.
    EXPECT_LT(lowGrid, gridZero);
    EXPECT_LT(gridZero, title);
    EXPECT_LT(title, bed);
    EXPECT_LT(bed, gridOnBed);
    EXPECT_LT(gridOnBed, v0);
    EXPECT_LT(v0, h0);
    EXPECT_LT(h0TopBand, mask);
}

TEST_F(InitialPicture, TextsAndHiddenObjects) {
    // "長方形の花壇", 37 px: six code points of 18 px, 39 px high, at (8, 8) on its blue.
    bool titleFound = false;
    for (const PaintItem& item : ItemsOf(pic, PaintKind::Text)) {
        EXPECT_EQ(item.text.face, kadan::kFontFace);
        EXPECT_EQ(item.text.clip, item.rect) << item.text.text;
        if (item.text.text != "長方形の花壇") continue;
        titleFound = true;
        EXPECT_EQ(item.rect, (PxRect{8, 8, 108, 39}));
        EXPECT_EQ(item.text.pixelSize, 37);
        EXPECT_EQ(item.color, kWhite);
    }
    EXPECT_TRUE(titleFound);
    EXPECT_TRUE(HasItem(pic, PaintKind::Fill, {8, 8, 108, 39}, kTitleBlue));
    // The readouts and the eraser marker are hidden at the start.
    EXPECT_TRUE(ItemsOf(pic, PaintKind::Circle).empty());
    for (const PaintItem& item : ItemsOf(pic, PaintKind::Text))
        EXPECT_NE(item.text.vAlign, kadan::VAlign::Center) << item.text.text;
}

TEST(TextPlacement, RunsStartAndStandWhereTheirBoxesPlaceThem) {
    // The area readout's field (30, 100, 89, 37) has 3 px of frame and margin left and right and
    // 2 px of frame above and below: the text's room is (33, 102, 83, 33). Its 32 px line is 34 px
    // tall, so it starts 0.5 px above the room, with its baseline 32 px lower, at 133.5, on row
    // 134. At twice the size everything doubles except the 2 px below the baseline.
    const struct {
        const char* text;
        double scale;
        double x;
        int baseline;
    } cases[] = {
        {"63", 1.0, 33 + (83 - 32) / 2.0, 134},
        // Nine code points, 144 px: too long for the field, so it starts at the room's left.
        {"1.8666666", 1.0, 33, 134},
        // Room (66, 204, 166, 66) for a 64 px wide text with a 66 px line.
        {"63", 2.0, 66 + (166 - 64) / 2.0, 204 + 64},
    };
    for (const auto& c : cases) {
        Form1 f;
        figures::StartUp(f);
        kadan::TextBox& area = f.fig.Text2;
        area.visible = true;
        area.left = 30;
        area.top = 100;
        area.width = 89;
        area.height = 37;
        area.text = c.text;
        const Picture pic = PictureOf(f, c.scale);
        bool found = false;
        for (const PaintItem& item : ItemsOf(pic, PaintKind::Text)) {
            if (item.text.text != c.text) continue;
            found = true;
            EXPECT_DOUBLE_EQ(item.text.x, c.x) << c.text << " at " << c.scale;
            EXPECT_EQ(item.text.baseline, c.baseline) << c.text << " at " << c.scale;
        }
        EXPECT_TRUE(found) << c.text;
    }
    // A label stands on its box's top left: the 37 px title at (8, 8) has its baseline on row 45.
    Form1 initial;
    figures::StartUp(initial);
    for (const PaintItem& item : ItemsOf(PictureOf(initial), PaintKind::Text))
        if (item.text.text == "長方形の花壇") {
            EXPECT_DOUBLE_EQ(item.text.x, 8);
            EXPECT_EQ(item.text.baseline, 45);
        }
}

// ----- A crossing of V1 with H0 -----

TEST(CrossingPicture, V1OverH0KeepsOneColumnOfH0sBorderBesideV1sRightBand) {
    Form1 f;
    figures::StartWithRoads(f, {1});
    ASSERT_EQ(f.fig.Shape3[1].left, 480.0f);
    const Picture pic = PictureOf(f);
    // V1 (480, 100, 60, 480), border 2: right band on columns 538..539. Its top mask runs from
    // 480 to 537 on y 400, 4 px: columns 480..536, rows 398..401.
    EXPECT_TRUE(HasItem(pic, PaintKind::Border, {538, 99, 2, 481}, kBlack));
    EXPECT_TRUE(HasItem(pic, PaintKind::Line, {480, 398, 57, 4}, kRoad));
    ExpectPixels(pic, {
                          {"mask over H0's top band", 500, 399, kRoad},
                          {"mask's last column", 536, 401, kRoad},
                          {"H0's border left between mask and V1's band", 537, 399, kBlack},
                          {"V1's right band", 538, 399, kBlack},
                          {"V1's left band inside the crossing is under H0", 479, 430, kRoad},
                          {"V1's fill below H0", 500, 500, kRoad},
                          {"V0's crossing still masked", 600, 399, kRoad},
                      });
}

// ----- Masks parked at the bed's edges -----

// H0 dragged against the bed's top or bottom edge: the mask pair's member on that edge is parked
// out of the board and draws nothing, so H0's border there runs whole across V0, as the bed's
// outline does; the other member still masks H0's other border.
struct ParkedRow {
    const char* name;
    float dragBy, h0Top;
    PxRect parked, kept;
    std::vector<PixelRow> pixels;
};

class ParkedMaskPicture : public ::testing::TestWithParam<ParkedRow> {};

TEST_P(ParkedMaskPicture, TheEdgeMemberDrawsNothingAndTheBorderThereRunsWhole) {
    const ParkedRow& row = GetParam();
    Form1 f;
    figures::StartUp(f);
    figures::DragH0By(f, row.dragBy);
    ASSERT_EQ(f.fig.Shape4[0].top, row.h0Top);
    const Picture pic = PictureOf(f);
    EXPECT_FALSE(HasItem(pic, PaintKind::Line, row.parked, kRoad));
    EXPECT_TRUE(HasItem(pic, PaintKind::Line, row.kept, kRoad));
    for (const PaintItem& item : ItemsOf(pic, PaintKind::Line))
        if (item.color == kRoad) {
            EXPECT_LE(item.rect.XEnd(), 901) << item.rect.left;
        }
    ExpectPixels(pic, row.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    BedEdges, ParkedMaskPicture,
    ::testing::Values(
        // H0 at 100..160: the top mask would cover rows 98..101; the bottom one lies on y 159.
        ParkedRow{"top",
                  -400.0f,
                  100.0f,
                  {570, 98, 57, 4},
                  {570, 157, 57, 4},
                  {{"H0's top band across V0", 600, 99, kBlack},
                   {"H0's top band, first row across V0", 600, 98, kBlack},
                   {"mask over H0's bottom band", 600, 158, kRoad},
                   {"H0's bottom band beside the mask", 300, 158, kBlack}}},
        // H0 at 520..580: the bottom mask (y 579) would cover rows 577..580; the top one covers
        // rows 518..521.
        ParkedRow{"bottom",
                  400.0f,
                  520.0f,
                  {570, 577, 57, 4},
                  {570, 518, 57, 4},
                  {{"H0's bottom band across V0", 600, 579, kBlack},
                   {"H0's bottom band, last row across V0", 600, 580, kBlack},
                   {"mask over H0's top band", 600, 519, kRoad}}}),
    [](const ::testing::TestParamInfo<ParkedRow>& info) { return info.param.name; });

// ----- Scaling keeps like things alike -----

struct ScaleRow {
    const char* name;
    double scale;
    int gridWidth, bedBand, roadBand;
    // Where the vertical grid lines x 29, 89 and 749 start.
    int col29, col89, col749;
    // V0's fill with V0 at 510..570, rows 100..580.
    PxRect v0Fill;
};

class ScaledPicture : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(ScaledPicture, GridLinesOfAFamilyAndLikeBordersAreEquallyWide) {
    const ScaleRow& row = GetParam();
    Form1 f;
    figures::StartUp(f);
    const Picture pic = PictureOf(f, row.scale);

    // The grid lines outside the bed, full height of the board: one per vertical line.
    std::set<int> columnWidths, rowHeights;
    std::vector<int> columnStarts;
    for (const PaintItem& item : ItemsOf(pic, PaintKind::Line)) {
        if (item.color != kGrid) continue;
        if (item.rect.top == 0) {
            columnWidths.insert(item.rect.width);
            columnStarts.push_back(item.rect.left);
        }
        if (item.rect.left == 0) rowHeights.insert(item.rect.height);
    }
    EXPECT_EQ(columnWidths, std::set<int>{row.gridWidth});
    EXPECT_EQ(rowHeights, std::set<int>{row.gridWidth});
    EXPECT_EQ(columnStarts.size(), 15u);
    for (int start : {row.col29, row.col89, row.col749})
        EXPECT_NE(std::find(columnStarts.begin(), columnStarts.end(), start), columnStarts.end())
            << start;

    // The bed's four bands alike, V0's and H0's all alike.
    std::multiset<int> bedBands, roadBands;
    for (const PaintItem& item : ItemsOf(pic, PaintKind::Border)) {
        const int across = std::min(item.rect.width, item.rect.height);
        (across == row.bedBand ? bedBands : roadBands).insert(across);
    }
    EXPECT_EQ(bedBands.count(row.bedBand), 4u);
    EXPECT_EQ(roadBands.count(row.roadBand), 8u);
    EXPECT_EQ(roadBands.size(), 8u);
}

TEST_P(ScaledPicture, FillsAreBoundedByTheirRoundedEdges) {
    const ScaleRow& row = GetParam();
    Form1 f;
    figures::StartUp(f);
    figures::DragV0By(f, -60.0f);
    ASSERT_EQ(f.fig.Shape3[0].left, 510.0f);
    const Picture pic = PictureOf(f, row.scale);
    EXPECT_TRUE(HasItem(pic, PaintKind::Fill, row.v0Fill, kRoad));
    // The bed's fill right of V0's column starts where V0's ends: board x 570 shows V0's band
    // or the bed, never the board's white.
    for (int y = row.v0Fill.top + 20; y < row.v0Fill.YEnd() - 20; y += 37)
        EXPECT_NE(TopColour(pic, row.v0Fill.XEnd(), y), kWhite) << y;
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledPicture,
    ::testing::Values(
        // 1 px lines stay 1 px; borders 2 and 4.
        ScaleRow{"own_size", 1.0, 1, 2, 4, 29, 89, 749, {510, 100, 60, 480}},
        // 1.5: 1 px is 1.5, rounded half up to 2; borders 3 and 6. 29 x 1.5 = 43.5 -> 44,
        // 89 x 1.5 = 133.5 -> 134, 749 x 1.5 = 1123.5 -> 1124. V0 510..570 is 765..855.
        ScaleRow{"one_and_a_half", 1.5, 2, 3, 6, 44, 134, 1124, {765, 150, 90, 720}},
        // 8/7: 1 px is 1.14 -> 1; borders 2.29 -> 2 and 4.57 -> 5. 29 x 8/7 = 33.14 -> 33,
        // 89 x 8/7 = 101.71 -> 102, 749 x 8/7 = 856. V0 510..570 is 582.86..651.43, so 583..651,
        // 68 px where 60 x 8/7 = 68.57 alone would round to 69; rows 114.29..662.86, 114..663.
        ScaleRow{"eight_sevenths", 8.0 / 7.0, 1, 2, 5, 33, 102, 856, {583, 114, 68, 549}}),
    [](const ::testing::TestParamInfo<ScaleRow>& info) { return info.param.name; });

// ----- Texts nobody sees -----

// The width readouts stand where the "χ m" labels are: under V0 the label's box (575, 590, 36, 26)
// lies inside the readout's (575, 590, 70, 40), and beside H0 likewise at (760, 415). A text
// covered whole by a rectangle above it gives no item; one that shows in part keeps its item.
TEST(HiddenTexts, ALabelUnderAReadoutGivesNoItemUntilItShowsAgain) {
    struct Row {
        const char* what;
        void (*change)(Form1&);
        std::vector<PxRect> labels;  // the boxes of the "χ m" items left
    };
    const Row rows[] = {
        {"readouts hidden", [](Form1&) {}, {{575, 590, 36, 26}, {760, 415, 36, 26}}},
        {"width readouts shown", [](Form1& f) { kadan::ClickControl(f, f.Check1); }, {}},
        {"the readout under V0 moved 20 px right, off the label's first 20 columns",
         [](Form1& f) {
             kadan::ClickControl(f, f.Check1);
             f.fig.Text1[0].left += 20.0f;
         },
         {{575, 590, 36, 26}}},
    };
    for (const Row& row : rows) {
        Form1 f;
        figures::StartUp(f);
        row.change(f);
        std::vector<PxRect> labels;
        for (const PaintItem& item : ItemsOf(PictureOf(f), PaintKind::Text))
            if (item.text.text == "χ m") labels.push_back(item.rect);
        EXPECT_EQ(labels, row.labels) << row.what;
    }
}

// ----- What two pictures differ in -----

TEST(PictureChanges, SamePicturesDifferNowhereAndAHiddenChangeShowsNowhere) {
    Form1 f;
    figures::StartUp(f);
    const Picture before = PictureOf(f);
    EXPECT_TRUE(kadan::ChangedAreas(before, PictureOf(f)).empty());
    f.fig.Text2.text = " 56";  // hidden
    EXPECT_TRUE(kadan::ChangedAreas(before, PictureOf(f)).empty());
}

// Each change once through LooksAlike and once through two whole pictures: the shortcut must
// agree with the pictures.
TEST(PictureChanges, LooksAlikeAgreesWithThePictures) {
    struct Row {
        const char* what;
        void (*change)(kadan::Figure&);
        bool alike;
    };
    const Row rows[] = {
        {"hidden readout's text", [](kadan::Figure& g) { g.Text1[0].text = " 2.5"; }, true},
        {"hidden eraser marker moved", [](kadan::Figure& g) { g.Shape2.left += 40; }, true},
        {"hidden V1 moved", [](kadan::Figure& g) { g.Shape3[1].left = 300; }, true},
        {"eraser marker shown", [](kadan::Figure& g) { g.Shape2.visible = true; }, false},
        {"V0 moved", [](kadan::Figure& g) { g.Shape3[0].left += 1; }, false},
        {"a grid line hidden", [](kadan::Figure& g) { g.Line3(4).visible = false; }, false},
        {"the bed see-through", [](kadan::Figure& g) { g.Shape5.opaque = false; }, false},
        {"the title's caption", [](kadan::Figure& g) { g.Label6.caption = "花壇"; }, false},
    };
    for (const Row& row : rows) {
        Form1 f;
        figures::StartUp(f);
        const kadan::Figure before = f.fig;
        const Picture pictureBefore = PictureOf(f);
        row.change(f.fig);
        EXPECT_EQ(kadan::LooksAlike(before, f.fig), row.alike) << row.what;
        EXPECT_EQ(pictureBefore == PictureOf(f), row.alike) << row.what;
    }
}

TEST(PictureChanges, AReadoutThatAppearsChangesItsBoxOnly) {
    Form1 f;
    figures::StartUp(f);
    const Picture before = PictureOf(f);
    f.fig.Text2.visible = true;  // (30, 100, 89, 42)
    const std::vector<PxRect> areas = kadan::ChangedAreas(before, PictureOf(f));
    EXPECT_EQ(areas, (std::vector<PxRect>{{30, 100, 89, 42}}));
}

TEST(PictureChanges, ARoadStepChangesTheRoadsOldAndNewPlaceAndItsMasks) {
    Form1 f;
    figures::StartUp(f);
    const Picture before = PictureOf(f);
    figures::DragV0By(f, 10.0f);
    const std::vector<PxRect> areas = kadan::ChangedAreas(before, PictureOf(f));
    // V0 with its bands: columns 568..631 before and 578..641 after, rows 98..580.
    const auto has = [&](PxRect r) {
        return std::find(areas.begin(), areas.end(), r) != areas.end();
    };
    EXPECT_TRUE(has({568, 98, 63, 483}));
    EXPECT_TRUE(has({578, 98, 63, 483}));
    EXPECT_TRUE(has({570, 398, 57, 4}));
    EXPECT_TRUE(has({580, 398, 57, 4}));
    for (const PxRect& r : areas) {
        // Nothing left of V0's old left band or far right of its new right band, except "χ m"
        // beneath it.
        EXPECT_GE(r.left, 568);
        EXPECT_LE(r.XEnd(), 660);
    }
}

// A drawing of a picture into device pixels that tells every item apart: a filled item in its
// colour, any other item over its bounds in a code made of everything it holds.
class ItemCanvas {
  public:
    explicit ItemCanvas(PxRect board)
        : width_(board.width), pixels_(static_cast<std::size_t>(board.width * board.height)) {}

    void Draw(const Picture& pic, PxRect area) {
        for (const PaintItem& item : pic.items) {
            const PxRect r =
                kadan::Intersected(kadan::Intersected(kadan::ItemBounds(item), area), pic.board);
            const std::uint32_t value = ValueOf(item);
            for (int y = r.top; y < r.YEnd(); ++y)
                for (int x = r.left; x < r.XEnd(); ++x)
                    pixels_[static_cast<std::size_t>(y * width_ + x)] = value;
        }
    }
    bool operator==(const ItemCanvas& other) const { return pixels_ == other.pixels_; }

  private:
    static std::uint32_t ValueOf(const PaintItem& item) {
        const std::uint32_t rgb =
            (std::uint32_t{item.color.r} << 16) | (std::uint32_t{item.color.g} << 8) | item.color.b;
        if (item.kind == PaintKind::Fill || item.kind == PaintKind::Border ||
            item.kind == PaintKind::Line)
            return rgb;
        const std::string all =
            std::to_string(static_cast<int>(item.kind)) + "/" + std::to_string(item.rect.left) +
            "," + std::to_string(item.rect.top) + "," + std::to_string(item.rect.width) + "," +
            std::to_string(item.rect.height) + "/" + std::to_string(rgb) + "/" +
            std::to_string(item.stroke) + "/" + item.text.text + "/" +
            std::to_string(item.text.pixelSize) + "/" + std::to_string(item.text.clip.left) + "," +
            std::to_string(item.text.clip.width);
        return 0x1000000u | static_cast<std::uint32_t>(std::hash<std::string>{}(all)&0xFFFFFF);
    }

    int width_;
    std::vector<std::uint32_t> pixels_;
};

// What the front ends do after an event: the picture before, repainted from the picture after
// only inside the changed areas, must be the picture after everywhere. The tracker the front
// ends keep, which draws again in place what it can, comes to the same picture and areas.
TEST(PictureChanges, RepaintingTheChangedAreasGivesThePictureAfter) {
    struct Row {
        const char* what;
        void (*start)(Form1&);
        void (*change)(Form1&);
    };
    const auto initial = [](Form1& f) { figures::StartUp(f); };
    const auto allRoads = [](Form1& f) { figures::StartAllRoadsOn(f); };
    const auto readoutsShown = [](Form1& f) {
        figures::StartUp(f);
        kadan::ClickControl(f, f.Check1);
    };
    const Row rows[] = {
        {"V0 body 2 px right", initial, [](Form1& f) { figures::DragV0By(f, 2.0f); }},
        {"V0 body 3 px left", initial, [](Form1& f) { figures::DragV0By(f, -3.0f); }},
        {"V0 body 70 px left, clear of its old place", initial,
         [](Form1& f) { figures::DragV0By(f, -70.0f); }},
        {"H0 body 7 px down", initial, [](Form1& f) { figures::DragH0By(f, 7.0f); }},
        {"width 10 px wider", initial, [](Form1& f) { figures::WidenBy(f, 10.0f); }},
        {"width 10 px narrower, all roads", allRoads,
         [](Form1& f) { figures::WidenBy(f, -10.0f); }},
        {"crossing of V0 and H0 moved diagonally", initial,
         [](Form1& f) { figures::Drag(f, 600.0f, 430.0f, 5.0f, -4.0f); }},
        {"V1 moved among all roads", allRoads, [](Form1& f) { figures::DragV1By(f, 6.0f); }},
        {"V1 switched on", initial, [](Form1& f) { figures::SetRoad(f, 1, true); }},
        {"H2 switched off", allRoads, [](Form1& f) { figures::SetRoad(f, 4, false); }},
        {"readouts shown, then V0 moved", initial,
         [](Form1& f) {
             kadan::ClickControl(f, f.Check1);
             kadan::ClickControl(f, f.Check2);
             figures::DragV0By(f, 4.0f);
         }},
        {"a readout moved half off the label it covered", readoutsShown,
         [](Form1& f) { f.fig.Text1[0].left += 20.0f; }},
        {"readouts hidden over the labels they covered", readoutsShown,
         [](Form1& f) { kadan::ClickControl(f, f.Check1); }},
        {"a readout moved over a corner letter, off the label it covered", readoutsShown,
         [](Form1& f) {
             f.fig.Text1[0].left = f.fig.Label4[0].left - 10.0f;
             f.fig.Text1[0].top = f.fig.Label4[0].top - 5.0f;
         }},
        // "１０ m" (429, 68, 48, 26) above the bed, which nothing covered, under V0 now.
        {"V0 stretched over the label of the bed's length", readoutsShown,
         [](Form1& f) {
             kadan::RectShape& v = f.fig.Shape3[0];
             v.left = 420.0f;
             v.top = 60.0f;
             v.height = 520.0f;
         }},
        {"grid hidden", initial, [](Form1& f) { kadan::ClickControl(f, f.Command4); }},
        {"memo mode on", initial, [](Form1& f) { kadan::ClickControl(f, f.Command5[0]); }},
        // No control recolours a shape; the change must show all the same.
        {"V0 recoloured and moved", initial,
         [](Form1& f) {
             f.fig.Shape3[0].fillColor = {255, 0, 0};
             f.fig.Shape3[0].left += 3.0f;
         }},
    };
    for (double scale : {1.0, 1.5, 8.0 / 7.0}) {
        for (const Row& row : rows) {
            Form1 f;
            row.start(f);
            const Picture before = PictureOf(f, scale);
            const figures::CodePointMeasurer measurer;
            kadan::PictureTracker tracker;
            tracker.Update(f, scale, measurer);
            row.change(f);
            const Picture after = PictureOf(f, scale);
            EXPECT_EQ(tracker.Update(f, scale, measurer), kadan::ChangedAreas(before, after))
                << row.what << " at scale " << scale;
            EXPECT_TRUE(tracker.picture() == after) << row.what << " at scale " << scale;
            ItemCanvas repainted(before.board);
            repainted.Draw(before, before.board);
            for (const PxRect& area : kadan::ChangedAreas(before, after))
                repainted.Draw(after, area);
            ItemCanvas whole(after.board);
            whole.Draw(after, after.board);
            EXPECT_TRUE(repainted == whole) << row.what << " at scale " << scale;
        }
    }
}

// A front end keeps one finder for the whole run: from one input to the next the pictures grow
// and shrink, and what the finder kept from the inputs before must not show in its answer.
TEST(PictureChanges, OneFinderKeptAcrossInputsGivesEachChangeWhole) {
    void (*const changes[])(Form1&) = {
        [](Form1& f) { figures::DragV0By(f, 5.0f); },
        [](Form1& f) { figures::SetRoad(f, 4, false); },  // fewer items
        [](Form1& f) { kadan::ClickControl(f, f.Check1); },
        [](Form1& f) { figures::WidenBy(f, 12.0f); },
        [](Form1& f) { kadan::ClickControl(f, f.Command4); },  // the grid hidden: far fewer
        [](Form1& f) { figures::DragH0By(f, -6.0f); },
        [](Form1& f) { kadan::ClickControl(f, f.Command4); },  // and shown again
        [](Form1& f) { figures::SetRoad(f, 4, true); },
        [](Form1& f) { figures::DragV1By(f, -4.0f); },
    };
    for (double scale : {1.0, 1.5}) {
        Form1 f;
        figures::StartAllRoadsOn(f);
        kadan::AreaFinder finder;
        Picture before = PictureOf(f, scale);
        ItemCanvas repainted(before.board);
        repainted.Draw(before, before.board);
        int step = 0;
        for (const auto change : changes) {
            change(f);
            const Picture after = PictureOf(f, scale);
            for (const PxRect& area : finder.Between(before, after)) repainted.Draw(after, area);
            ItemCanvas whole(after.board);
            whole.Draw(after, after.board);
            EXPECT_TRUE(repainted == whole) << "step " << step << " at scale " << scale;
            EXPECT_EQ(finder.Between(before, after), kadan::ChangedAreas(before, after));
            before = after;
            ++step;
        }
        EXPECT_TRUE(finder.Between(before, before).empty());
    }
}

// The tracker the front ends use reuses its pictures' storage and the finder's from one input to
// the next: through seeded random drags of every kind, clicks on the controls that change the
// figure, and a change of scale half-way, its picture is the one made whole, and the areas it
// names are those two whole pictures differ in.
class TrackerAgainstWhole : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(TrackerAgainstWhole, EveryPictureAsIfMadeWhole) {
    std::mt19937 rng(GetParam());
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const auto within = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    const figures::CodePointMeasurer measurer;
    Form1 f;
    figures::StartUp(f);
    kadan::PictureTracker tracker;
    double scale = 1.0;
    tracker.Update(f, scale, measurer);
    Picture shown = tracker.picture();
    float x = 600, y = 430;
    bool held = false;
    const int events = 3000;
    for (int i = 0; i < events; ++i) {
        std::string what;
        const int kind = pick(100);
        if (i == events / 2) {
            scale = 1.5;
            tracker.Redraw(f, scale, measurer);
            shown = tracker.picture();
            what = "scale 1.5";
        } else if (held && kind < 85) {
            x += within(-25, 25);
            y += within(-25, 25);
            kadan::MouseMove(f, kadan::kLeftButton, 0, x, y);
            what = "drag to " + std::to_string(x) + "," + std::to_string(y);
        } else if (held) {
            kadan::MouseUp(f, kadan::kLeftButton, 0, x, y);
            held = false;
            what = "up";
        } else if (kind < 40) {
            // On or near a road's body, its edges or a crossing.
            const kadan::RectShape& v = f.fig.Shape3[static_cast<std::size_t>(pick(3))];
            const kadan::RectShape& h = f.fig.Shape4[static_cast<std::size_t>(pick(3))];
            x = pick(2) ? v.left + within(-4, v.width + 4) : within(0, 900);
            y = pick(2) ? h.top + within(-4, h.height + 4) : within(0, 680);
            kadan::MouseDown(f, kadan::kLeftButton, 0, x, y);
            held = true;
            what = "down at " + std::to_string(x) + "," + std::to_string(y);
        } else if (kind < 60) {
            x = within(0, 900);
            y = within(0, 680);
            kadan::MouseMove(f, 0, 0, x, y);
            what = "hover";
        } else {
            kadan::Control* const controls[] = {
                &f.Check3[1], &f.Check3[2], &f.Check3[3], &f.Check3[4],   &f.Check1,
                &f.Check2,    &f.Command4,  &f.Command2,  &f.Command5[0], &f.Command1};
            kadan::Control& c = *controls[pick(10)];
            kadan::ClickControl(f, c);
            what = "click " + c.name + std::to_string(c.index);
        }
        SCOPED_TRACE("event " + std::to_string(i) + ": " + what);
        const Picture whole = kadan::ComputePicture(f, scale, measurer);
        const std::vector<PxRect> areas = tracker.Update(f, scale, measurer);
        ASSERT_TRUE(tracker.picture() == whole);
        EXPECT_EQ(areas, kadan::ChangedAreas(shown, whole));
        shown = whole;
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, TrackerAgainstWhole, ::testing::Values(5u, 20261225u));

TEST(PictureChanges, DifferentScalesDifferEverywhere) {
    Form1 f;
    figures::StartUp(f);
    const std::vector<PxRect> areas = kadan::ChangedAreas(PictureOf(f, 1.0), PictureOf(f, 1.5));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (PxRect{0, 0, 1352, 1022}));
}

}  // namespace
