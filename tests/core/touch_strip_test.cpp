// The strip of touch buttons beneath the layout: its buttons' places and captions, when it shows,
// where it and the panel 「式」 go below the layout, and how the whole fits a screen or a
// tablet's viewport. The window's own layout is 1014 × 700; places are worked out by hand.
#include "ui/touch_strip.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/form.h"

namespace {

using kadan::ArrangeBelowLayout;
using kadan::BelowLayout;
using kadan::FitViewport;
using kadan::FitWithin;
using kadan::Form1;
using kadan::PixelSize;
using kadan::Place;
using kadan::StripAction;
using kadan::StripStart;
using kadan::TouchStrip;

// The panel with nothing typed yet, as it lays itself out below the layout: 148 high with an 8 px
// margin beneath, 156 in all.
const kadan::PanelBelow kEmptyPanel{{8, 700, 998, 148}, 156};

TEST(TouchStripTest, SevenButtonsInGroupsBelowTheLayout) {
    const Form1 f;
    const TouchStrip strip(f);
    EXPECT_FALSE(strip.shown);
    // 4 px under the layout's bottom at 700; 96 × 60 each, 8 px apart, 24 more between the groups
    // (history | panel | files and paper); full screen alone, 8 px from the right edge at 1014.
    const struct {
        StripAction action;
        std::string caption;
        std::string keys;  // what the button's hint says the keyboard does the same with
        Place place;
    } expected[] = {
        {StripAction::Undo, "元に戻す", "Ctrl+Z", {8, 704, 96, 60}},
        {StripAction::Redo, "やり直す", "Ctrl+Y", {112, 704, 96, 60}},
        {StripAction::Equation, "式", "F2", {240, 704, 96, 60}},
        {StripAction::Save, "保存", "", {368, 704, 96, 60}},
        {StripAction::Open, "開く", "", {472, 704, 96, 60}},
        {StripAction::Print, "印刷", "", {576, 704, 96, 60}},
        {StripAction::FullScreen, "全画面", "F11", {910, 704, 96, 60}},
    };
    ASSERT_EQ(strip.buttons.size(), std::size(expected));
    for (std::size_t i = 0; i < strip.buttons.size(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        const kadan::StripButton& b = strip.buttons[i];
        EXPECT_EQ(b.action, expected[i].action);
        EXPECT_EQ(&strip.Button(b.action), &b);
        EXPECT_EQ(b.caption, expected[i].caption);
        EXPECT_EQ(b.keys, expected[i].keys);
        EXPECT_EQ(b.place, expected[i].place);
        EXPECT_TRUE(b.enabled);
    }
}

TEST(TouchStripTest, ButtonsStayFingerSizedOnAnUprightTablet) {
    // 820 CSS px across an upright iPad: the whole window scales by 820 / 1014.
    const Form1 f;
    const TouchStrip strip(f);
    const double scale = 820.0 / 1014.0;
    for (const kadan::StripButton& b : strip.buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_GE(b.place.width, 48);
        EXPECT_GE(b.place.height * scale, 48.0);  // 60 · 0.8087 = 48.5
        EXPECT_GE(b.place.width * scale, 48.0);
    }
}

TEST(TouchStripTest, WhenItShowsAtStart) {
    const struct {
        const char* scenario;
        StripStart start;
        bool shown;
    } rows[] = {
        {"a mouse-only machine", {false, false, std::nullopt}, false},
        {"a touch screen", {false, true, std::nullopt}, true},
        {"--touch on a mouse-only machine", {true, false, std::nullopt}, true},
        {"--touch although the teacher hid it", {true, true, false}, true},
        {"the teacher hid it on a touch screen", {false, true, false}, false},
        {"the teacher showed it on a mouse-only machine", {false, false, true}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scenario);
        EXPECT_EQ(kadan::StripShownAtStart(r.start), r.shown);
    }
}

TEST(BelowLayoutTest, TheStripSitsUnderTheLayoutAndThePanelUnderTheStrip) {
    const struct {
        const char* scenario;
        bool strip, panel;
        Place stripPlace, panelPlace;
        int height;
    } rows[] = {
        {"nothing below", false, false, {0, 700, 1014, 0}, {8, 700, 998, 0}, 700},
        {"the strip", true, false, {0, 700, 1014, 68}, {8, 768, 998, 0}, 768},
        // The panel's place as the window has always had it: 148 high, 8 px margin beneath.
        {"the panel", false, true, {0, 700, 1014, 0}, {8, 700, 998, 148}, 856},
        {"both", true, true, {0, 700, 1014, 68}, {8, 768, 998, 148}, 924},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scenario);
        Form1 f;
        f.equation.shown = r.panel;
        const BelowLayout below = ArrangeBelowLayout(f, r.strip, kEmptyPanel);
        EXPECT_EQ(below.strip, r.stripPlace);
        EXPECT_EQ(below.panel, r.panelPlace);
        EXPECT_EQ(below.height, r.height);
    }
}

TEST(BelowLayoutTest, APanelThatGrowsWithItsStepsStaysBelowTheStrip) {
    Form1 f;
    f.equation.shown = true;
    // Steps made the panel 222 high: the window grows by 230 below the 68 of the strip.
    const BelowLayout below = ArrangeBelowLayout(f, true, {{8, 700, 998, 222}, 230});
    EXPECT_EQ(below.strip, (Place{0, 700, 1014, 68}));
    EXPECT_EQ(below.panel, (Place{8, 768, 998, 222}));
    EXPECT_EQ(below.height, 998);
    // Hidden again: its last layout no longer counts.
    f.equation.shown = false;
    EXPECT_EQ(ArrangeBelowLayout(f, true, {{8, 700, 998, 222}, 230}).height, 768);
}

TEST(FitWithinTest, TheLargestSizeOfTheSameProportions) {
    const struct {
        const char* scenario;
        PixelSize natural, room, fitted;
    } rows[] = {
        // 768 / 856 of 1014 = 909.7: rounded down so it never overshoots the room.
        {"panel on a 1366 × 768 laptop", {1014, 856}, {1366, 768}, {909, 768}},
        {"panel on XGA, width to spare", {1014, 856}, {1024, 768}, {909, 768}},
        // 738 / 924 of 1014 = 809.9.
        {"panel and strip on XGA under a 30 px title bar", {1014, 924}, {1024, 738}, {809, 738}},
        // 600 / 856 = 0.701 < 800 / 1014 = 0.789: the height decides; 1014 · 0.701 = 710.7.
        {"both sides too small", {1014, 856}, {800, 600}, {710, 600}},
        // 700 / 1014 = 0.690 < 1200 / 856: the width decides; 856 · 0.690 = 590.9.
        {"a narrow room", {1014, 856}, {700, 1200}, {700, 590}},
        {"room enough", {1014, 856}, {1920, 1080}, {1014, 856}},
        {"exactly the room", {1014, 768}, {1014, 768}, {1014, 768}},
        {"no room known", {1014, 856}, {0, 0}, {1014, 856}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scenario);
        const PixelSize got = FitWithin(r.natural, r.room);
        EXPECT_EQ(got.width, r.fitted.width);
        EXPECT_EQ(got.height, r.fitted.height);
    }
}

TEST(FitViewportTest, AnUprightViewportKeepsTheFreeSpaceBelow) {
    const struct {
        const char* scenario;
        double width, height;
        bool strip, panel;
        double scale, left, top;
    } rows[] = {
        {"the window's own size", 1014, 700, false, false, 1.0, 0, 0},
        // Nothing below: centred as before, (1180 − 700 · 820/1014) / 2 = 306.97.
        {"upright, layout alone", 820, 1180, false, false, 820.0 / 1014, 0, 306},
        {"upright, strip", 820, 1180, true, false, 820.0 / 1014, 0, 0},
        {"upright, strip and panel", 820, 1180, true, true, 820.0 / 1014, 0, 0},
        // 820 / 768 < 1180 / 1014: the height decides; (1180 − 1014 · 1.0677) / 2 = 48.7.
        {"landscape iPad, strip", 1180, 820, true, false, 820.0 / 768, 48, 0},
        // 924 high: 820 / 924; (1180 − 1014 · 0.8874) / 2 = 140.1.
        {"landscape iPad, strip and panel", 1180, 820, true, true, 820.0 / 924, 140, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scenario);
        Form1 f;
        f.equation.shown = r.panel;
        const kadan::ViewportFit fit =
            FitViewport(r.width, r.height, f, ArrangeBelowLayout(f, r.strip, kEmptyPanel));
        EXPECT_DOUBLE_EQ(fit.scale, r.scale);
        EXPECT_EQ(fit.left, r.left);
        EXPECT_EQ(fit.top, r.top);
    }
}

}  // namespace
