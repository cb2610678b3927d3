// Lesson files: a board saved and opened again is the same board, pixel for pixel, with its ink;
// every kind of bad file is refused with its own message and leaves the open lesson as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/picture.h"
#include "code_point_measurer.h"
#include "figures.h"
#include "history/history.h"
#include "interaction/equation_panel.h"
#include "lesson/ink_png.h"
#include "lesson/lesson.h"
#include "memo/memo.h"
#include "pixel_raster.h"

namespace {

using kadan::Form1;
using kadan::testing::PixelRaster;
using Json = nlohmann::json;

// Size of the pixel layer at ratio 1. The bad-ink cases lean on it: 901 by 681 passes the size
// check so that only the colour can be refused, 1802 by 1362 is exactly twice as large both ways,
// and 900 by 100 fits neither.
constexpr int kBoardWidth = 901, kBoardHeight = 681;

// The scale is held at 1.0 and the measurer is shared, so two pictures can differ only through
// their forms, even when the boards' pixel ratios differ. The tests compare ink separately,
// through the raster's pixels.
kadan::Picture PictureOf(const Form1& f) {
    static const figures::CodePointMeasurer measurer;
    return kadan::ComputePicture(f, 1.0, measurer);
}

// A form with a real pixel layer, as start-up leaves it.
struct Board {
    // The raster has to be attached before FormLoad runs, so that loading sees a real layer. The
    // form keeps a pointer to this object's own raster, so a Board must stay where it was built: a
    // copy's form would still draw into the original's layer.
    explicit Board(int ratio = 1) : raster(kBoardWidth, kBoardHeight, ratio) {
        form.kokuban.raster = &raster;
        kadan::FormLoad(form);
    }
    Form1 form;
    PixelRaster raster;
};

// A few strokes in red and blue, and one rubbed out in part: the pen's colours and white. Memo
// mode and the pen are left as they were.
void WriteNotes(Form1& f) {
    // Command5(0) is a toggle. Clicking it when memo mode is already on would switch it off and
    // the strokes would leave no ink, so the state is read first and the button is clicked only
    // when needed, here and again at the end.
    const bool memoWasOff = f.state.memoMode == 0;
    int pen = 0;
    for (int i = 0; i < 4; ++i)
        if (f.Option1[static_cast<std::size_t>(i)].value == 1) pen = i;
    if (memoWasOff) kadan::ClickControl(f, f.Command5[0]);
    // Each stroke bends: its midpoint is pushed 7 px down. The first one, from (40, 620) to (300,
    // 650), passes through (170, 642).
    const auto stroke = [&f](float x1, float y1, float x2, float y2) {
        kadan::MouseDown(f, kadan::kLeftButton, 0, x1, y1);
        kadan::MouseMove(f, kadan::kLeftButton, 0, (x1 + x2) / 2, (y1 + y2) / 2 + 7);
        kadan::MouseMove(f, kadan::kLeftButton, 0, x2, y2);
        kadan::MouseUp(f, kadan::kLeftButton, 0, x2, y2);
    };
    // This stroke uses whatever pen the board already had: red on a fresh board, blue or the
    // eraser in two of the catalogue's figures. The next stroke picks blue itself, so ink remains
    // even when this one is drawn with the eraser.
    stroke(40, 620, 300, 650);
    kadan::ClickControl(f, f.Option1[1]);
    stroke(780, 40, 880, 300);
    // The eraser runs from x = 100 to 140 around y = 635, across the first half of the first
    // stroke, which is near y = 633 at x = 120. This leaves a gap in the line with ink on both
    // sides.
    kadan::ClickControl(f, f.Option1[3]);
    stroke(100, 635, 140, 635);
    kadan::ClickControl(f, f.Option1[static_cast<std::size_t>(pen)]);
    if (memoWasOff) kadan::ClickControl(f, f.Command5[0]);
}

// Not kadan::Figure but a named recipe: build brings a started form into the state that is to be
// saved.
struct Figure {
    const char* name;
    std::function<void(Form1&)> build;
};

// The catalogue's start figures, and boards with every setting away from its start value.
const std::vector<Figure>& Catalogue() {
    // The round-trip tests pick entries by position, and their range is written as a number, so
    // adding an entry here means raising that number too.
    static const std::vector<Figure> all{
        {"initial screen", [](Form1&) {}},
        {"all roads on", [](Form1& f) { figures::StartAllRoadsOn(f); }},
        {"width 90", [](Form1& f) { figures::StartWidth90(f); }},
        {"V1 and H2 on",
         [](Form1& f) {
             figures::StartWithRoads(f, {1, 4});
         }},
        {"roads dragged, readouts shown",
         [](Form1& f) {
             // Moves every kind of value off its start: V0 goes from 570 to 610, H1 from 310 to
             // 285, and the common width from 60 to 47.
             figures::StartWithRoads(f, {1, 3});
             figures::DragV0By(f, 40);
             figures::DragH1By(f, -25);
             figures::WidenBy(f, -13);
             kadan::ClickControl(f, f.Check1);
             kadan::ClickControl(f, f.Check2);
             figures::Hover(f, 5, 5);
         }},
        {"grid hidden, memo off, blue pen",
         [](Form1& f) {
             // Memo mode is switched on only to pick the blue pen and then off again, so the file
             // has to carry a pen choice made before memo mode ended.
             kadan::ClickControl(f, f.Command4);
             kadan::ClickControl(f, f.Command5[0]);
             kadan::ClickControl(f, f.Option1[1]);
             kadan::ClickControl(f, f.Command5[0]);
         }},
        {"eraser chosen, reset in memo mode",
         [](Form1& f) {
             // The eraser is chosen after the reset, so the reset cannot undo the choice.
             kadan::ClickControl(f, f.Command5[0]);
             kadan::ClickControl(f, f.Command1);
             kadan::ClickControl(f, f.Option1[3]);
         }},
        {"grid hidden and shown again",
         [](Form1& f) {
             kadan::ClickControl(f, f.Command4);
             kadan::ClickControl(f, f.Command4);
         }},
        {"equation steps shown",
         [](Form1& f) {
             figures::StartAllRoadsOn(f);
             kadan::ToggleEquationPanel(f);
             // The field is filled before the steps are asked for, because the steps are worked
             // out from it. The round trip compares both.
             f.equation.field = "35";
             kadan::ShowEquationSteps(f);
         }},
    };
    return all;
}

// The parameters are an index into Catalogue() and the pixel ratio of both boards.
class RoundTrip : public ::testing::TestWithParam<std::tuple<std::size_t, int>> {};

// Saves a board, opens the bytes over a second board in another state, and compares the two piece
// by piece: picture, ink, pen, memo mode, controls and equation panel. Saving the second board
// must then give the same bytes, which also catches a value that is read but written back
// differently.
TEST_P(RoundTrip, OpensAsSavedPixelForPixel) {
    const auto [index, ratio] = GetParam();
    const Figure& figure = Catalogue()[index];
    SCOPED_TRACE(figure.name);
    Board saved(ratio);
    figure.build(saved.form);
    WriteNotes(saved.form);
    const std::string bytes = kadan::SaveLesson(saved.form);

    // Opened over a different lesson: nothing of it may show through.
    Board opened(ratio);
    figures::StartWidth90(opened.form);
    kadan::ClickControl(opened.form, opened.form.Command4);
    const kadan::LessonCheck check = kadan::LoadLesson(opened.form, bytes);
    ASSERT_TRUE(check.ok) << check.message;

    // The eraser's marker is where the pointer is, not part of the lesson.
    opened.form.fig.Shape2.left = saved.form.fig.Shape2.left;
    opened.form.fig.Shape2.top = saved.form.fig.Shape2.top;
    EXPECT_EQ(PictureOf(opened.form), PictureOf(saved.form));
    EXPECT_EQ(opened.raster.pixels(), saved.raster.pixels());
    // Two blank layers would also compare equal, so this makes sure there was ink to carry over.
    EXPECT_GT(opened.raster.InkedPixels(), 0);
    EXPECT_EQ(opened.form.state.penColorIndex, saved.form.state.penColorIndex);
    EXPECT_EQ(opened.form.kokuban.penWidth, saved.form.kokuban.penWidth);
    EXPECT_EQ(opened.form.state.memoMode, saved.form.state.memoMode);
    // Controls are paired by position, which works because both forms list the same controls in
    // the same order.
    for (std::size_t i = 0; i < saved.form.Controls().size(); ++i) {
        const kadan::Control& a = *saved.form.Controls()[i];
        const kadan::Control& b = *opened.form.Controls()[i];
        EXPECT_EQ(a, b) << a.name << "(" << a.index << ")";
    }
    EXPECT_EQ(opened.form.equation.field, saved.form.equation.field);
    EXPECT_EQ(opened.form.equation.steps, saved.form.equation.steps);
    // Saving the opened lesson gives the same file.
    EXPECT_EQ(kadan::SaveLesson(opened.form), bytes);
}

// The range excludes its end, so 0 to 8 covers the nine figures; with two ratios each, that makes
// 18 runs.
INSTANTIATE_TEST_SUITE_P(Catalogue, RoundTrip,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 9),
                                            ::testing::Values(1, 2)));

