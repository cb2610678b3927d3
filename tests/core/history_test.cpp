// Undo and redo: which inputs make a step, what undo and redo bring back (record for record, and
// the raster layer pixel for pixel), what they leave alone, the redo branch, the memory bound and
// the keys during a drag. Every input goes through the history, as the front ends send it.
#include "history/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "board/board.h"
#include "pixel_raster.h"
#include "ui/form.h"

namespace {

using kadan::Form1;
using kadan::History;
using kadan::testing::PixelRaster;

constexpr int kLeft = kadan::kLeftButton;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kWhite = 0xffffffffu;

// Everything undo must bring back, without the pointer's own state (where it is, what it holds).
struct Records {
    kadan::Figure fig;
    kadan::BoardState state;
    int penWidth = 0;
    std::vector<std::tuple<std::string, std::string, int, bool, bool>> controls;
    std::vector<std::uint32_t> pixels;
};

Records Take(Form1& f, const PixelRaster& raster) {
    Records r{f.fig, f.state, f.kokuban.penWidth, {}, raster.pixels()};
    r.fig.Shape2.left = r.fig.Shape2.top = 0;
    r.state.lastX = 0;
    r.state.lastY = 0;
    for (const kadan::Control* c : f.Controls())
        r.controls.emplace_back(c->name + "(" + std::to_string(c->index) + ")", c->caption,
                                c->value, c->enabled, c->bold);
    return r;
}

void ExpectRecords(const Records& want, const Records& got, const std::string& when) {
    const kadan::Figure &w = want.fig, &g = got.fig;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w.Shape3[i] == g.Shape3[i]) << when << ": V" << i;
        EXPECT_TRUE(w.Shape4[i] == g.Shape4[i]) << when << ": H" << i;
    }
    EXPECT_TRUE(w.Shape5 == g.Shape5) << when << ": the bed";
    EXPECT_TRUE(w.Shape2 == g.Shape2) << when << ": the eraser marker";
    EXPECT_TRUE(w.Line1 == g.Line1 && w.Line4 == g.Line4 && w.Line5 == g.Line5)
        << when << ": masks";
    EXPECT_TRUE(w.Line2 == g.Line2 && w.Line3 == g.Line3) << when << ": grid";
    EXPECT_TRUE(w.Label4 == g.Label4 && w.Label5 == g.Label5 && w.Label6 == g.Label6)
        << when << ": labels";
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(w.Text1[i] == g.Text1[i]) << when << ": Text1(" << i << ") '" << g.Text1[i].text
                                              << "' want '" << w.Text1[i].text << "'";
    EXPECT_TRUE(w.Text2 == g.Text2) << when << ": Text2";
    EXPECT_TRUE(want.state == got.state) << when << ": board state";
    EXPECT_EQ(want.penWidth, got.penWidth) << when;
    for (std::size_t i = 0; i < want.controls.size(); ++i)
        EXPECT_EQ(want.controls[i], got.controls[i])
            << when << ": " << std::get<0>(want.controls[i]);
    int differ = 0;
    for (std::size_t i = 0; i < want.pixels.size(); ++i) differ += want.pixels[i] != got.pixels[i];
    EXPECT_EQ(differ, 0) << when << ": raster pixels that differ";
}

class Undo : public testing::Test {
  public:
    void SetUp() override {
        f.kokuban.raster = &raster;
        kadan::FormLoad(f);
        h = std::make_unique<History>(f);
    }

    void Drag(float x, float y, float dx, float dy) {
        h->Press(kLeft, x, y);
        h->Move(kLeft, x + dx / 2, y + dy / 2);
        h->Move(kLeft, x + dx, y + dy);
        h->Release(kLeft, x + dx, y + dy);
    }
    void Stroke(std::vector<std::pair<float, float>> points) {
        h->Press(kLeft, points[0].first, points[0].second);
        for (std::size_t i = 1; i < points.size(); ++i)
            h->Move(kLeft, points[i].first, points[i].second);
        h->Release(kLeft, points.back().first, points.back().second);
    }
    void Click(kadan::Control& c) { h->Click(c); }
    void Hover(float x, float y) { h->Move(0, x, y); }
    Records Now() { return Take(f, raster); }

