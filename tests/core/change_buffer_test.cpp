// The record of an input as the page reads it: 32-bit words at the places the header names, texts
// in the pool. A word written one place off would hand the page a count for a coordinate, so the
// words of a known record are read back here at their names. Expected values are those of the
// road step and the readouts worked out in front_layer_test.cpp.
#include "ui/web/change_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>

#include "code_point_measurer.h"
#include "draw_replay.h"

namespace {

namespace w = kadan::web::change_words;
using kadan::FrontSession;
using kadan::PointerAction;
using kadan::PointerEvent;

class ChangeBufferTest : public ::testing::Test {
  protected:
    ChangeBufferTest()
        : session(
              [this](const kadan::Board& b) {
                  auto layer = std::make_unique<kadan::web::PageRaster>(
                      b.place.width, b.place.height, b.backColor);
                  raster = layer.get();
                  return layer;
              },
              measurer) {
        raster->SetScale(1.0);
        session.SetDeviceScale(1.0);
        Write(session.AfterInput());
    }

    const int32_t* Write(const kadan::ChangeRecord& r, bool stepped = false, bool whole = false) {
        return buffer.Write(
            r, session, *raster, [](const kadan::Control& c) { return "{" + c.name + "}"; },
            [](const kadan::PanelLayout&) { return std::string("panel"); }, stepped, whole);
    }
    int ControlIndex(const kadan::Control& c) const {
        const std::vector<kadan::Control*>& all = session.controls();
        return static_cast<int>(std::find(all.begin(), all.end(), &c) - all.begin());
    }
    // The record's operations drawn on `canvas`, which must then show the session's picture as
    // it is now, drawn whole.
    void ExpectDrawnOn(figures::ReplayCanvas& canvas, const int32_t* words) {
        canvas.Draw(words + words[w::kDrawAt], buffer.pool(), raster->shown(),
                    raster->shownWidth());
        figures::ReplayCanvas expected(canvas.width, canvas.height);
        expected.Paint(session.picture(), raster->shown(), raster->shownWidth());
        EXPECT_EQ(canvas.FirstDifference(expected), "");
    }
    const int32_t* Mouse(PointerAction action, int button, float x, float y) {
        PointerEvent e;
        e.action = action;
        e.button = button;
        e.x = x;
        e.y = y;
        return Write(session.Pointer(e));
    }
    // A text of the record: start and length at `word`, in the pool.
    std::string Text(const int32_t* words, int word) const {
        return buffer.pool().substr(static_cast<std::size_t>(words[word]),
                                    static_cast<std::size_t>(words[word + 1]));
    }