// The layers differ in size, so whole pixel arrays cannot be compared. Single points are read in
// board coordinates instead: both ends of the first stroke, the end of the blue one, a rubbed-out
// spot at (120, 635) and untouched board at (5, 5).
TEST(LessonFile, InkAtAnotherResolutionIsScaledToTheLayer) {
    // Saved on a dense screen (two image pixels per board pixel), opened at one.
    Board saved(2);
    WriteNotes(saved.form);
    Board opened(1);
    ASSERT_TRUE(kadan::LoadLesson(opened.form, kadan::SaveLesson(saved.form)).ok);
    for (const auto& [x, y] : {std::pair{40, 620}, std::pair{300, 650}, std::pair{880, 300},
                               std::pair{120, 635}, std::pair{5, 5}})
        EXPECT_EQ(opened.raster.Pixel(x, y), saved.raster.Pixel(x, y)) << x << "," << y;
}

TEST(LessonFile, IsVersionedJson) {
    Board b;
    const Json file = Json::parse(kadan::SaveLesson(b.form));
    EXPECT_EQ(file["format"], "kadan-lesson");
    EXPECT_EQ(file["version"], 1);
    EXPECT_EQ(file["roads"]["V0"]["left"], 570.0);
    EXPECT_EQ(file["roads"]["H0"]["height"], 60.0);
    EXPECT_EQ(file["memo"]["pen"], "red");
    // A board whose panel was never used writes no entry for it, and opening such a file gives an
    // empty panel.
    EXPECT_FALSE(file.contains("equation"));
}