    Form1 f;
    PixelRaster raster{901, 681};
    std::unique_ptr<History> h;
};

// ----- Each kind of step, done, undone and redone -----

struct StepCase {
    std::string name;
    std::function<void(Undo&)> setup;
    std::function<void(Undo&)> step;
    // Hand-worked values of the figure before and after the step.
    std::function<void(const Form1&, const PixelRaster&)> before, after;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class StepKinds : public Undo, public testing::WithParamInterface<StepCase> {};

TEST_P(StepKinds, UndoAndRedoBringBackEveryRecord) {
    const StepCase& c = GetParam();
    c.setup(*this);
    Hover(300, 250);
    const Records before = Now();
    const std::size_t steps = h->UndoCount();
    c.step(*this);
    const Records after = Now();
    ASSERT_EQ(h->UndoCount(), steps + 1) << "the step was not recorded as one";
    c.after(f, raster);

    ASSERT_TRUE(h->Undo());
    ExpectRecords(before, Now(), "after undo");
    c.before(f, raster);
    EXPECT_EQ(h->RedoCount(), 1u);

    ASSERT_TRUE(h->Redo());
    ExpectRecords(after, Now(), "after redo");
    c.after(f, raster);
    EXPECT_EQ(h->UndoCount(), steps + 1);
    EXPECT_EQ(h->RedoCount(), 0u);
}

void MemoOn(Undo& u) {
    u.Click(u.f.Command5[0]);
}
void TwoStrokes(Undo& u) {
    MemoOn(u);
    u.Stroke({{300, 200}, {310, 205}, {320, 200}});
    u.Stroke({{40, 600}, {80, 640}});
}
void Nothing(Undo&) {}

const StepCase kStepCases[] = {
    {"StrokeInMemoMode", MemoOn,
     [](Undo& u) {
         u.Stroke({{300, 200}, {310, 205}, {320, 200}});
     },
     [](const Form1&, const PixelRaster& r) {
         EXPECT_EQ(r.Pixel(310, 205), kWhite);
         EXPECT_EQ(r.InkedPixels(), 0);
     },
     [](const Form1&, const PixelRaster& r) {
         EXPECT_EQ(r.Pixel(310, 205), kRed);
         EXPECT_EQ(r.Pixel(300, 200), kRed);
     }},
    {"MemoClearWipesTwoStrokes", TwoStrokes, [](Undo& u) { u.Click(u.f.Command5[1]); },
     [](const Form1&, const PixelRaster& r) {
         EXPECT_EQ(r.Pixel(310, 205), kRed);
         EXPECT_EQ(r.Pixel(60, 620), kRed);
     },
     [](const Form1& f, const PixelRaster& r) {
         EXPECT_EQ(r.InkedPixels(), 0);
         EXPECT_EQ(f.state.memoMode, 1);
     }},
    {"InitialScreenAfterALesson",
     [](Undo& u) {
         u.Drag(625, 250, 30, 0);  // V0's right edge: width 90
         u.Click(u.f.Check3[1]);
         u.Click(u.f.Check3[4]);
         u.Click(u.f.Check1);
         u.Click(u.f.Check2);
         TwoStrokes(u);
     },
     [](Undo& u) { u.Click(u.f.Command1); },
     [](const Form1& f, const PixelRaster& r) {
         EXPECT_EQ(f.fig.Shape3[0].width, 90.0f);
         EXPECT_EQ(f.Check3[1].value, 1);
         EXPECT_EQ(f.Check3[4].value, 1);
         EXPECT_TRUE(f.fig.Shape3[1].visible);
         EXPECT_EQ(f.Check1.value, 1);
         EXPECT_TRUE(f.fig.Text1[0].visible && f.fig.Text1[1].visible && f.fig.Text2.visible);
         EXPECT_TRUE(f.Command5[1].enabled);
         EXPECT_EQ(r.Pixel(310, 205), kRed);
     },
     [](const Form1& f, const PixelRaster& r) {
         EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
         EXPECT_EQ(f.fig.Shape3[0].width, 60.0f);
         EXPECT_EQ(f.Check3[1].value, 0);
         EXPECT_FALSE(f.fig.Text2.visible);
         EXPECT_FALSE(f.Command5[1].enabled);
         EXPECT_EQ(f.fig.Text2.text, "63");
         EXPECT_EQ(r.InkedPixels(), 0);
     }},
    {"V0DraggedByItsBody", Nothing, [](Undo& u) { u.Drag(590, 250, 20, 0); },
     [](const Form1& f, const PixelRaster&) { EXPECT_EQ(f.fig.Shape3[0].left, 570.0f); },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.fig.Shape3[0].left, 590.0f);
         EXPECT_EQ(f.fig.Line1(0).x1, 590.0f);
     }},
    {"CrossingDragged", Nothing, [](Undo& u) { u.Drag(600, 430, 20, 10); },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
         EXPECT_EQ(f.fig.Shape4[0].top, 400.0f);
     },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.fig.Shape3[0].left, 590.0f);
         EXPECT_EQ(f.fig.Shape4[0].top, 410.0f);
     }},
    {"WidthWidenedByV0sRightEdge", Nothing, [](Undo& u) { u.Drag(625, 250, 30, 0); },
     [](const Form1& f, const PixelRaster&) { EXPECT_EQ(f.fig.Shape4[0].height, 60.0f); },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.fig.Shape3[0].width, 90.0f);
         EXPECT_EQ(f.fig.Shape4[0].height, 90.0f);
     }},
    {"V1SwitchedOn", Nothing, [](Undo& u) { u.Click(u.f.Check3[1]); },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.Check3[1].value, 0);
         EXPECT_FALSE(f.fig.Shape3[1].visible);
         EXPECT_FALSE(f.fig.Line1(2).visible);
     },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.Check3[1].value, 1);
         EXPECT_EQ(f.fig.Shape3[1].left, 480.0f);
         EXPECT_TRUE(f.fig.Line1(2).visible);
     }},
    {"H2SwitchedOff", [](Undo& u) { u.Click(u.f.Check3[4]); },
     [](Undo& u) { u.Click(u.f.Check3[4]); },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.Check3[4].value, 1);
         EXPECT_TRUE(f.fig.Shape4[2].visible);
         EXPECT_EQ(f.fig.Shape4[2].top, 130.0f);
     },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.Check3[4].value, 0);
         EXPECT_FALSE(f.fig.Shape4[2].visible);
         EXPECT_FALSE(f.fig.Line5(0).visible);
     }},
    {"EvenSpacingWithV1On", [](Undo& u) { u.Click(u.f.Check3[1]); },
     [](Undo& u) { u.Click(u.f.Command2); },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.fig.Shape3[1].left, 480.0f);
         EXPECT_EQ(f.fig.Shape4[0].top, 400.0f);
     },
     [](const Form1& f, const PixelRaster&) {
         EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
         EXPECT_EQ(f.fig.Shape3[1].left, 270.0f);
         EXPECT_EQ(f.fig.Shape4[0].top, 310.0f);
     }},
};