    figures::CodePointMeasurer measurer;
    kadan::web::PageRaster* raster = nullptr;
    FrontSession session;
    kadan::web::ChangeBuffer buffer;
};

TEST_F(ChangeBufferTest, ARoadStepsAreasAndNoControls) {
    Mouse(PointerAction::Down, kadan::kLeftButton, 600, 250);
    const int32_t* words = Mouse(PointerAction::Move, kadan::kLeftButton, 610, 250);
    ASSERT_EQ(words[w::kAreaCount], 8);
    // V0 with its bands before (568, 98, 63, 483) and 10 px to the right after, among them.
    std::set<std::array<int32_t, 4>> areas;
    for (int i = 0; i < words[w::kAreaCount]; ++i) {
        const int32_t* a = words + words[w::kAreasAt] + i * kadan::web::kAreaWords;
        areas.insert({a[0], a[1], a[2], a[3]});
    }
    EXPECT_TRUE(areas.count({568, 98, 63, 483}));
    EXPECT_TRUE(areas.count({578, 98, 63, 483}));
    EXPECT_TRUE(areas.count({585, 590, 36, 26}));  // "χ m" after
    EXPECT_EQ(words[w::kControlCount], 0);
    EXPECT_EQ(words[w::kRasterWidth], 0);
    EXPECT_EQ(words[w::kPointer], static_cast<int32_t>(kadan::PointerShape::SizeWE));
    EXPECT_EQ(words[w::kPointerChanged], 0);  // it changed at the press
    EXPECT_EQ(words[w::kQuit], 0);
}

TEST_F(ChangeBufferTest, AClickedBoxWithItsRecordAndTheReadoutsTexts) {
    kadan::Form1& f = session.form();
    const std::vector<kadan::Control*>& all = session.controls();
    const int check2 = static_cast<int>(std::find(all.begin(), all.end(), &f.Check2) - all.begin());
    const int32_t* words = Write(session.Click(check2));
    ASSERT_EQ(words[w::kControlCount], 1);
    const int32_t* c = words + words[w::kControlsAt];
    EXPECT_EQ(c[w::kControlIndex], check2);
    EXPECT_EQ(c[w::kControlPlaced], 0);
    EXPECT_EQ(Text(words, words[w::kControlsAt] + w::kControlText), "{Check2}");
    EXPECT_EQ(words[w::kReadoutsChanged], 1);
    EXPECT_EQ(words[w::kWidthReadoutShown], 0);
    EXPECT_EQ(words[w::kAreaReadoutShown], 1);
    EXPECT_EQ(Text(words, w::kAreaReadoutText), "63");
}

TEST_F(ChangeBufferTest, UndoSaysWhetherThereWasAStep) {
    Mouse(PointerAction::Down, kadan::kLeftButton, 600, 250);
    Mouse(PointerAction::Move, kadan::kLeftButton, 610, 250);
    Mouse(PointerAction::Up, kadan::kLeftButton, 610, 250);
    bool stepped = false;
    const kadan::ChangeRecord* r = &session.Undo(&stepped);
    const int32_t* words = Write(*r, stepped);
    EXPECT_EQ(words[w::kStepped], 1);
    EXPECT_EQ(words[w::kAreaCount], 8);  // V0, its masks and its label back where they were
    r = &session.Undo(&stepped);
    words = Write(*r, stepped);
    EXPECT_EQ(words[w::kStepped], 0);
    EXPECT_EQ(words[w::kAreaCount], 0);
}

// The page keeps the canvas from one record to the next: whatever an input changed, the record's
// operations must leave the canvas as the new picture drawn whole, every pixel, texts layered
// as they were drawn. The board is drawn whole first, then a road dragged and the memo layer
// written and erased with the eraser's circle following the pointer.
TEST_F(ChangeBufferTest, ItsOperationsLeaveTheCanvasAsTheNewPicture) {
    const kadan::PxRect board = session.picture().board;
    ASSERT_FALSE(board.Empty());
    figures::ReplayCanvas canvas(board.width, board.height);
    // The page starts anew from the last record, then sizes its canvas.
    const int32_t* again = buffer.Again(session, *raster);
    canvas.Draw(again + again[w::kDrawAt], buffer.pool());
    {
        SCOPED_TRACE("drawn whole");
        const int32_t* words = Write(session.AfterInput(), false, true);
        ExpectDrawnOn(canvas, words);
        EXPECT_EQ(canvas.memos, 0);  // nothing written on the layer yet
    }
    const auto step = [&](const std::string& what, PointerAction action, float x, float y) {
        SCOPED_TRACE(what);
        canvas.fills = canvas.texts = canvas.memos = 0;
        ExpectDrawnOn(canvas, Mouse(action, kadan::kLeftButton, x, y));
    };
    step("V0 pressed", PointerAction::Down, 600, 250);
    for (int k = 1; k <= 4; ++k) step("V0 dragged", PointerAction::Move, 600 + 7.0f * k, 250);
    EXPECT_GT(canvas.fills, 0);
    step("V0 let go", PointerAction::Up, 628, 250);

    kadan::Form1& f = session.form();
    {
        SCOPED_TRACE("memo mode");
        ExpectDrawnOn(canvas, Write(session.Click(ControlIndex(f.Command5[0]))));
    }
    step("pen down", PointerAction::Down, 200, 200);
    for (int k = 1; k <= 3; ++k) step("pen drawn", PointerAction::Move, 200 + 15.0f * k, 210);
    EXPECT_GT(canvas.memos, 0);
    step("pen up", PointerAction::Up, 245, 210);
    {
        SCOPED_TRACE("the eraser");
        ExpectDrawnOn(canvas, Write(session.Click(ControlIndex(f.Option1[3]))));
    }
    PointerEvent hover;
    hover.action = PointerAction::Move;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("the eraser's circle follows");
        hover.x = 230.0f + 9 * k;
        hover.y = 212;
        ExpectDrawnOn(canvas, Write(session.Pointer(hover)));
    }
    step("erasing", PointerAction::Down, 230, 210);
    step("erasing", PointerAction::Move, 240, 210);
    step("erased", PointerAction::Up, 240, 210);
}

// The last record read again (after a fault, or by a page that starts anew) names every colour
// and run it uses, to a page that kept none of them, and draws the same.
TEST_F(ChangeBufferTest, TheLastRecordAgainNamesAllItUses) {
    const kadan::PxRect board = session.picture().board;
    figures::ReplayCanvas canvas(board.width, board.height);
    const int32_t* again = buffer.Again(session, *raster);
    canvas.Draw(again + again[w::kDrawAt], buffer.pool());
    canvas.texts = 0;
    const int32_t* words = Write(session.AfterInput(), false, true);
    const int32_t generation = words[words[w::kDrawAt]];
    canvas.Draw(words + words[w::kDrawAt], buffer.pool());
    figures::ReplayCanvas fresh(board.width, board.height);
    words = buffer.Again(session, *raster);
    EXPECT_NE(words[words[w::kDrawAt]], generation);
    fresh.Draw(words + words[w::kDrawAt], buffer.pool());
    EXPECT_EQ(fresh.FirstDifference(canvas), "");
    EXPECT_EQ(fresh.texts, canvas.texts);
}

// A buffer that made no record yet holds an empty one: nothing to draw.
TEST(ChangeBufferEmptyTest, DrawsNothing) {
    namespace d = kadan::web::draw_words;
    const kadan::web::ChangeBuffer buffer;
    const int32_t* words = buffer.words();
    const int32_t* list = words + words[w::kDrawAt];
    EXPECT_EQ(words[w::kAreaCount], 0);
    EXPECT_EQ(list[d::kOperationsAt], list[d::kOperationsEnd]);
    EXPECT_EQ(list[d::kColourCount], 0);
    EXPECT_EQ(list[d::kRunCount], 0);
}

}  // namespace