TEST(LessonFile, TwentyStrokesStaySmall) {
    Board b;
    kadan::ClickControl(b.form, b.form.Command5[0]);
    for (int i = 0; i < 20; ++i) {
        // The strokes start at y = 30, 60 and so on to 600. Their 40 moves jump up and down by 0
        // to 12 px (7 at the first, 1 at the second), so the ink is jagged rather than straight
        // runs that compress easily.
        const float y = 30.0f + 30.0f * static_cast<float>(i);
        kadan::MouseDown(b.form, kadan::kLeftButton, 0, 20, y);
        for (int k = 1; k <= 40; ++k)
            kadan::MouseMove(b.form, kadan::kLeftButton, 0, 20.0f + 20.0f * k,
                             y + static_cast<float>((k * 7) % 13));
        kadan::MouseUp(b.form, kadan::kLeftButton, 0, 820, y);
    }
    EXPECT_LE(kadan::SaveLesson(b.form).size(), 100u * 1024u);
}

// Loading writes to the form directly, without passing through the history. Restart must follow
// it, to drop the old steps and to take the opened ink as the state that later undos return to.
TEST(LessonFile, AfterOpeningTheHistoryStartsAnewOverTheOpenedInk) {
    Board other;
    WriteNotes(other.form);
    const std::string bytes = kadan::SaveLesson(other.form);

    Board b;
    kadan::History history(b.form);
    history.Click(b.form.Command5[0]);
    // A stroke where the file's ink will be, and another beside it: the history has looked at
    // those tiles before the file replaces them.
    for (float y : {600.0f, 640.0f}) {
        history.Press(kadan::kLeftButton, 20, y);
        history.Move(kadan::kLeftButton, 320, y + 20);
        history.Release(kadan::kLeftButton, 320, y + 20);
    }
    // One of the two strokes is undone and at least one step is left, so Restart has something
    // real to discard.
    history.Undo();
    ASSERT_GT(history.UndoCount(), 0u);

    ASSERT_TRUE(kadan::LoadLesson(b.form, bytes).ok);
    history.Restart();
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_FALSE(history.Undo());
    const std::vector<std::uint32_t> opened = b.raster.pixels();
    EXPECT_EQ(opened, other.raster.pixels());

    // A stroke across the opened ink, undone: the ink as the file had it, not as the board was
    // before the file.
    kadan::ClickControl(b.form, b.form.Command5[0]);
    // The file was saved with memo mode off, so the click just before this turns it on. That click
    // bypasses the history, which leaves this stroke as the only step to undo.
    history.Press(kadan::kLeftButton, 20, 600);
    history.Move(kadan::kLeftButton, 320, 660);
    history.Release(kadan::kLeftButton, 320, 660);
    // Without a visible change here, the undo check below would pass even if undo did nothing.
    ASSERT_NE(b.raster.pixels(), opened);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(b.raster.pixels(), opened);
    EXPECT_FALSE(history.Undo());
}