INSTANTIATE_TEST_SUITE_P(EachKind, StepKinds, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return info.param.name; });

// ----- What is not a step -----

struct NotAStep {
    std::string name;
    std::function<void(Undo&)> setup;
    std::function<void(Undo&)> input;
};

void PrintTo(const NotAStep& c, std::ostream* os) {
    *os << c.name;
}

class NotSteps : public Undo, public testing::WithParamInterface<NotAStep> {};

TEST_P(NotSteps, LeaveTheHistoryAsItWas) {
    GetParam().setup(*this);
    const std::size_t steps = h->UndoCount();
    GetParam().input(*this);
    EXPECT_EQ(h->UndoCount(), steps);
    EXPECT_FALSE(h->Busy());
}

const NotAStep kNotSteps[] = {
    {"GridToggled", Nothing, [](Undo& u) { u.Click(u.f.Command4); }},
    {"WidthReadoutShown", Nothing, [](Undo& u) { u.Click(u.f.Check1); }},
    {"AreaReadoutShown", Nothing, [](Undo& u) { u.Click(u.f.Check2); }},
    {"MemoModeSwitchedOn", Nothing, MemoOn},
    {"EraserChosen", MemoOn, [](Undo& u) { u.Click(u.f.Option1[3]); }},
    {"CornerBoxClicked", Nothing, [](Undo& u) { u.Click(u.f.Check3[0]); }},
    {"PointerPassesOver", Nothing,
     [](Undo& u) {
         u.Hover(300, 250);
         u.Hover(600, 430);
     }},
    {"PressOnNothingAndMove", Nothing, [](Undo& u) { u.Drag(300, 250, 40, 30); }},
    {"RightButtonDragOnARoad", Nothing,
     [](Undo& u) {
         u.h->Press(kadan::kRightButton, 590, 250);
         u.h->Move(kadan::kRightButton, 620, 250);
         u.h->Release(kadan::kRightButton, 620, 250);
     }},
    {"WidthDragRefusedWhole", Nothing,
     [](Undo& u) {
         u.h->Press(kLeft, 625, 250);
         u.h->Move(kLeft, 570, 250);  // 5 px wide: refused
         u.h->Release(kLeft, 570, 250);
     }},
    {"EvenSpacingTwice", [](Undo& u) { u.Click(u.f.Command2); },
     [](Undo& u) { u.Click(u.f.Command2); }},
    {"MemoClearOnABlankBoard", MemoOn, [](Undo& u) { u.Click(u.f.Command5[1]); }},
    {"PenPressedAndReleasedWithoutMoving", MemoOn,
     [](Undo& u) {
         u.h->Press(kLeft, 300, 200);
         u.h->Release(kLeft, 300, 200);
     }},
    {"DisabledMemoClearClicked", Nothing, [](Undo& u) { u.Click(u.f.Command5[1]); }},
    {"EraserRubbedOverABlankArea",
     [](Undo& u) {
         MemoOn(u);
         u.Click(u.f.Option1[3]);
     },
     [](Undo& u) {
         u.Stroke({{300, 200}, {340, 220}, {380, 200}, {420, 230}});
     }},
    {"EraserRubbedBesideInkWithoutReachingIt",
     [](Undo& u) {
         TwoStrokes(u);
         u.Click(u.f.Option1[3]);
     },
     // The red line runs at y 200..205; the eraser stays 40 px below it, on its tiles.
     [](Undo& u) {
         u.Stroke({{300, 245}, {320, 250}, {340, 245}});
     }},
    {"RedStrokeRetracedOverItself", TwoStrokes,
     [](Undo& u) {
         u.Stroke({{300, 200}, {310, 205}, {320, 200}});
     }},
};

