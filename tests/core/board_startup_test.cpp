// The window after start-up: its caption and size, every control of the column at the right, the
// board's settings and the state record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Control;
using kadan::ControlKind;
using kadan::Form1;
using kadan::Place;
using kadan::Rgb;

// GoogleTest builds a new fixture object for each TEST_F, so every test here gets its own form,
// and clicks or edits made in one can't reach another. Tables shared between tests must therefore
// not hold addresses inside f.
class StartUp : public ::testing::Test {
  protected:
    // Runs before the test body, so the bodies can read f at once and need no start-up call of
    // their own.
    void SetUp() override { figures::StartUp(f); }
    Form1 f;
};

TEST_F(StartUp, WindowCaptionAndSize) {
    // Three blanks before "by".
    EXPECT_EQ(f.caption, "３.２次方程式   by Zevrandt");
    EXPECT_EQ(f.clientWidth, 1014);
    EXPECT_EQ(f.clientHeight, 700);
    // The parentheses around the braced value are needed: the preprocessor doesn't treat braces as
    // grouping, so the bare commas would split it into extra macro arguments.
    EXPECT_EQ(f.backColor, (Rgb{128, 255, 128}));
    EXPECT_FALSE(f.quitRequested);
}

TEST_F(StartUp, BoardSettings) {
    EXPECT_EQ(f.kokuban.place, (Place{8, 8, 901, 681}));
    EXPECT_EQ(f.kokuban.backColor, (Rgb{255, 255, 255}));
    // 3 px in the layout; start-up sets the memo pen's 5 px.
    EXPECT_EQ(f.kokuban.penWidth, 5);
    EXPECT_EQ(f.kokuban.pointer, kadan::PointerShape::Default);
    EXPECT_FALSE(f.fig.Shape2.visible);
}

TEST_F(StartUp, StateRecord) {
    const kadan::BoardState& s = f.state;
    EXPECT_EQ(s.AX, 150);
    EXPECT_EQ(s.AY, 100);
    EXPECT_EQ(s.BX, 150);
    EXPECT_EQ(s.BY, 580);
    EXPECT_EQ(s.CX, 750);
    EXPECT_EQ(s.CY, 580);
    EXPECT_EQ(s.DX, 750);
    EXPECT_EQ(s.DY, 100);
    EXPECT_EQ(s.dragMode, kadan::DragCode::None);
    EXPECT_EQ(s.penColorIndex, 12);
    EXPECT_EQ(s.gridShown, 1);
    // Memo mode being off goes with the disabled pen options and Command5[1] that
    // EnabledStatesValuesAndWeights expects; change them together.
    EXPECT_EQ(s.memoMode, 0);
    EXPECT_EQ(s.penDown, 0);
    EXPECT_EQ(s.lastY, 0);
}

// One row tells how to reach a control in any given form and what it should look like. Each row
// sets exactly one of single and member; with both null, Find would call a null function pointer.
struct ControlRow {
    const char* scenario;
    // A pointer to member names the control without a form, which lets one static table serve each
    // test's own f.
    Control Form1::*single;  // or null for a family member
    // Needed because a pointer to member can't name one element of an array. The lambdas in the
    // table capture nothing, so they convert to this plain function pointer.
    Control* (*member)(Form1&);
    ControlKind kind;
    const char* caption;
    Place place;
};

// The index isn't checked; the table passes 0 to 4. The pointer leads into f and is valid only
// while that form lives.
Control* Check3At(Form1& f, int i) {
    return &f.Check3[i];
}