// ----- Bad files -----

std::string Edited(const std::function<void(Json&)>& edit) {
    // Starts from a file that loads, with ink in it, and changes only what the edit touches, so a
    // refusal can be traced to that edit. The result is dumped afresh, so cases that depend on the
    // exact text work on the saved string instead.
    Board b;
    WriteNotes(b.form);
    Json file = Json::parse(kadan::SaveLesson(b.form));
    edit(file);
    return file.dump();
}

// The ink of a good file with one pixel changed, re-encoded.
std::string InkWith(std::uint32_t pixel, int width, int height) {
    // All white apart from the eighth pixel of the first row. Passing white as the pixel gives a
    // blank image, for cases where only the size should be at fault. The image needs at least
    // eight pixels.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xffffffffu);
    pixels[7] = pixel;
    const kadan::RasterView view{pixels.data(), width, height, width};
    return kadan::EncodeBase64(kadan::EncodeInkPng(view));
}

// The bytes come from a function, so a case's boards are built only when its test runs, not when
// the list is read to count and name the tests.
struct BadFile {
    const char* name;
    std::function<std::string()> bytes;
    const char* message;  // a part of the message the teacher sees
};

const std::vector<BadFile>& BadFiles() {
    static const std::vector<BadFile> all{
        {"empty", [] { return std::string(); }, "空です"},
        {"truncated",
         [] {
             Board b;
             const std::string whole = kadan::SaveLesson(b.form);
             return whole.substr(0, whole.size() / 2);
         },
         "壊れているか、途中で切れています"},
        {"corrupt", [] { return std::string("{\"format\": \"kadan-lesson\", \x01\x02 ]"); },
         "壊れているか"},
        {"a PNG renamed",
         [] {
             // Raw PNG bytes, not base64 inside JSON, so the loader can recognise the image and
             // say so instead of calling the file damaged.
             std::vector<std::uint32_t> px(4, 0xffff0000u);
             return kadan::EncodeInkPng({px.data(), 2, 2, 2});
         },
         "PNG の画像です"},
        {"some other JSON", [] { return std::string("[1, 2, 3]"); },
         "ファイル（.kadan）ではありません"},
        {"a newer version", [] { return Edited([](Json& j) { j["version"] = 2; }); }, "第 2 版"},
        {"version zero", [] { return Edited([](Json& j) { j["version"] = 0; }); },
         "ではありません"},
        {"version as text", [] { return Edited([](Json& j) { j["version"] = "1"; }); },
         "ではありません"},
        {"V0 left of the bed",
         [] { return Edited([](Json& j) { j["roads"]["V0"]["left"] = 100.0; }); }, "V0 の位置"},
        {"V0 past the bed's right edge",
         [] { return Edited([](Json& j) { j["roads"]["V0"]["left"] = 700.0; }); }, "V0 の位置"},
        {"H1 on, below H0",
         [] {
             // H1 is off in the saved file, so it is switched on and given a full place: 450 to
             // 510, below H0's top at 400. The message names H0, although H1 is the road that was
             // edited.
             return Edited([](Json& j) {
                 j["roads"]["H1"]["on"] = true;
                 j["roads"]["H1"]["top"] = 450.0;
                 j["roads"]["H1"]["height"] = 60.0;
             });
         },
         "H0 の位置"},
        {"V2 on, far out of the bed",
         [] {
             // A proper width is set as well, so that the position is the only thing wrong.
             return Edited([](Json& j) {
                 j["roads"]["V2"]["on"] = true;
                 j["roads"]["V2"]["left"] = -5000.0;
                 j["roads"]["V2"]["width"] = 60.0;
             });
         },
         "V2 の位置"},
        {"a coordinate past the float range",
         [] {
             Board b;
             std::string s = kadan::SaveLesson(b.form);
             // This must match the writer's spacing and number format exactly. If it is not found,
             // replace throws instead of producing a bad file. The value 1e300 is valid JSON and
             // fits a double, but is far beyond a float's limit of about 3.4e38.
             const std::string at = "\"left\": 570.0";
             return s.replace(s.find(at), at.size(), "\"left\": 1e300");
         },
         "roads.V0.left"},
        {"NaN",
         [] {
             // Edited cannot make this case, since the JSON library dumps a NaN as null. Put in as
             // text, it is no JSON value, so parsing itself fails.
             Board b;
             std::string s = kadan::SaveLesson(b.form);
             const std::string at = "\"left\": 570.0";
             return s.replace(s.find(at), at.size(), "\"left\": NaN");
         },
         "壊れているか"},
        {"width 0",
         [] {
             // Both roads change together; changing only one would run into the rule that V0 and
             // H0 have equal widths.
             return Edited([](Json& j) {
                 j["roads"]["V0"]["width"] = 0.0;
                 j["roads"]["H0"]["height"] = 0.0;
             });
         },
         "道の幅"},
        {"width a million",
         [] {
             return Edited([](Json& j) {
                 j["roads"]["V0"]["width"] = 1e6;
                 j["roads"]["H0"]["height"] = 1e6;
             });
         },
         "道の幅"},
        {"V0 and H0 of different widths",
         [] { return Edited([](Json& j) { j["roads"]["H0"]["height"] = 61.0; }); },
         "V0 と H0 の幅が違う"},
        {"a road's coordinate missing",
         [] { return Edited([](Json& j) { j["roads"]["H2"].erase("top"); }); }, "roads.H2.top"},
        {"a flag as a number", [] { return Edited([](Json& j) { j["grid"]["shown"] = 1; }); },
         "grid.shown"},
        {"an unknown pen", [] { return Edited([](Json& j) { j["memo"]["pen"] = "green"; }); },
         "memo.pen"},
        {"memo clear enabled with memo off",
         [] {
             return Edited([](Json& j) {
                 j["memo"]["on"] = false;
                 j["memo"]["clearEnabled"] = true;
             });
         },
         "memo.clearEnabled"},
        {"ink of the wrong size",
         [] {
             // The stated size agrees with the PNG's own size here, so what is refused is the
             // mismatch with the board.
             return Edited([](Json& j) {
                 j["ink"] = {
                     {"width", 900}, {"height", 100}, {"png", InkWith(0xffffffffu, 900, 100)}};
             });
         },
         "大きさが黒板と合いません"},
        {"ink whose size disagrees with its PNG",
         [] { return Edited([](Json& j) { j["ink"]["png"] = InkWith(0xffffffffu, 1802, 1362); }); },
         "大きさが黒板と合いません"},
        {"ink in a colour no pen has",
         [] {
             return Edited([](Json& j) {
                 // The image has the board's size, so it gets past the size check and one odd
                 // pixel is enough to have it refused.
                 j["ink"]["png"] = InkWith(0xff123456u, kBoardWidth, kBoardHeight);
             });
         },
         "ペンにない色"},
        {"ink that is not base64",
         [] { return Edited([](Json& j) { j["ink"]["png"] = "iVBOR!!!"; }); },
         "メモの画像が壊れています"},
        {"ink cut short",
         [] {
             // The image is decoded, halved and encoded again, so the base64 stays valid and the
             // failure comes from the PNG inside it.
             return Edited([](Json& j) {
                 std::string png;
                 kadan::DecodeBase64(j["ink"]["png"].get<std::string>(), png);
                 j["ink"]["png"] = kadan::EncodeBase64(png.substr(0, png.size() / 2));
             });
         },
         "メモの画像が壊れています"},
    };
    return all;
}