INSTANTIATE_TEST_SUITE_P(Inputs, NotSteps, testing::ValuesIn(kNotSteps),
                         [](const auto& info) { return info.param.name; });

// ----- What undo leaves alone -----

TEST_F(Undo, ViewSettingsChangedAfterAStepStayAsTheTeacherSetThem) {
    Drag(590, 250, 20, 0);
    Click(f.Command4);  // grid hidden
    Click(f.Check2);    // area shown
    MemoOn(*this);
    Click(f.Option1[1]);  // blue pen
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
    EXPECT_EQ(f.state.gridShown, 0);
    EXPECT_FALSE(f.fig.Line2(3).visible);
    EXPECT_FALSE(f.Command4.bold);
    EXPECT_EQ(f.Check2.value, 1);
    EXPECT_TRUE(f.fig.Text2.visible);
    EXPECT_EQ(f.state.memoMode, 1);
    EXPECT_TRUE(f.Command5[0].bold);
    EXPECT_TRUE(f.Option1[0].enabled);
    EXPECT_EQ(f.Option1[1].value, 1);
    EXPECT_EQ(f.state.penColorIndex, kadan::kPenBlue);
}

TEST_F(Undo, RestoringABoxRunsNoClickBehaviour) {
    // The readouts come back shown and with the texts they had, from the saved records: "道の幅"
    // is ticked again without its behaviour, and no readout is recomputed.
    Click(f.Check1);
    Hover(300, 250);
    const std::string width = f.fig.Text1[0].text;
    Click(f.Command1);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.Check1.value, 1);
    EXPECT_TRUE(f.fig.Text1[0].visible);
    EXPECT_EQ(f.fig.Text1[0].text, width);
    ASSERT_TRUE(h->Redo());
    EXPECT_EQ(f.Check1.value, 0);
    EXPECT_FALSE(f.fig.Text1[0].visible);
    EXPECT_EQ(f.fig.Text1[0].text, "1");
}

