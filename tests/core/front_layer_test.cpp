// The layer both front ends share: the mapping of the window onto the form's layout, and the one
// record a front end gets after each input (what to draw again, which controls to mirror, the
// pointer, the readouts, the panel). Expected places are worked out by hand from the window's
// 1014 × 700 layout and the initial screen (V0 570..630, H0 400..460, "χ m" under V0 at
// (575, 590)).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "code_point_measurer.h"
#include "figures.h"
#include "interaction/equation_panel.h"
#include "ui/front_session.h"
#include "ui/view_mapping.h"

namespace {

using kadan::ChangeRecord;
using kadan::Control;
using kadan::FrontSession;
using kadan::Place;
using kadan::PointerAction;
using kadan::PointerEvent;
using kadan::PointerKind;
using kadan::PxRect;
using kadan::ViewMapping;

// ----- The mapping -----

struct FitRow {
    const char* what;
    double width, height;
    ViewMapping expected;
};

TEST(ViewMappingTest, FitsTheLayoutIntoTheWindowAtWholePixelMargins) {
    const FitRow rows[] = {
        {"own size: the identity", 1014, 700, {1.0, 0, 0}},
        {"double size", 2028, 1400, {2.0, 0, 0}},
        // 800 / 700 = 8/7 < 1280 / 1014: the height decides; 1014 * 8/7 = 1158.86 wide, so
        // (1280 - 1158.86) / 2 = 60.57 at each side, 60 whole.
        {"a wide screen", 1280, 800, {8.0 / 7.0, 60, 0}},
        // 800 / 1014 decides; 700 * 800 / 1014 = 552.27 high, (1280 - 552.27) / 2 = 363.86.
        {"a tablet held upright", 800, 1280, {800.0 / 1014.0, 0, 363}},
        // One pixel more than the layout keeps the scale and gives no margin at all.
        {"one pixel wider", 1015, 700, {1.0, 0, 0}},
        {"a window of no size", 0, 700, {1.0, 0, 0}},
    };
    for (const FitRow& r : rows) {
        const ViewMapping m = ViewMapping::Fit(r.width, r.height, 1014, 700);
        EXPECT_DOUBLE_EQ(m.scale, r.expected.scale) << r.what;
        EXPECT_EQ(m.left, r.expected.left) << r.what;
        EXPECT_EQ(m.top, r.expected.top) << r.what;
    }
}

TEST(ViewMappingTest, PlacesAndFontsOnAWideScreen) {
    const ViewMapping m = ViewMapping::Fit(1280, 800, 1014, 700);
    // "初期画面" (928, 24, 73, 33): left 60 + 928 * 8/7 = 1120.57 -> 1121, right 60 + 1001 * 8/7
    // = 1204, top 27.43 -> 27, bottom 57 * 8/7 = 65.14 -> 65.
    EXPECT_EQ(m.ToWindow(Place{928, 24, 73, 33}), (Place{1121, 27, 83, 38}));
    // The board (8, 8, 901, 681): 69.14 -> 69, 9.14 -> 9, 60 + 909 * 8/7 = 1098.86 -> 1099,
    // 689 * 8/7 = 787.43 -> 787.
    EXPECT_EQ(m.ToWindow(Place{8, 8, 901, 681}), (Place{69, 9, 1030, 778}));
    // Two places that meet keep meeting: the right edge of one is the left edge of the next.
    const Place a = m.ToWindow(Place{100, 0, 33, 10});
    const Place b = m.ToWindow(Place{133, 0, 33, 10});
    EXPECT_EQ(a.left + a.width, b.left);
    // 12 pt (16 px) is 18.29 px, 27.75 pt (37 px) 42.29 px.
    EXPECT_EQ(m.FontPx(16), 18);
    EXPECT_EQ(m.FontPx(37), 42);
    // A pointer at a window pixel is at the form pixel painted there, and back.
    EXPECT_DOUBLE_EQ(m.ToFormX(m.ToWindowX(123.5)), 123.5);
    EXPECT_DOUBLE_EQ(m.ToFormY(m.ToWindowY(77.25)), 77.25);
}

TEST(ViewMappingTest, APointerLandsOnTheWholeBoardPixelUnderIt) {
    struct Row {
        const char* what;
        double scale, localX, localY;
        ViewMapping::BoardPixel expected;
    };
    const Row rows[] = {
        {"own size", 1.0, 600, 300, {600, 300}},
        // Board (600, 300) is widget pixel (1200, 600) at double size; one pixel more is half a
        // board pixel, which rounds up.
        {"double size", 2.0, 1200, 600, {600, 300}},
        {"double size, a half", 2.0, 1201, 601, {601, 301}},
        {"double size, just below a half", 2.0, 1200.9, 600.9, {600, 300}},
        // 899.25 / 1.5 = 599.5: halves up, also for the rules' y.
        {"one and a half", 1.5, 899.25, 899.25, {600, 600}},
        // Left of the board's edge by half a board pixel: -0.5 rounds up to 0.
        {"at the edge", 2.0, -1, -1, {0, 0}},
        {"outside", 2.0, -3, -3, {-1, -1}},
    };
    for (const Row& r : rows) {
        const ViewMapping m{r.scale, 0, 0};
        EXPECT_EQ(m.ToBoardPixel(r.localX, r.localY), r.expected) << r.what;
    }
}

TEST(ViewMappingTest, AFontNeverShrinksBelowOnePixel) {
    const ViewMapping m{0.01, 0, 0};
    EXPECT_EQ(m.FontPx(16), 1);
}

// ----- The record after an input -----

// A memo layer that remembers the box of every segment and gives it back scaled, in whole pixels
// outwards, as a front end's layer does.
class BoxRaster final : public kadan::ShownRaster {
  public:
    void DrawSegment(float x1, float y1, float x2, float y2, kadan::Rgb, int width) override {
        const int r = width / 2 + 1;
        const PxRect box{static_cast<int>(std::min(x1, x2)) - r,
                         static_cast<int>(std::min(y1, y2)) - r,
                         static_cast<int>(std::abs(x2 - x1)) + 2 * r,
                         static_cast<int>(std::abs(y2 - y1)) + 2 * r};
        changed_ = kadan::United(changed_, box);
    }
    void Clear() override {}
    PxRect TakeShownChange(double scale) override {
        PxRect r = changed_;
        changed_ = {};
        if (r.Empty()) return {};
        return {static_cast<int>(r.left * scale), static_cast<int>(r.top * scale),
                static_cast<int>(r.width * scale), static_cast<int>(r.height * scale)};
    }