class BadFileTest : public ::testing::TestWithParam<std::size_t> {};

// The open lesson is moved far from its start state first, so that a load which changes something
// before refusing would show up in the comparisons.
TEST_P(BadFileTest, IsRefusedAndTheLessonStaysAsItWas) {
    const BadFile& bad = BadFiles()[GetParam()];
    SCOPED_TRACE(bad.name);
    Board open;
    figures::StartAllRoadsOn(open.form);
    WriteNotes(open.form);
    kadan::ClickControl(open.form, open.form.Check2);
    const kadan::Picture picture = PictureOf(open.form);
    const std::vector<std::uint32_t> ink = open.raster.pixels();
    const kadan::LessonBoard board = kadan::CaptureLessonBoard(open.form);
    // Counting clears catches a layer that was wiped and then redrawn to the same pixels, which
    // comparing pixels alone would miss.
    const int clears = open.raster.clears;

    const kadan::LessonCheck check = kadan::LoadLesson(open.form, bad.bytes());
    EXPECT_FALSE(check.ok);
    EXPECT_NE(check.message.find(bad.message), std::string::npos) << check.message;
    EXPECT_EQ(PictureOf(open.form), picture);
    EXPECT_EQ(open.raster.pixels(), ink);
    EXPECT_EQ(open.raster.clears, clears);
    EXPECT_EQ(kadan::CaptureLessonBoard(open.form), board);
}