TEST_F(Undo, MemoClearIsOfferedOnlyInMemoMode) {
    MemoOn(*this);
    Stroke({{300, 200}, {320, 200}});
    Click(f.Command1);     // withdraws "ﾒﾓｸﾘｱ", memo mode stays on
    Click(f.Command5[0]);  // memo mode off
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.state.memoMode, 0);
    EXPECT_FALSE(f.Command5[1].enabled);
    EXPECT_EQ(raster.Pixel(310, 200), kRed);
    Click(f.Command5[0]);  // memo mode on again offers it
    ASSERT_TRUE(h->Redo());
    EXPECT_FALSE(f.Command5[1].enabled);
    EXPECT_EQ(raster.InkedPixels(), 0);
}

TEST_F(Undo, EraserMarkerStaysUnderThePointer) {
    MemoOn(*this);
    Stroke({{300, 200}, {400, 200}});
    Click(f.Option1[3]);
    Stroke({{300, 200}, {400, 200}});
    Hover(500, 300);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.fig.Shape2.left, 500.0f - 15.0f);
    EXPECT_EQ(f.fig.Shape2.top, 300.0f - 12.5f);
    EXPECT_TRUE(f.fig.Shape2.visible);
}

// ----- The redo branch and the keys during a drag -----

TEST_F(Undo, ANewStepDropsTheRedoSteps) {
    Drag(590, 250, 20, 0);   // V0 to 590
    Drag(610, 250, 20, 0);   // V0 to 610
    ASSERT_TRUE(h->Undo());  // back to 590
    ASSERT_EQ(h->RedoCount(), 1u);
    Click(f.Check3[3]);  // H1 on: a new step
    EXPECT_EQ(h->RedoCount(), 0u);
    EXPECT_FALSE(h->Redo());
    EXPECT_EQ(f.fig.Shape3[0].left, 590.0f);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.Check3[3].value, 0);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
    EXPECT_FALSE(h->Undo());
}

