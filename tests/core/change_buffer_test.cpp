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

    const int32_t* Write(const kadan::ChangeRecord& r, bool stepped = false) {
        return buffer.Write(
            r, session, *raster, [](const kadan::Control& c) { return "{" + c.name + "}"; },
            [](const kadan::PanelLayout&) { return std::string("panel"); }, stepped);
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

}  // namespace
