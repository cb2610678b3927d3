// How clicks and code-set values reach the behaviours: a check box runs its behaviour exactly when
// its value changes, a disabled control delivers nothing, and the corner box of the road selector
// always springs back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Control;
using kadan::Form1;

// Counts the runs of one control's behaviour and passes each run on to the real one.
struct CallCounter {
    // Counting is a static function with no object of its own, so the count and the real handler
    // are shared by the whole program. Only one control can be counted at a time: installing on a
    // second one would send the first one's runs to the wrong handler.
    static inline int calls = 0;
    static inline Control::ClickHandler real = nullptr;
    static void Counting(Form1& f, int index) {
        // A handler that sets its own box again comes back through here, so nested runs are
        // counted too.
        ++calls;
        real(f, index);
    }
    static void Install(Control& c) {
        // Starts a new count. Installing twice on the same control would make `real` point at
        // Counting itself, which would then call itself without end.
        calls = 0;
        real = c.onClick;
        c.onClick = &Counting;
    }
};

// Holds functions of the form rather than references, so that one table serves a fresh Form1 in
// each round.
struct BoxRow {
    const char* scenario;
    Control& (*box)(Form1&);
    // What the behaviour visibly did after the value went to 1.
    bool (*effectOn)(const Form1&);
};

// The boxes that keep the value they are given. Check3(0) is left out because it springs back to 1
// and has its own test. Check3(1) and (2) show Shape3 of the same index, while Check3(3) and (4)
// show Shape4 of their index less 2.
const std::vector<BoxRow>& Boxes() {
    static const std::vector<BoxRow> rows = {
        {"Check1 shows the width readouts", [](Form1& f) -> Control& { return f.Check1; },
         [](const Form1& f) { return f.fig.Text1[0].visible && f.fig.Text1[1].visible; }},
        {"Check2 shows the area readout", [](Form1& f) -> Control& { return f.Check2; },
         [](const Form1& f) { return f.fig.Text2.visible; }},
        {"Check3(1) shows V1", [](Form1& f) -> Control& { return f.Check3[1]; },
         [](const Form1& f) { return f.fig.Shape3[1].visible; }},
        {"Check3(2) shows V2", [](Form1& f) -> Control& { return f.Check3[2]; },
         [](const Form1& f) { return f.fig.Shape3[2].visible; }},
        {"Check3(3) shows H1", [](Form1& f) -> Control& { return f.Check3[3]; },
         [](const Form1& f) { return f.fig.Shape4[1].visible; }},
        {"Check3(4) shows H2", [](Form1& f) -> Control& { return f.Check3[4]; },
         [](const Form1& f) { return f.fig.Shape4[2].visible; }},
    };
    return rows;
}

TEST(CheckBoxValue, RunsTheBehaviourOnlyWhenTheValueChanges) {
    for (const BoxRow& row : Boxes()) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        Control& box = row.box(f);
        // Installed after start-up, so that whatever start-up itself runs is not counted.
        CallCounter::Install(box);

        kadan::SetCheckValue(f, box, 0);
        EXPECT_EQ(CallCounter::calls, 0) << "0 onto 0";

        kadan::SetCheckValue(f, box, 1);
        EXPECT_EQ(box.value, 1);
        EXPECT_EQ(CallCounter::calls, 1) << "0 to 1";
        EXPECT_TRUE(row.effectOn(f));

        // The whole figure is kept, as a repeated run could change something other than the effect
        // the row looks at.
        const kadan::Figure shown = f.fig;
        kadan::SetCheckValue(f, box, 1);
        EXPECT_EQ(CallCounter::calls, 1) << "1 onto 1";
        EXPECT_EQ(f.fig, shown);

        kadan::SetCheckValue(f, box, 0);
        // The count goes on from the steps above, so 2 means one run for this step.
        EXPECT_EQ(CallCounter::calls, 2) << "1 to 0";
        EXPECT_FALSE(row.effectOn(f));
    }
}