TEST_F(Undo, AnEraserStrokeThatWipesNothingKeepsTheRedoSteps) {
    MemoOn(*this);
    Stroke({{300, 200}, {310, 205}, {320, 200}});
    ASSERT_TRUE(h->Undo());
    ASSERT_EQ(raster.Pixel(310, 205), kWhite);
    Click(f.Option1[3]);                           // the eraser
    Stroke({{600, 500}, {640, 520}, {680, 500}});  // over nothing but the board
    EXPECT_EQ(h->RedoCount(), 1u);
    ASSERT_TRUE(h->Redo());
    EXPECT_EQ(raster.Pixel(310, 205), kRed);
    // Rubbing the stroke out is a step, and undoing it brings the ink back.
    Stroke({{300, 195}, {310, 203}, {320, 195}, {320, 205}, {300, 205}});
    EXPECT_EQ(h->UndoCount(), 2u);
    EXPECT_EQ(h->RedoCount(), 0u);
    EXPECT_EQ(raster.Pixel(310, 203), kWhite);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(raster.Pixel(310, 203), kRed);
}

TEST_F(Undo, KeysDoNothingWhileAButtonIsHeld) {
    Click(f.Check3[1]);
    Click(f.Check3[2]);
    ASSERT_TRUE(h->Undo());  // a redo step to refuse as well
    h->Press(kLeft, 590, 250);
    h->Move(kLeft, 600, 250);
    const Records during = Now();
    EXPECT_TRUE(h->Busy());
    EXPECT_FALSE(h->Undo());
    EXPECT_FALSE(h->Redo());
    ExpectRecords(during, Now(), "keys during a drag");
    h->Move(kLeft, 610, 250);
    h->Release(kLeft, 610, 250);
    EXPECT_FALSE(h->Busy());
    EXPECT_EQ(f.fig.Shape3[0].left, 590.0f);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);

    MemoOn(*this);
    h->Press(kLeft, 300, 200);
    h->Move(kLeft, 340, 200);
    EXPECT_FALSE(h->Undo());
    EXPECT_EQ(raster.Pixel(320, 200), kRed);
    h->Release(kLeft, 340, 200);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(raster.Pixel(320, 200), kWhite);
}

TEST_F(Undo, ASecondButtonEndsTheDragButTheKeysWaitForBoth) {
    h->Press(kLeft, 590, 250);
    h->Move(kLeft, 600, 250);
    h->Press(kadan::kRightButton, 600, 250);
    h->Release(kadan::kRightButton, 600, 250);  // ends the drag
    EXPECT_FALSE(h->Undo());
    h->Release(kLeft, 600, 250);
    EXPECT_EQ(h->UndoCount(), 1u);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
}

TEST_F(Undo, PerformMakesOneStepOfAnyChange) {
    h->Perform([](Form1& form) {
        kadan::ClickControl(form, form.Check3[1]);
        kadan::ClickControl(form, form.Command2);
    });
    EXPECT_EQ(h->UndoCount(), 1u);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(f.Check3[1].value, 0);
    EXPECT_EQ(f.fig.Shape4[0].top, 400.0f);
}

TEST(UndoFineLayer, StrokesOverStrokesComeBackPixelForPixel) {
    // Two layer pixels per board pixel, as on a dense screen: strokes on clean tiles, a stroke
    // across tiles that already hold ink, and a clear, each undone and redone.
    Form1 f;
    PixelRaster raster(901, 681, 2);
    f.kokuban.raster = &raster;
    kadan::FormLoad(f);
    History h(f);
    h.Click(f.Command5[0]);
    std::vector<std::vector<std::uint32_t>> seen{raster.pixels()};
    auto stroke = [&](float x1, float y1, float x2, float y2) {
        h.Press(kLeft, x1, y1);
        h.Move(kLeft, (x1 + x2) / 2, (y1 + y2) / 2 + 3);
        h.Move(kLeft, x2, y2);
        h.Release(kLeft, x2, y2);
        seen.push_back(raster.pixels());
    };
    stroke(100, 100, 300, 140);
    stroke(110, 150, 290, 90);  // crosses the first
    h.Click(f.Option1[3]);      // the eraser, 30 px wide
    stroke(150, 80, 150, 160);
    h.Click(f.Command5[1]);
    seen.push_back(raster.pixels());
    ASSERT_EQ(h.UndoCount(), 4u);
    EXPECT_EQ(raster.InkedPixels(), 0);
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(h.Undo());
        EXPECT_TRUE(raster.pixels() == seen[static_cast<std::size_t>(i)]) << "undo to state " << i;
    }
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(h.Redo());
        EXPECT_TRUE(raster.pixels() == seen[static_cast<std::size_t>(i)]) << "redo to state " << i;
    }
}