  private:
    PxRect changed_;
};

class FrontSessionTest : public ::testing::Test {
  protected:
    FrontSessionTest()
        : session([](const kadan::Board&) { return std::make_unique<BoxRaster>(); }, measurer) {
        // The front end draws everything once at the start.
        session.AfterInput();
    }

    const ChangeRecord& Mouse(PointerAction action, int button, float x, float y) {
        PointerEvent e;
        e.action = action;
        e.kind = PointerKind::Mouse;
        e.button = button;
        e.x = x;
        e.y = y;
        return session.Pointer(e);
    }
    int IndexOf(const Control& c) const {
        const auto& all = session.controls();
        return static_cast<int>(std::find(all.begin(), all.end(), &c) - all.begin());
    }

    figures::CodePointMeasurer measurer;
    FrontSession session;
};

TEST_F(FrontSessionTest, TheFirstRecordDrawsTheWholeBoardAndLaysOutThePanel) {
    FrontSession fresh([](const kadan::Board&) { return std::make_unique<BoxRaster>(); }, measurer);
    const ChangeRecord& r = fresh.AfterInput();
    EXPECT_EQ(r.areas, (std::vector<PxRect>{{0, 0, 901, 681}}));
    EXPECT_TRUE(r.panelChanged);
    EXPECT_TRUE(r.controls.empty());  // the front end built them from the records as they are
}

TEST_F(FrontSessionTest, AMoveThatChangesNothingShownGivesAnEmptyRecord) {
    // The first move writes the panel's equation, which follows the figure as the readouts do;
    // after it, hovering recomputes the hidden readouts and the same equation, and moves nothing.
    EXPECT_TRUE(Mouse(PointerAction::Move, 0, 300, 250).panelChanged);
    EXPECT_TRUE(Mouse(PointerAction::Move, 0, 301, 250).Empty());
    EXPECT_TRUE(Mouse(PointerAction::Move, 0, 301, 251).Empty());
}

TEST_F(FrontSessionTest, ARoadStepRedrawsTheRoadItsMasksAndItsLabelOnly) {
    const ChangeRecord& press = Mouse(PointerAction::Down, kadan::kLeftButton, 600, 250);
    EXPECT_TRUE(press.pointerChanged);
    EXPECT_EQ(press.pointer, kadan::PointerShape::SizeWE);
    EXPECT_TRUE(press.areas.empty());

    std::vector<PxRect> areas = Mouse(PointerAction::Move, kadan::kLeftButton, 610, 250).areas;
    std::sort(areas.begin(), areas.end(), [](const PxRect& a, const PxRect& b) {
        return std::tie(a.top, a.left) < std::tie(b.top, b.left);
    });
    // V0 with its 4 px bands 2 px outside: columns 568..630 and rows 98..580, then 10 to the
    // right. Its masks run from x 570 to 627 (then 580 to 637) in 4 px bands round y 400 and
    // 459. "χ m" at 24 px is 3 × 12 wide and 26 high, from (575, 590), then (585, 590).
    EXPECT_EQ(areas, (std::vector<PxRect>{{568, 98, 63, 483},
                                          {578, 98, 63, 483},
                                          {570, 398, 57, 4},
                                          {580, 398, 57, 4},
                                          {570, 457, 57, 4},
                                          {580, 457, 57, 4},
                                          {575, 590, 36, 26},
                                          {585, 590, 36, 26}}));

    const ChangeRecord& release = Mouse(PointerAction::Up, kadan::kLeftButton, 610, 250);
    EXPECT_TRUE(release.pointerChanged);
    EXPECT_EQ(release.pointer, kadan::PointerShape::Default);
}

TEST_F(FrontSessionTest, ANewDeviceScaleMakesThePictureAtOnce) {
    session.SetDeviceScale(2.0);
    EXPECT_EQ(session.picture().scale, 2.0);
    EXPECT_EQ(session.picture().board, (PxRect{0, 0, 1802, 1362}));
    // The front end drew it whole as it took the scale.
    EXPECT_TRUE(session.AfterInput().areas.empty());
    // A surface made anew is drawn whole again, at the same scale.
    session.ForgetShown();
    EXPECT_EQ(session.AfterInput().areas, (std::vector<PxRect>{{0, 0, 1802, 1362}}));
}

TEST_F(FrontSessionTest, ACheckBoxClickNamesTheBoxAndTheBoxesItDisables) {
    kadan::Form1& f = session.form();
    // Ticking V1 at the initial screen: V1 goes to 480..540, every box still has room.
    const ChangeRecord& tick = session.Click(f.Check3[1]);
    EXPECT_EQ(tick.controls, (std::vector<kadan::ControlChange>{{IndexOf(f.Check3[1]), false}}));
    EXPECT_EQ(f.Check3[1].value, 1);
    EXPECT_FALSE(tick.areas.empty());  // V1 and its masks appear

    // The corner box is ticked again by its own click: its record does not change, but the
    // toolkit's box cleared itself, so the box is named.
    const ChangeRecord& corner = session.Click(f.Check3[0]);
    EXPECT_EQ(corner.controls, (std::vector<kadan::ControlChange>{{IndexOf(f.Check3[0]), false}}));
    EXPECT_TRUE(corner.areas.empty());

    // Ticking V2 (180..240) leaves V1 no room on its left: V1's s = 480 < 240 + 30 is false, so
    // it stays enabled; V2's own box stays enabled too (240 is not past V1's left 480).
    const ChangeRecord& v2 = session.Click(f.Check3[2]);
    EXPECT_EQ(v2.controls, (std::vector<kadan::ControlChange>{{IndexOf(f.Check3[2]), false}}));
}

TEST_F(FrontSessionTest, ADragThatLeavesNoRoomDisablesTheBoxInItsRecord) {
    kadan::Form1& f = session.form();
    // V0 from 570 to 240: V1 would have s = 240 - 60 - 30 = 150 < 180.
    Mouse(PointerAction::Down, kadan::kLeftButton, 600, 250);
    const ChangeRecord& r = Mouse(PointerAction::Move, kadan::kLeftButton, 270, 250);
    EXPECT_EQ(f.fig.Shape3[0].left, 240.0f);
    EXPECT_EQ(r.controls, (std::vector<kadan::ControlChange>{{IndexOf(f.Check3[1]), false}}));
    EXPECT_FALSE(f.Check3[1].enabled);
    // The next step changes no box.
    EXPECT_TRUE(Mouse(PointerAction::Move, kadan::kLeftButton, 271, 250).controls.empty());
}

TEST_F(FrontSessionTest, AReadoutShownCarriesItsTextUntilHidden) {
    kadan::Form1& f = session.form();
    const ChangeRecord& on = session.Click(f.Check2);  // "面　積"
    ASSERT_TRUE(on.readoutsChanged);
    EXPECT_FALSE(on.readouts[0].shown);
    EXPECT_TRUE(on.readouts[1].shown);
    EXPECT_EQ(on.readouts[1].text, "63");
    // A hover recomputes the text with its leading blank.
    const ChangeRecord& hover = Mouse(PointerAction::Move, 0, 300, 250);
    ASSERT_TRUE(hover.readoutsChanged);
    EXPECT_EQ(hover.readouts[1].text, " 63");
    EXPECT_FALSE(Mouse(PointerAction::Move, 0, 301, 250).readoutsChanged);
    const ChangeRecord& off = session.Click(f.Check2);
    ASSERT_TRUE(off.readoutsChanged);
    EXPECT_FALSE(off.readouts[1].shown);
}

TEST_F(FrontSessionTest, ThePanelIsLaidOutOnlyWhenItChanges) {
    EXPECT_FALSE(session.Apply([](kadan::Form1&) {}).panelChanged);
    const ChangeRecord& shown = session.Apply(kadan::ToggleEquationPanel);
    ASSERT_TRUE(shown.panelChanged);
    EXPECT_EQ(session.panelBelow().place, shown.panel.place);
    EXPECT_EQ(session.panelBelow().extraHeight, shown.panel.ExtraHeight());
    Mouse(PointerAction::Move, 0, 300, 250);
    EXPECT_FALSE(Mouse(PointerAction::Move, 0, 301, 250).panelChanged);
}

TEST_F(FrontSessionTest, QuitAndTheMemoLayersChangedPixels) {
    kadan::Form1& f = session.form();
    session.Click(f.Command5[0]);  // memo mode
    Mouse(PointerAction::Down, kadan::kLeftButton, 300, 250);
    // A 5 px pen from (300, 250) to (310, 250): BoxRaster gives 3 px round the segment.
    EXPECT_EQ(Mouse(PointerAction::Move, kadan::kLeftButton, 310, 250).raster,
              (PxRect{297, 247, 16, 6}));
    Mouse(PointerAction::Up, kadan::kLeftButton, 310, 250);
    EXPECT_FALSE(session.AfterInput().quit);
    EXPECT_TRUE(session.Click(f.end).quit);
}

TEST_F(FrontSessionTest, TheLessonCountsAsChangedOncePerStepWhileWatched) {
    kadan::Form1& f = session.form();
    EXPECT_FALSE(session.Click(f.Check2).lessonChanged);  // not watched yet
    session.WatchLesson(true);
    EXPECT_TRUE(session.Click(f.Check1).lessonChanged);  // a setting of the board
    EXPECT_FALSE(Mouse(PointerAction::Move, 0, 300, 250).lessonChanged);
    // No word while the press is under way; the step counts once it ends.
    EXPECT_FALSE(Mouse(PointerAction::Down, kadan::kLeftButton, 600, 250).lessonChanged);
    EXPECT_FALSE(Mouse(PointerAction::Move, kadan::kLeftButton, 610, 250).lessonChanged);
    EXPECT_TRUE(Mouse(PointerAction::Up, kadan::kLeftButton, 610, 250).lessonChanged);
    EXPECT_TRUE(session.Undo().lessonChanged);
}

TEST(CachedMeasurerTest, AsksTheToolkitOncePerTextAndFont) {
    const figures::CodePointMeasurer raw;
    const kadan::CachedMeasurer cached(raw);
    EXPECT_EQ(cached.Measure("χ m", "face", 24, false).width, 36);
    EXPECT_EQ(cached.Measure("χ m", "face", 24, false).width, 36);
    EXPECT_EQ(raw.calls, 1);
    // Another size, boldness or face is another entry.
    cached.Measure("χ m", "face", 32, false);
    cached.Measure("χ m", "face", 24, true);
    cached.Measure("χ m", "other", 24, false);
    EXPECT_EQ(raw.calls, 4);
    // Past its bound the cache starts again rather than grow with every readout's text.
    for (std::size_t i = 0; i <= kadan::CachedMeasurer::kMaxKept; ++i)
        cached.Measure(std::to_string(i), "face", 24, false);
    const int before = raw.calls;
    cached.Measure("χ m", "face", 24, false);
    EXPECT_EQ(raw.calls, before + 1);
}

// Pictures ask in rounds, in one order: a text asked twice a round, one that changes from one
// round to the next, a round one text longer and one shorter. Every answer is the text's own
// width (half the size a code point), and only a text never asked before is measured.
TEST(CachedMeasurerTest, RoundsOfTextsInTheirOrderEachGetTheirOwnSize) {
    struct Round {
        std::vector<std::string> texts;
        int newTexts;
    };
    const Round rounds[] = {
        {{"A", "χ m", "B", "χ m", "1"}, 4},
        {{"A", "χ m", "B", "χ m", "1"}, 0},
        {{"A", "χ m", "B", "χ m", "12"}, 1},       // the readout's text changed
        {{"A", "χ m", "B", "χ m", "12", "1"}, 0},  // and a second readout shows
        {{"A", "χ m", "B", "χ m"}, 0},             // both hidden
        {{"A", "B", "χ m", "1"}, 0},               // one text less before the rest
        {{"A", "χ m", "B", "χ m", "123"}, 1},
    };
    const figures::CodePointMeasurer raw;
    const kadan::CachedMeasurer cached(raw);
    int calls = 0;
    for (std::size_t r = 0; r < std::size(rounds); ++r) {
        for (const std::string& text : rounds[r].texts) {
            int codePoints = 0;
            for (const unsigned char c : text) codePoints += (c & 0xC0) != 0x80 ? 1 : 0;
            EXPECT_EQ(cached.Measure(text, "face", 24, false).width, codePoints * 12)
                << "round " << r << ": " << text;
        }
        calls += rounds[r].newTexts;
        EXPECT_EQ(raw.calls, calls) << "round " << r;
    }
}

// A full cache still tells its texts apart: each of many texts, some only a face, a weight or a
// size apart, comes back with its own measure, and none is measured twice.
TEST(CachedMeasurerTest, AFullCacheGivesEachTextItsOwnSize) {
    struct Key {
        std::string text, face;
        int pixelSize;
        bool bold;
    };
    const auto keyOf = [](std::size_t i) {
        const std::size_t base = i / 4, variant = i % 4;
        return Key{std::string(base % 40 + 1, 'x') + std::to_string(base / 40),
                   variant == 1 ? "b" : "a", variant == 3 ? 12 : 10, variant == 2};
    };
    const figures::CodePointMeasurer raw;
    const kadan::CachedMeasurer cached(raw);
    const std::size_t kept = kadan::CachedMeasurer::kMaxKept;
    for (std::size_t i = 0; i < kept; ++i) {
        const Key k = keyOf(i);
        cached.Measure(k.text, k.face, k.pixelSize, k.bold);
    }
    ASSERT_EQ(raw.calls, static_cast<int>(kept));
    const figures::CodePointMeasurer fresh;
    for (std::size_t i = 0; i < kept; ++i) {
        const Key k = keyOf(i);
        const kadan::TextSize size = cached.Measure(k.text, k.face, k.pixelSize, k.bold);
        const kadan::TextSize own = fresh.Measure(k.text, k.face, k.pixelSize, k.bold);
        EXPECT_EQ(size.width, own.width) << i;
        EXPECT_EQ(size.height, own.height) << i;
    }
    EXPECT_EQ(raw.calls, static_cast<int>(kept));
}

}  // namespace
