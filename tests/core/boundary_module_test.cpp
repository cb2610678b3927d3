// The page's boundary.js as tools/boundary prints it: the numbers the page reads by name are the
// rules' own, and a board drawn whole for the page reads back through the module's offsets as the
// items the rules computed. Expected values come from the documented vocabulary (the pointer gate's
// actions and buttons, the operations' layout), not from the generator.
#include "boundary_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "board/picture.h"
#include "board/pixel_spans.h"
#include "figures.h"
#include "ui/web/draw_list.h"

namespace {

using Table = std::map<std::string, int>;

// Every `export const Name = Object.freeze({ A: 0, B: 1 });` of the module, by name.
std::map<std::string, Table> FrozenTables(const std::string& module) {
    std::map<std::string, Table> out;
    const std::regex object(R"(export const (\w+) = Object\.freeze\(\{([^}]*)\}\);)");
    const std::regex entry(R"((\w+): (-?\d+))");
    for (std::sregex_iterator o(module.begin(), module.end(), object), end; o != end; ++o) {
        const std::string body = (*o)[2];
        Table& table = out[(*o)[1]];
        for (std::sregex_iterator e(body.begin(), body.end(), entry); e != end; ++e)
            table[(*e)[1]] = std::stoi((*e)[2]);
    }
    return out;
}

int Constant(const std::string& module, const std::string& name) {
    std::smatch m;
    const std::regex constant("export const " + name + R"( = (\d+);)");
    return std::regex_search(module, m, constant) ? std::stoi(m[1]) : -1;
}

class BoundaryModuleTest : public ::testing::Test {
  protected:
    const std::string module = kadan::boundary::BoundaryModule();
    const std::map<std::string, Table> tables = FrozenTables(module);