// Lines of handwriting 12 px apart share a row of tiles without touching; a stroke down through
// them reaches all; one step is undone and redone before a stroke beside it on the same tiles. At
// every step, undo and redo give back the layer's pixels exactly, at one and at two layer pixels
// per board pixel.
TEST(UndoLinesOfHandwriting, StrokesBesideAndAcrossComeBackPixelForPixel) {
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        Form1 f;
        PixelRaster raster(901, 681, ratio);
        f.kokuban.raster = &raster;
        kadan::FormLoad(f);
        History h(f);
        h.Click(f.Command5[0]);
        h.Click(f.Command5[1]);  // the history learns that every tile is blank
        std::vector<std::vector<std::uint32_t>> states{raster.pixels()};
        const std::size_t base = h.UndoCount();
        auto stroke = [&](float x1, float y1, float x2, float y2) {
            h.Press(kLeft, x1, y1);
            for (int k = 1; k <= 8; ++k)
                h.Move(kLeft, x1 + (x2 - x1) * static_cast<float>(k) / 8,
                       y1 + (y2 - y1) * static_cast<float>(k) / 8);
            h.Release(kLeft, x2, y2);
            states.resize(h.UndoCount() - base);
            states.push_back(raster.pixels());
        };
        auto undo = [&] {
            ASSERT_TRUE(h.Undo());
            EXPECT_TRUE(raster.pixels() == states[h.UndoCount() - base]) << "undo";
        };
        auto redo = [&] {
            ASSERT_TRUE(h.Redo());
            EXPECT_TRUE(raster.pixels() == states[h.UndoCount() - base]) << "redo";
        };
        stroke(100, 98, 300, 98);
        const int reads = raster.reads;
        stroke(100, 110, 300, 110);  // shares tiles 96..112 with the line above
        EXPECT_EQ(raster.reads, reads) << "a line beside another reads nothing of it";
        stroke(100, 122, 296, 122);
        stroke(200, 90, 204, 130);  // down through all three
        undo();
        undo();
        redo();
        stroke(306, 122, 340, 122);  // beside the line just redone, on its last tile
        stroke(90, 104, 320, 116);   // across everything again
        while (h.UndoCount() > base) undo();
        while (h.RedoCount() > 0) redo();
        ASSERT_EQ(h.UndoCount() - base, 5u);
    }
}

// ----- Memory -----

TEST_F(Undo, AClearSavesOnlyTheTilesThatHeldInk) {
    MemoOn(*this);
    Click(f.Command5[1]);  // nothing to wipe yet: the history learns that every tile is blank
    Stroke({{100, 100}, {104, 102}});
    const std::size_t bytes = h->Bytes();
    const int reads = raster.reads;
    Click(f.Command5[1]);
    ASSERT_EQ(h->UndoCount(), 2u);
    // The stroke reaches the four tiles around (96, 96) and inks one: the clear reads those four,
    // not the board's 2,451.
    EXPECT_LE(raster.reads - reads, 4);
    EXPECT_LT(h->Bytes() - bytes, 8u * 1024u);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(raster.Pixel(102, 101), kRed);
}