TEST(CheckBoxValue, UserClickTogglesAndRunsOnce) {
    for (const BoxRow& row : Boxes()) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        Control& box = row.box(f);
        CallCounter::Install(box);
        // Unlike SetCheckValue, a click is given no value: the box must work out the new one from
        // the old.
        kadan::ClickControl(f, box);
        EXPECT_EQ(box.value, 1);
        EXPECT_EQ(CallCounter::calls, 1);
        EXPECT_TRUE(row.effectOn(f));
        kadan::ClickControl(f, box);
        EXPECT_EQ(box.value, 0);
        EXPECT_EQ(CallCounter::calls, 2);
        EXPECT_FALSE(row.effectOn(f));
    }
}

// Command1 is the reset. It may go through the boxes freely, but a box that is already 0 must not
// run its behaviour for that.
TEST(CheckBoxValue, ResetRunsOnlyTheBoxesItActuallyClears) {
    struct Row {
        const char* scenario;
        bool tickFirst;
        int runs;
    };
    const std::vector<Row> rows = {
        {"box already clear: nothing runs", false, 0},
        {"box ticked: the reset's clearing runs it once", true, 1},
    };
    for (const BoxRow& box : Boxes()) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(box.scenario) + ", " + row.scenario);
            Form1 f;
            figures::StartUp(f);
            Control& c = box.box(f);
            // Ticked before the counter goes in, so the tick is not counted and the one expected
            // run belongs to the reset.
            if (row.tickFirst) kadan::ClickControl(f, c);
            CallCounter::Install(c);
            kadan::ClickControl(f, f.Command1);
            EXPECT_EQ(CallCounter::calls, row.runs);
            EXPECT_EQ(c.value, 0);
            // Holds for both rows: never shown, or hidden by the run just counted.
            EXPECT_FALSE(box.effectOn(f));
        }
    }
}