    int Value(const std::string& table, const std::string& name) const {
        const auto t = tables.find(table);
        if (t == tables.end()) return -1;
        const auto v = t->second.find(name);
        return v == t->second.end() ? -1 : v->second;
    }
};

TEST_F(BoundaryModuleTest, EnumValuesAreTheRulesOwn) {
    struct Row {
        const char* table;
        const char* name;
        int value;
    };
    // Paint kinds in stacking-list order; actions and kinds as kadan_pointer takes them; the
    // buttons as the board's events carry them (1 left, 2 right, 4 middle); the strip's buttons
    // left to right.
    const Row rows[] = {
        {"PaintKind", "Fill", 0},      {"PaintKind", "Circle", 3},
        {"PaintKind", "Text", 4},      {"PaintKind", "Raster", 5},
        {"HAlign", "Center", 1},       {"VAlign", "Top", 0},
        {"VAlign", "Center", 1},       {"PointerAction", "Down", 0},
        {"PointerAction", "Move", 1},  {"PointerAction", "Leave", 4},
        {"PointerKind", "Mouse", 0},   {"PointerKind", "Pen", 2},
        {"Button", "Left", 1},         {"Button", "Right", 2},
        {"Button", "Middle", 4},       {"PointerShape", "Default", 0},
        {"PointerShape", "SizeNS", 2}, {"PointerShape", "SizeAll", 4},
        {"StripAction", "Undo", 0},    {"StripAction", "FullScreen", 6},
        {"Operation", "Fill", 0},      {"Operation", "Text", 1},
        {"Operation", "Memo", 2},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Value(r.table, r.name), r.value) << r.table << "." << r.name;
    EXPECT_EQ(tables.at("PaintKind").size(), 6u);
    EXPECT_EQ(tables.at("StripAction").size(), 7u);
    EXPECT_EQ(tables.at("Operation").size(), 3u);
}

TEST_F(BoundaryModuleTest, OperationWordsAreNamedOnceInTheirPlaces) {
    struct Layout {
        const char* offsets;
        const char* size;
        Table fields;
    };
    // A list's head; a new colour (id, 0xRRGGBB); a new run (id, font, text); a fill (colour and
    // rectangle), a text (run, colour, start in 64ths, baseline, clip's four sides) and the memo
    // layer's part (rectangle), each after its operation's word.
    const Layout layouts[] = {
        {"DrawWord",
         "DRAW_WORDS",
         {{"generation", 0},
          {"colourCount", 1},
          {"coloursAt", 2},
          {"runCount", 3},
          {"runsAt", 4},
          {"operationsAt", 5},
          {"operationsEnd", 6},
          {"runText", 7}}},
        {"ColourWord", "COLOUR_WORDS", {{"id", 0}, {"rgb", 1}}},
        {"RunWord",
         "RUN_WORDS",
         {{"id", 0}, {"pixelSize", 1}, {"bold", 2}, {"textStart", 3}, {"textLength", 4}}},
        {"FillWord",
         "FILL_WORDS",
         {{"operation", 0}, {"colour", 1}, {"left", 2}, {"top", 3}, {"width", 4}, {"height", 5}}},
        {"TextWord",
         "TEXT_WORDS",
         {{"operation", 0},
          {"run", 1},
          {"colour", 2},
          {"x", 3},
          {"baseline", 4},
          {"clipLeft", 5},
          {"clipTop", 6},
          {"clipRight", 7},
          {"clipBottom", 8}}},
        {"MemoWord",
         "MEMO_WORDS",
         {{"operation", 0}, {"left", 1}, {"top", 2}, {"width", 3}, {"height", 4}}},
    };
    for (const Layout& l : layouts) {
        ASSERT_TRUE(tables.count(l.offsets)) << l.offsets;
        EXPECT_EQ(tables.at(l.offsets), l.fields) << l.offsets;
        EXPECT_EQ(Constant(module, l.size), static_cast<int>(l.fields.size())) << l.size;
    }
    EXPECT_EQ(Constant(module, "AREA_WORDS"), 4);
}

class FixedMeasurer final : public kadan::TextMeasurer {
  public:
    kadan::TextSize Measure(std::string_view text, std::string_view, int pixelSize,
                            bool) const override {
        return {static_cast<int>(text.size()) * pixelSize / 2, pixelSize + 2};
    }
};

// What the page reads, by the module's names alone, is the picture the rules computed: the board
// drawn whole is every item in order, the circle as a fill for each run of its rows, every
// colour and run named where it is first used.
TEST_F(BoundaryModuleTest, ABoardDrawnWholeReadsBackByTheModulesNames) {
    kadan::Form1 f;
    figures::StartUp(f);
    // Memo mode with the eraser: its marker, a circle, among the items.
    kadan::ClickControl(f, f.Command5[0]);
    kadan::ClickControl(f, f.Option1[3]);
    const FixedMeasurer measurer;
    const kadan::Picture picture = kadan::ComputePicture(f, 1.5, measurer);
    kadan::web::DrawList list;
    std::vector<int32_t> words;
    std::string pool;
    list.Write(picture, {picture.board}, true, words, pool);

    const auto layout = [&](const char* name) { return tables.at(name); };
    const Table head = layout("DrawWord"), colour = layout("ColourWord"), run = layout("RunWord");
    const Table fill = layout("FillWord"), text = layout("TextWord"), memo = layout("MemoWord");
    const int32_t* w = words.data();
    std::map<int32_t, int32_t> colours;
    for (int i = 0; i < w[head.at("colourCount")]; ++i) {
        const int32_t* c = w + w[head.at("coloursAt")] + i * Constant(module, "COLOUR_WORDS");
        colours[c[colour.at("id")]] = c[colour.at("rgb")];
    }
    struct Run {
        std::string text;
        int pixelSize, bold;
    };
    std::map<int32_t, Run> runs;
    for (int i = 0; i < w[head.at("runCount")]; ++i) {
        const int32_t* r = w + w[head.at("runsAt")] + i * Constant(module, "RUN_WORDS");
        runs[r[run.at("id")]] = {pool.substr(static_cast<std::size_t>(r[run.at("textStart")]),
                                             static_cast<std::size_t>(r[run.at("textLength")])),
                                 r[run.at("pixelSize")], r[run.at("bold")]};
    }
    const auto packed = [](kadan::Rgb c) { return c.r << 16 | c.g << 8 | c.b; };

    const int32_t* o = w + w[head.at("operationsAt")];
    const int32_t* const end = w + w[head.at("operationsEnd")];
    const auto next = [&](const char* kind, const char* size) {
        EXPECT_LT(o, end);
        if (o >= end) return static_cast<const int32_t*>(nullptr);
        const int32_t* at = o;
        EXPECT_EQ(at[0], Value("Operation", kind));
        o += Constant(module, size);
        return at;
    };
    const auto expectFill = [&](const kadan::PxRect& r, kadan::Rgb c) {
        const int32_t* op = next("Fill", "FILL_WORDS");
        if (!op) return;
        EXPECT_EQ(colours[op[fill.at("colour")]], packed(c));
        EXPECT_EQ(op[fill.at("left")], r.left);
        EXPECT_EQ(op[fill.at("top")], r.top);
        EXPECT_EQ(op[fill.at("width")], r.width);
        EXPECT_EQ(op[fill.at("height")], r.height);
    };
    bool sawText = false;
    bool sawCircle = false;
    bool sawMemo = false;
    // Items reach past the board (the roads run on under the window's edge): each comes cut to
    // it, and one wholly off it not at all.
    const auto onBoard = [&](const kadan::PxRect& r) {
        return kadan::Intersected(r, picture.board);
    };
    // What a later fill at least 4 px each way paints over whole is left out of the list
    // (draw_list_test.cpp): the memo layer, a text and a circle's rows cover nothing.
    const auto coveredAfter = [&](std::size_t i, const kadan::PxRect& r) {
        for (std::size_t j = i + 1; j < picture.items.size(); ++j) {
            const kadan::PaintItem& above = picture.items[j];
            if (above.kind == kadan::PaintKind::Text || above.kind == kadan::PaintKind::Circle ||
                above.kind == kadan::PaintKind::Raster)
                continue;
            const kadan::PxRect c = onBoard(above.rect);
            if (c.width >= 4 && c.height >= 4 && r.left >= c.left && r.top >= c.top &&
                r.XEnd() <= c.XEnd() && r.YEnd() <= c.YEnd())
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < picture.items.size() && o < end; ++i) {
        const kadan::PaintItem& item = picture.items[i];
        SCOPED_TRACE("item " + std::to_string(i));
        if (item.kind != kadan::PaintKind::Circle && onBoard(item.rect).Empty()) continue;
        if (item.kind != kadan::PaintKind::Circle && item.kind != kadan::PaintKind::Raster &&
            coveredAfter(i, item.kind == kadan::PaintKind::Text ? onBoard(item.text.clip)
                                                                : onBoard(item.rect)))
            continue;
        switch (item.kind) {
            case kadan::PaintKind::Circle: {
                sawCircle = true;
                std::vector<kadan::PixelSpan> spans;
                kadan::CircleSpans(item.rect, item.stroke, spans);
                ASSERT_FALSE(spans.empty());
                for (const kadan::PixelSpan& span : spans) {
                    const kadan::PxRect row = onBoard({span.x0, span.row, span.x1 - span.x0, 1});
                    if (!coveredAfter(i, row)) expectFill(row, item.color);
                }
                break;
            }
            case kadan::PaintKind::Raster: {
                sawMemo = true;
                const int32_t* op = next("Memo", "MEMO_WORDS");
                if (!op) break;
                EXPECT_EQ(op[memo.at("left")], item.rect.left);
                EXPECT_EQ(op[memo.at("top")], item.rect.top);
                EXPECT_EQ(op[memo.at("width")], item.rect.width);
                EXPECT_EQ(op[memo.at("height")], item.rect.height);
                break;
            }
            case kadan::PaintKind::Text: {
                sawText = true;
                const int32_t* op = next("Text", "TEXT_WORDS");
                if (!op) break;
                const Run& r = runs[op[text.at("run")]];
                EXPECT_EQ(r.text, item.text.text);
                EXPECT_EQ(r.pixelSize, item.text.pixelSize);
                EXPECT_EQ(r.bold, item.text.bold ? 1 : 0);
                EXPECT_EQ(colours[op[text.at("colour")]], packed(item.color));
                // The line's start in 64ths of a pixel, and its baseline row.
                EXPECT_EQ(op[text.at("x")], static_cast<int>(std::lround(item.text.x * 64)));
                EXPECT_EQ(op[text.at("baseline")], item.text.baseline);
                const kadan::PxRect clip = onBoard(item.text.clip);
                EXPECT_EQ(op[text.at("clipLeft")], clip.left);
                EXPECT_EQ(op[text.at("clipTop")], clip.top);
                EXPECT_EQ(op[text.at("clipRight")], clip.XEnd());
                EXPECT_EQ(op[text.at("clipBottom")], clip.YEnd());
                break;
            }
            default:
                expectFill(onBoard(item.rect), item.color);
                break;
        }
    }
    EXPECT_EQ(o, end);
    EXPECT_TRUE(sawText);
    EXPECT_TRUE(sawCircle);
    EXPECT_TRUE(sawMemo);
}

}  // namespace
