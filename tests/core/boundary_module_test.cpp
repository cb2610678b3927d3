// The page's boundary.js as tools/boundary prints it: the numbers the page reads by name are the
// rules' own, and a picture flattened for the page reads back through the module's offsets as the
// items the rules computed. Expected values come from the documented vocabulary (the pointer gate's
// actions and buttons, the item layout), not from the generator.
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
#include "ui/web/picture_buffer.h"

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

// The getters of the class `reader`: each field's offset from the record's first word.
Table Getters(const std::string& module, const std::string& reader) {
    const std::size_t from = module.find("export class " + reader + " {");
    if (from == std::string::npos) return {};
    const std::string body = module.substr(from, module.find("\n}\n", from) - from);
    Table out;
    const std::regex getter(R"(get (\w+)\(\) \{\s*return this\.words\[this\.at(?: \+ (\d+))?\];)");
    for (std::sregex_iterator g(body.begin(), body.end(), getter), end; g != end; ++g)
        out[(*g)[1]] = (*g)[2].matched ? std::stoi((*g)[2]) : 0;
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
    };
    for (const Row& r : rows)
        EXPECT_EQ(Value(r.table, r.name), r.value) << r.table << "." << r.name;
    EXPECT_EQ(tables.at("PaintKind").size(), 6u);
    EXPECT_EQ(tables.at("StripAction").size(), 7u);
}

TEST_F(BoundaryModuleTest, ItemReaderNamesEveryWordOnceInItsPlace) {
    // kind, rect (4), colour, stroke, text start and length, pixel size, bold, two alignments,
    // clip (4): 17 words.
    EXPECT_EQ(Constant(module, "LIST_HEADER_WORDS"), 1);
    EXPECT_EQ(Constant(module, "AREA_WORDS"), 4);
    EXPECT_NE(module.find("static get WORDS() {\n    return 17;\n  }"), std::string::npos);
    const Table expected = {
        {"kind", 0},        {"left", 1},      {"top", 2},      {"width", 3},
        {"height", 4},      {"color", 5},     {"stroke", 6},   {"textStart", 7},
        {"textLength", 8},  {"pixelSize", 9}, {"bold", 10},    {"textX", 11},
        {"baseline", 12},   {"clipLeft", 13}, {"clipTop", 14}, {"clipWidth", 15},
        {"clipHeight", 16},
    };
    EXPECT_EQ(Getters(module, "PictureItem"), expected);
    EXPECT_EQ(tables.at("ItemWord"), expected);
}

class FixedMeasurer final : public kadan::TextMeasurer {
  public:
    kadan::TextSize Measure(std::string_view text, std::string_view, int pixelSize,
                            bool) const override {
        return {static_cast<int>(text.size()) * pixelSize / 2, pixelSize + 2};
    }
};

// What the page reads, by the module's names alone, is the picture the rules computed: the item
// list and the text pool as the bindings hand them over.
TEST_F(BoundaryModuleTest, FlattenedPictureReadsBackByTheModulesNames) {
    kadan::Form1 f;
    figures::StartUp(f);
    // Memo mode with the eraser: its marker, a circle, among the items.
    kadan::ClickControl(f, f.Command5[0]);
    kadan::ClickControl(f, f.Option1[3]);
    const FixedMeasurer measurer;
    const kadan::Picture picture = kadan::ComputePicture(f, 1.5, measurer);
    kadan::web::PictureBuffer buffer;
    buffer.Flatten(picture);

    const Table at = Getters(module, "PictureItem");
    const int header = Constant(module, "LIST_HEADER_WORDS");
    const int words = static_cast<int>(at.size());
    const int32_t* w = buffer.items();
    bool sawText = false;
    bool sawCircle = false;
    // The buffer's items in order; the circle stands there as one Line item per run of its rows.
    int next = 0;
    auto nextItem = [&] { return w + header + (next++) * words; };
    for (std::size_t i = 0; i < picture.items.size(); ++i) {
        const kadan::PaintItem& item = picture.items[i];
        SCOPED_TRACE("item " + std::to_string(i));
        if (item.kind == kadan::PaintKind::Circle) {
            sawCircle = true;
            std::vector<kadan::PixelSpan> spans;
            kadan::CircleSpans(item.rect, item.stroke, spans);
            ASSERT_FALSE(spans.empty());
            for (const kadan::PixelSpan& span : spans) {
                const int32_t* o = nextItem();
                EXPECT_EQ(o[at.at("kind")], Value("PaintKind", "Line"));
                EXPECT_EQ(o[at.at("left")], span.x0);
                EXPECT_EQ(o[at.at("top")], span.row);
                EXPECT_EQ(o[at.at("width")], span.x1 - span.x0);
                EXPECT_EQ(o[at.at("height")], 1);
            }
            continue;
        }
        const int32_t* o = nextItem();
        auto word = [&](const char* name) { return o[at.at(name)]; };
        EXPECT_EQ(word("kind"), static_cast<int>(item.kind));
        EXPECT_EQ(word("left"), item.rect.left);
        EXPECT_EQ(word("top"), item.rect.top);
        EXPECT_EQ(word("width"), item.rect.width);
        EXPECT_EQ(word("height"), item.rect.height);
        EXPECT_EQ(word("color"), item.color.r << 16 | item.color.g << 8 | item.color.b);
        EXPECT_EQ(word("stroke"), item.stroke);
        if (item.kind != kadan::PaintKind::Text) continue;
        sawText = true;
        EXPECT_EQ(std::string(buffer.text() + word("textStart"), word("textLength")),
                  item.text.text);
        EXPECT_EQ(word("pixelSize"), item.text.pixelSize);
        EXPECT_EQ(word("bold"), item.text.bold ? 1 : 0);
        // The line's start in 64ths of a pixel, and its baseline row.
        EXPECT_EQ(word("textX"), static_cast<int>(std::lround(item.text.x * 64)));
        EXPECT_EQ(word("baseline"), item.text.baseline);
        EXPECT_EQ(word("clipLeft"), item.text.clip.left);
        EXPECT_EQ(word("clipTop"), item.text.clip.top);
        EXPECT_EQ(word("clipWidth"), item.text.clip.width);
        EXPECT_EQ(word("clipHeight"), item.text.clip.height);
    }
    EXPECT_EQ(w[0], next);
    EXPECT_TRUE(sawText);
    EXPECT_TRUE(sawCircle);
}

}  // namespace