// Built on the first call and then shared by the tests that walk it. Its 18 rows must match
// Form1::Controls() in number, so a control added to that list needs a row here too.
const std::vector<ControlRow>& ControlTable() {
    static const std::vector<ControlRow> rows = {
        {"Command1",
         &Form1::Command1,
         nullptr,
         ControlKind::PushButton,
         "初期画面",
         {928, 24, 73, 33}},
        {"Command4", &Form1::Command4, nullptr, ControlKind::PushButton, "方眼", {944, 88, 57, 41}},
        {"Check1", &Form1::Check1, nullptr, ControlKind::CheckBox, "道の幅", {928, 160, 73, 33}},
        // An ideographic space between the two characters.
        {"Check2", &Form1::Check2, nullptr, ControlKind::CheckBox, "面　積", {928, 216, 73, 25}},
        {"Label1", &Form1::Label1, nullptr, ControlKind::Label, "道", {928, 264, 32, 33}},
        {"Check3(4)",
         nullptr,
         [](Form1& f) { return Check3At(f, 4); },
         ControlKind::CheckBox,
         "Check3",
         {984, 264, 17, 17}},
        {"Check3(3)",
         nullptr,
         [](Form1& f) { return Check3At(f, 3); },
         ControlKind::CheckBox,
         "Check3",
         {984, 288, 17, 17}},
        {"Check3(2)",
         nullptr,
         [](Form1& f) { return Check3At(f, 2); },
         ControlKind::CheckBox,
         "Check3",
         {920, 312, 17, 17}},
        {"Check3(1)",
         nullptr,
         [](Form1& f) { return Check3At(f, 1); },
         ControlKind::CheckBox,
         "Check3",
         {952, 312, 17, 17}},
        {"Check3(0)",
         nullptr,
         [](Form1& f) { return Check3At(f, 0); },
         ControlKind::CheckBox,
         "Check3",
         {984, 312, 17, 17}},
        {"Command2",
         &Form1::Command2,
         nullptr,
         ControlKind::PushButton,
         "均等",
         {928, 344, 73, 33}},
        {"Command5(0)",
         nullptr,
         [](Form1& f) { return &f.Command5[0]; },
         ControlKind::PushButton,
         "メモ",
         {928, 408, 73, 33}},
        {"Option1(0)",
         nullptr,
         [](Form1& f) { return &f.Option1[0]; },
         ControlKind::OptionButton,
         "赤",
         {952, 448, 41, 25}},
        {"Option1(1)",
         nullptr,
         [](Form1& f) { return &f.Option1[1]; },
         ControlKind::OptionButton,
         "青",
         {952, 472, 41, 25}},
        {"Option1(2)",
         nullptr,
         [](Form1& f) { return &f.Option1[2]; },
         ControlKind::OptionButton,
         "黒",
         {952, 496, 41, 25}},
        {"Option1(3)",
         nullptr,
         [](Form1& f) { return &f.Option1[3]; },
         ControlKind::OptionButton,
         "消",
         {952, 528, 41, 25}},
        // Half-width katakana.
        {"Command5(1)",
         nullptr,
         [](Form1& f) { return &f.Command5[1]; },
         ControlKind::PushButton,
         "ﾒﾓｸﾘｱ",
         {928, 560, 73, 33}},
        {"end", &Form1::end, nullptr, ControlKind::PushButton, "終了", {944, 648, 65, 41}},
    };
    return rows;
}

// Looks at single first and calls member only when single is null. The Command1 row gives
// f.Command1; the Check3(4) row calls Check3At(f, 4) and gives f.Check3[4]. The result refers into
// f, not to a copy.
Control& Find(Form1& f, const ControlRow& row) {
    return row.single ? f.*row.single : *row.member(f);
}

TEST_F(StartUp, EveryControlHasItsCaptionKindAndPlace) {
    for (const ControlRow& row : ControlTable()) {
        // Adds the row's name to any failure reported in this pass of the loop; without it the
        // message wouldn't say which control differed.
        SCOPED_TRACE(row.scenario);
        const Control& c = Find(f, row);
        EXPECT_EQ(c.kind, row.kind);
        EXPECT_EQ(c.caption, row.caption);
        EXPECT_EQ(c.place, row.place);
    }
}

// The size check and the counts work together. If one control were listed twice and another left
// out, the size would still be 18, but the counts would be 2 and 0. A stray extra entry would
// leave the counts right and make the size 19.
TEST_F(StartUp, ControlsListsEveryControlOnce) {
    std::vector<Control*> all = f.Controls();
    EXPECT_EQ(all.size(), ControlTable().size());
    for (const ControlRow& row : ControlTable()) {
        SCOPED_TRACE(row.scenario);
        // Compares addresses, so the five Check3 boxes are told apart although they share a
        // caption.
        EXPECT_EQ(std::count(all.begin(), all.end(), &Find(f, row)), 1);
    }
}