TEST(UndoBound, OldestStepsAreDroppedFirst) {
    Form1 f;
    kadan::FormLoad(f);
    constexpr std::size_t kLimit = 48 * 1024;
    History h(f, kLimit);
    constexpr int kDrags = 100;
    for (int i = 0; i < kDrags; ++i) {
        const float x = f.fig.Shape3[0].left + 20;
        h.Press(kLeft, x, 250);
        h.Move(kLeft, x - 1, 250);
        h.Release(kLeft, x - 1, 250);
        ASSERT_LE(h.Bytes(), kLimit);
    }
    ASSERT_EQ(f.fig.Shape3[0].left, 470.0f);
    ASSERT_GT(h.Dropped(), 0u);
    EXPECT_EQ(h.UndoCount() + h.Dropped(), static_cast<std::size_t>(kDrags));
    while (h.Undo()) {
    }
    // The first steps are the ones gone: undo stops where the earliest kept step began.
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f - static_cast<float>(h.Dropped()));
}

TEST_F(Undo, ALessonOf300StrokesAnd30ClearsKeepsEveryStep) {
    MemoOn(*this);
    for (int clear = 0; clear < 30; ++clear) {
        for (int s = 0; s < 10; ++s) {
            const float x = 60.0f + 80.0f * s, y = 60.0f + 20.0f * clear;
            Stroke({{x, y}, {x + 20, y + 8}, {x + 40, y}, {x + 60, y + 8}});
        }
        Click(f.Command5[1]);
    }
    EXPECT_EQ(h->UndoCount(), 330u);
    EXPECT_EQ(h->Dropped(), 0u);
    EXPECT_LE(h->Bytes(), kadan::kHistoryByteLimit);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(raster.Pixel(60, 640), kRed);  // where the last row's first stroke began
}

// A dense lesson: 200 strokes that each zig-zag over the whole board, up and down with legs 8 px
// apart, so that every tile of the board holds ink of every stroke; four strokes, each 2 px to the
// right of the one before, then "ﾒﾓｸﾘｱ". All 250 steps stay within the bound.
TEST_F(Undo, ALessonOf200FullBoardStrokesKeepsEveryStep) {
    MemoOn(*this);
    constexpr int kStrokes = 200, kStrokesPerClear = 4;
    auto zigZag = [&](float offset) {
        float x = 6.0f + offset;
        h->Press(kLeft, x, 6);
        for (int leg = 0; x + 8 < 896; ++leg) {
            x += 8;
            h->Move(kLeft, x, leg % 2 == 0 ? 676.0f : 6.0f);
        }
        h->Release(kLeft, x, 6);
    };
    for (int n = 0; n < kStrokes; ++n) {
        zigZag(2.0f * static_cast<float>(n % kStrokesPerClear));
        if (n % kStrokesPerClear == kStrokesPerClear - 1) Click(f.Command5[1]);
    }
    EXPECT_EQ(h->Dropped(), 0u);
    ASSERT_EQ(h->UndoCount(), 250u);
    EXPECT_LE(h->Bytes(), kadan::kHistoryByteLimit);
    ASSERT_TRUE(h->Undo());  // the last clear
    // The fourth stroke of the group began at (12, 6), the first at (6, 6).
    EXPECT_EQ(raster.Pixel(12, 6), kRed);
    EXPECT_EQ(raster.Pixel(6, 6), kRed);
    const int groupInk = raster.InkedPixels();
    ASSERT_TRUE(h->Undo());
    ASSERT_TRUE(h->Undo());
    ASSERT_TRUE(h->Undo());
    // The first stroke of the group is still there; the three beside it are gone.
    EXPECT_EQ(raster.Pixel(6, 6), kRed);
    EXPECT_EQ(raster.Pixel(12, 6), kWhite);
    EXPECT_LT(raster.InkedPixels(), groupInk);
    while (h->Undo()) {
    }
    EXPECT_EQ(raster.InkedPixels(), 0);
    // And the whole lesson comes back: the last stroke's ink, wiped by the last clear.
    while (h->Redo()) {
    }
    EXPECT_EQ(h->UndoCount(), 250u);
    EXPECT_EQ(raster.InkedPixels(), 0);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(raster.Pixel(12, 6), kRed);
}

}  // namespace