// The range follows the list's size, so a new bad file is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Each, BadFileTest, ::testing::Range<std::size_t>(0, BadFiles().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // Test names may hold only letters, digits and underscores, so "a PNG
                             // renamed" becomes "a_PNG_renamed". Names in the list must still
                             // differ after this replacement.
                             std::string name = BadFiles()[info.param].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(LessonFile, PastTheSizeLimitIsRefusedUnread) {
    Board b;
    // Bytes that would parse if they were read: the size alone refuses them.
    std::string huge = kadan::SaveLesson(b.form);
    // One byte past the limit, padded with spaces, which JSON allows after its last value.
    huge.resize(kadan::kLessonByteLimit + 1, ' ');
    const kadan::LessonCheck check = kadan::LoadLesson(b.form, huge);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.message, kadan::LessonTooLargeMessage());
    EXPECT_NE(check.message.find("64 MB"), std::string::npos);
}

TEST(LessonFile, FieldsOfAnOlderWriterThatAreLeftOutMeanNothingUsed) {
    // Version 1 without the panel and without ink: a board with neither.
    const std::string bytes = Edited([](Json& j) {
        j.erase("ink");
        j.erase("equation");
    });
    Board b;
    // The board is given ink, a field value and a pending offer beforehand, so the missing entries
    // have to clear them, not merely leave them alone.
    WriteNotes(b.form);
    b.form.equation.field = "12";
    // The panel's offer to space the roads evenly answered the board before the file.
    b.form.equation.evenOffered = true;
    ASSERT_TRUE(kadan::LoadLesson(b.form, bytes).ok);
    EXPECT_EQ(b.raster.InkedPixels(), 0);
    EXPECT_EQ(b.form.equation.field, "");
    EXPECT_FALSE(b.form.equation.evenOffered);
}

TEST(Base64, KnownValues) {
    // RFC 4648's test vectors.
    const std::pair<const char*, const char*> rows[] = {{"", ""},
                                                        {"f", "Zg=="},
                                                        {"fo", "Zm8="},
                                                        {"foo", "Zm9v"},
                                                        {"foob", "Zm9vYg=="},
                                                        {"fooba", "Zm9vYmE="},
                                                        {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : rows) {
        EXPECT_EQ(kadan::EncodeBase64(plain), coded);
        std::string back;
        EXPECT_TRUE(kadan::DecodeBase64(coded, back));
        EXPECT_EQ(back, plain);
    }
    std::string out;
    // In order: a group of three characters, a single symbol that holds less than a byte, a symbol
    // after padding, a character outside the alphabet, and a second group after a padded one.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "Zg==Zg=="})
        EXPECT_FALSE(kadan::DecodeBase64(bad, out)) << bad;
}

}  // namespace