TEST(DisabledControl, DeliversNoClick) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
        Control& (*control)(Form1&);
    };
    const std::vector<Row> rows = {
        // V0 at 240 leaves V1 no room: 240 - 60 - 30 = 150 < 180.
        {"Check3(1) without room for V1", [](Form1& f) { figures::DragV0By(f, -330.0f); },
         [](Form1& f) -> Control& { return f.Check3[1]; }},
        {"Option1(1) outside memo mode", [](Form1&) {},
         [](Form1& f) -> Control& { return f.Option1[1]; }},
        {"Option1(3) outside memo mode", [](Form1&) {},
         [](Form1& f) -> Control& { return f.Option1[3]; }},
        {"Command5(1) outside memo mode", [](Form1&) {},
         [](Form1& f) -> Control& { return f.Command5[1]; }},
        {"Command5(1) after a reset in memo mode",
         [](Form1& f) {
             // Memo mode enables Command5(1) and the reset disables it again, though memo mode
             // stays on. The control is thus disabled by another path than in the row before.
             kadan::ClickControl(f, f.Command5[0]);
             kadan::ClickControl(f, f.Command1);
         },
         [](Form1& f) -> Control& { return f.Command5[1]; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        Control& c = row.control(f);
        // Stops here if the row failed to disable its control, since the checks below would then
        // say nothing about disabled ones.
        ASSERT_FALSE(c.enabled);
        CallCounter::Install(c);
        const kadan::Figure figBefore = f.fig;
        const kadan::BoardState stateBefore = f.state;
        const int valueBefore = c.value;
        // Choosing another pen could also take the mark from Option1(0), which the control's own
        // value would not show.
        const int red = f.Option1[0].value;
        kadan::ClickControl(f, c);
        EXPECT_EQ(CallCounter::calls, 0);
        EXPECT_EQ(c.value, valueBefore);
        EXPECT_EQ(f.Option1[0].value, red);
        EXPECT_EQ(f.fig, figBefore);
        EXPECT_EQ(f.state, stateBefore);
    }
}

// The corner box stands for V0 and H0, which always exist.
TEST(CornerBox, AlwaysSpringsBackAndChangesNothingElse) {
    // `build` makes the starting position and `act` is the one step under test, so the snapshots
    // can be taken between the two.
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
        void (*act)(Form1&);
    };
    const std::vector<Row> rows = {
        {"user click on the initial screen", [](Form1& f) { figures::StartUp(f); },
         [](Form1& f) { kadan::ClickControl(f, f.Check3[0]); }},
        {"user click with all roads on", [](Form1& f) { figures::StartAllRoadsOn(f); },
         [](Form1& f) { kadan::ClickControl(f, f.Check3[0]); }},
        {"code clears it",
         [](Form1& f) {
             // Boxes 2 and 3 put V2 and H1 on the board, so a corner box that wrongly hid or moved
             // roads would show in the figure.
             figures::StartWithRoads(f, {2, 3});
         },
         [](Form1& f) { kadan::SetCheckValue(f, f.Check3[0], 0); }},
        // Even spacing left the selector as it was (V1 disabled though it would fit now); the
        // corner box must not refresh it.
        {"selector left stale by even spacing",
         [](Form1& f) {
             figures::StartUp(f);
             // V0 goes from 570 to 240, which disables the box of V1; Command2 then spaces the
             // roads evenly.
             figures::DragV0By(f, -330.0f);
             kadan::ClickControl(f, f.Command2);
         },
         [](Form1& f) { kadan::ClickControl(f, f.Check3[0]); }},
        {"V0 dragged where V1 has no room",
         [](Form1& f) {
             figures::StartUp(f);
             figures::DragV0By(f, -330.0f);
         },
         [](Form1& f) { kadan::ClickControl(f, f.Check3[0]); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        row.build(f);
        // Copies, not pointers: Controls() gives pointers to the live controls, which would
        // compare equal to themselves whatever happened.
        std::vector<Control> controlsBefore;
        for (const Control* c : f.Controls()) controlsBefore.push_back(*c);
        const kadan::Figure figBefore = f.fig;
        const kadan::BoardState stateBefore = f.state;

        // This changes onClick after the copies were made. The comparison below still holds
        // because equality of controls leaves onClick out, as ControlRecord tests.
        CallCounter::Install(f.Check3[0]);
        row.act(f);

        EXPECT_EQ(f.Check3[0].value, 1);
        // Once for the clearing, once more for the handler's own setting back to 1.
        EXPECT_EQ(CallCounter::calls, 2);
        EXPECT_EQ(f.fig, figBefore);
        EXPECT_EQ(f.state, stateBefore);
        std::vector<Control*> after = f.Controls();
        // Compared by position, so Controls() must list the controls in the same order both times.
        // The corner box is among them: its value has to be back at 1.
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(after[i]->name + "(" + std::to_string(after[i]->index) + ")");
            EXPECT_TRUE(*after[i] == controlsBefore[i]);
        }
    }
}

// The window mirrors a control again only when its record compares unequal, so every field it
// shows must take part in the comparison; the click behaviour, which it does not show, does not.
TEST(ControlRecord, ComparesEveryShownField) {
    // A field that is added to Control and shown by the window needs a row here as well.
    struct Row {
        const char* field;
        void (*change)(Control&);
    };
    // Each change must give a value that differs from what Check1 has after start-up, or the row
    // fails. The flips and `1 - value` do so from any start; the fixed caption, size and colours
    // rely on Check1 having others.
    const std::vector<Row> rows = {
        {"caption", [](Control& c) { c.caption = "均等"; }},
        {"place", [](Control& c) { c.place.left += 1; }},
        {"font size", [](Control& c) { c.fontPx = 24; }},
        {"bold", [](Control& c) { c.bold = !c.bold; }},
        {"enabled", [](Control& c) { c.enabled = !c.enabled; }},
        {"value", [](Control& c) { c.value = 1 - c.value; }},
        {"default look", [](Control& c) { c.hasBackColor = !c.hasBackColor; }},
        {"back colour",
         [](Control& c) {
             c.backColor = {255, 0, 0};
         }},
        {"text colour",
         [](Control& c) {
             c.textColor = {0, 0, 255};
         }},
    };
    Form1 f;
    figures::StartUp(f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        // A fresh copy for each row, so that exactly one field differs.
        Control changed = f.Check1;
        row.change(changed);
        EXPECT_FALSE(changed == f.Check1);
    }
    Control rewired = f.Check1;
    // Only the handler differs, so this shows that it is left out.
    rewired.onClick = nullptr;
    EXPECT_TRUE(rewired == f.Check1);
}

}  // namespace