TEST_F(StartUp, EnabledStatesValuesAndWeights) {
    struct Row {
        const char* scenario;
        // A reference into this test's form, which is why these rows are local and not static:
        // kept for a later test, they would refer to a destroyed form.
        Control& control;
        bool enabled;
        int value;
    };
    const std::vector<Row> rows = {
        {"Command1", f.Command1, true, 0},
        {"Command4", f.Command4, true, 0},
        {"Check1 unchecked", f.Check1, true, 0},
        {"Check2 unchecked", f.Check2, true, 0},
        {"Check3(0) checked", f.Check3[0], true, 1},
        // All four selector boxes fit with the start geometry.
        {"Check3(1)", f.Check3[1], true, 0},
        {"Check3(2)", f.Check3[2], true, 0},
        {"Check3(3)", f.Check3[3], true, 0},
        {"Check3(4)", f.Check3[4], true, 0},
        {"Command2", f.Command2, true, 0},
        {"Command5(0)", f.Command5[0], true, 0},
        // Red is selected although the pen options are disabled until memo mode.
        {"Option1(0) selected", f.Option1[0], false, 1},
        {"Option1(1)", f.Option1[1], false, 0},
        {"Option1(2)", f.Option1[2], false, 0},
        {"Option1(3)", f.Option1[3], false, 0},
        {"Command5(1) memo clear", f.Command5[1], false, 0},
        {"end", f.end, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        EXPECT_EQ(row.control.enabled, row.enabled);
        // The 0 in the push button rows is only a filler and isn't compared. For check boxes and
        // option buttons, 1 means checked or selected.
        if (row.control.kind != ControlKind::PushButton) {
            EXPECT_EQ(row.control.value, row.value);
        }
    }
    // Every caption regular, "方眼" too although the grid is shown.
    for (const Control* c : f.Controls()) {
        SCOPED_TRACE(c->caption);
        // Walking Controls() instead of the rows also covers Label1, which has no row above.
        EXPECT_FALSE(c->bold);
    }
}

TEST_F(StartUp, ControlColours) {
    struct Row {
        const char* scenario;
        const Control& control;
        Rgb back;
    };
    // Rows with {128, 255, 128} repeat the window's own back colour checked in
    // WindowCaptionAndSize, so those controls blend into it.
    const std::vector<Row> rows = {
        {"Command1", f.Command1, {192, 192, 255}},
        {"Command4", f.Command4, {128, 255, 128}},
        {"Check1", f.Check1, {128, 255, 128}},
        {"Check2", f.Check2, {128, 255, 128}},
        {"Label1", f.Label1, {128, 255, 128}},
        {"Command2", f.Command2, {192, 192, 192}},
        {"Command5(0)", f.Command5[0], {0, 255, 255}},
        {"Command5(1)", f.Command5[1], {0, 255, 255}},
        {"Option1(0)", f.Option1[0], {128, 255, 128}},
        {"Option1(3)", f.Option1[3], {128, 255, 128}},
        {"end", f.end, {192, 192, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        // Checked apart from the colour itself, since the flag is what separates these controls
        // from the Check3 boxes below.
        EXPECT_TRUE(row.control.hasBackColor);
        EXPECT_EQ(row.control.backColor, row.back);
    }
    EXPECT_EQ(f.Check1.textColor, (Rgb{64, 64, 0}));
    EXPECT_EQ(f.Check2.textColor, (Rgb{0, 64, 0}));
    // The selector boxes keep the toolkit's own look.
    for (const Control& box : f.Check3) EXPECT_FALSE(box.hasBackColor);
    EXPECT_EQ(f.Label1.fontPx, kadan::kFont24pt);
    EXPECT_EQ(f.Command1.fontPx, kadan::kFont12pt);
}

// The box ends at 30 + 89 = 119, short of the 150 that StateRecord expects in AX, and its top
// equals the 100 in AY.
TEST_F(StartUp, AreaReadoutPlacedLeftOfTheBed) {
    const kadan::TextBox& t = f.fig.Text2;
    EXPECT_EQ(t.left, 30.0f);
    EXPECT_EQ(t.top, 100.0f);
    EXPECT_EQ(t.width, 89.0f);
    EXPECT_EQ(t.height, 42.0f);
    EXPECT_FALSE(t.visible);
    // The text is already filled in while the box is still hidden.
    EXPECT_EQ(t.text, "63");
}

// A plain TEST, because each row brings its own form to a different state before the click.
TEST(Quit, EndsFromAnyState) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
    };
    const std::vector<Row> rows = {
        {"initial screen", [](Form1& f) { figures::StartUp(f); }},
        {"memo mode on",
         [](Form1& f) {
             figures::StartUp(f);
             // Must follow StartUp, since the click acts on the form that start-up has prepared.
             kadan::ClickControl(f, f.Command5[0]);
         }},
        {"all roads on", [](Form1& f) { figures::StartAllRoadsOn(f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        // A new form for each row, so a quitRequested set by an earlier row can't make a later one
        // pass.
        Form1 f;
        row.build(f);
        kadan::ClickControl(f, f.end);
        EXPECT_TRUE(f.quitRequested);
    }
}

}  // namespace
