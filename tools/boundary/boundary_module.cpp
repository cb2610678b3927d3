/*
 * Builds the source text of a JavaScript module by appending pieces to one string: frozen objects
 * of names and numbers, integer constants, and classes that read records out of an array of words.
 * Enum values are found by counting up through the NameOf overloads, while word offsets come from
 * constexpr tables that are compared with the C++ enums during compilation. BoundaryModule joins
 * the sections and keeps no state between calls. Names are written into the script without quoting
 * or escaping, so each must be a valid JavaScript identifier.
 */
#include "boundary_module.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "board/picture.h"
#include "interaction/pointer_gate.h"
#include "ui/board_vocabulary.h"
#include "ui/touch_strip.h"
#include "ui/web/change_buffer.h"
#include "ui/web/draw_list.h"

namespace kadan::boundary {
namespace {

// The name is a view and owns nothing, so its text has to outlive the list, as string literals do.
struct Named {
    std::string_view name;
    int value = 0;
};

// The JavaScript names of each enum's values. A value added to an enum and missing here stops
// the build (-Wswitch); the numbers themselves are the enum's own.
const char* NameOf(PaintKind k) {
    // There is no default label on purpose: one would silence the warning that reports a missing
    // enumerator.
    switch (k) {
        case PaintKind::Fill:
            return "Fill";
        case PaintKind::Border:
            return "Border";
        case PaintKind::Line:
            return "Line";
        case PaintKind::Circle:
            return "Circle";
        case PaintKind::Text:
            return "Text";
        case PaintKind::Raster:
            return "Raster";
    }
    // Reached only by a number that has no enumerator. EveryValue takes this null as the end of
    // the enum, so returning a placeholder text here would keep its loop from stopping.
    return nullptr;
}
const char* NameOf(HAlign a) {
    switch (a) {
        case HAlign::Left:
            return "Left";
        case HAlign::Center:
            return "Center";
    }
    return nullptr;
}
const char* NameOf(VAlign a) {
    switch (a) {
        case VAlign::Top:
            return "Top";
        case VAlign::Center:
            return "Center";
    }
    return nullptr;
}
const char* NameOf(PointerShape s) {
    switch (s) {
        case PointerShape::Default:
            return "Default";
        case PointerShape::SizeWE:
            return "SizeWE";
        case PointerShape::SizeNS:
            return "SizeNS";
        case PointerShape::SizeNWSE:
            return "SizeNWSE";
        case PointerShape::SizeAll:
            return "SizeAll";
    }
    return nullptr;
}
const char* NameOf(PointerAction a) {
    switch (a) {
        case PointerAction::Down:
            return "Down";
        case PointerAction::Move:
            return "Move";
        case PointerAction::Up:
            return "Up";
        case PointerAction::Cancel:
            return "Cancel";
        case PointerAction::Leave:
            return "Leave";
    }
    return nullptr;
}
const char* NameOf(web::draw_words::Operation o) {
    switch (o) {
        case web::draw_words::Operation::Fill:
            return "Fill";
        case web::draw_words::Operation::Text:
            return "Text";
        case web::draw_words::Operation::Memo:
            return "Memo";
    }
    return nullptr;
}
const char* NameOf(PointerKind k) {
    switch (k) {
        case PointerKind::Mouse:
            return "Mouse";
        case PointerKind::Touch:
            return "Touch";
        case PointerKind::Pen:
            return "Pen";
    }
    return nullptr;
}
// Every value of a scoped enum numbered from 0 without gaps, as all of these are.
template <typename Enum>
std::vector<Named> EveryValue() {
    // Counts upwards until NameOf returns null, so an enum of two values is asked for 0, 1 and 2
    // and yields two entries. Values after a gap would be dropped without an error. Casting a
    // number past the last enumerator is well defined while it fits the enum's underlying type.
    // Each NameOf overload must stand above this template: an enum such as draw_words::Operation
    // lives in another namespace, so argument-dependent lookup would not find an overload declared
    // later in this one.
    std::vector<Named> out;
    for (int v = 0;; ++v) {
        const char* name = NameOf(static_cast<Enum>(v));
        if (!name) return out;
        out.push_back({name, v});
    }
}

// The strip's actions go by the names the rules give them, and are counted there.
std::vector<Named> EveryStripAction() {
    // Here the count ends the loop, not a null name, so kStripActionCount has to cover each action
    // that the page needs. The names are kept as views and become object keys as they stand.
    std::vector<Named> out;
    for (int v = 0; v < kStripActionCount; ++v)
        out.push_back({StripActionName(static_cast<StripAction>(v)), v});
    return out;
}

// Top = 0 and Center = 1 under the name VAlign come out as export const VAlign = Object.freeze({
// Top: 0, Center: 1 }); and an empty list still gives valid script, an empty frozen object.
void Frozen(std::string& out, std::string_view name, const std::vector<Named>& values) {
    out += "export const ";
    out += name;
    out += " = Object.freeze({";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += i == 0 ? " " : ", ";
        out += values[i].name;
        out += ": ";
        out += std::to_string(values[i].value);
    }
    out += " });\n";
}

// Writes the value in decimal, so the page gets a number and not a string: N with 3 becomes export
// const N = 3;
void Constant(std::string& out, std::string_view name, int value) {
    out += "export const ";
    out += name;
    out += " = ";
    out += std::to_string(value);
    out += ";\n";
}

// The offset counts words, not bytes, because the generated getter adds it to an array index.
struct Field {
    int offset = 0;  // from the record's first word
    std::string_view name;
};

// A list of records of `words` 32-bit words each, as the page reads one from the module's memory:
// the offsets by name, and a reader whose getters name the fields. The reader is moved along the
// list (`at` is the first word of the record it reads), so reading a picture makes no objects.
void WordLayout(std::string& out, std::string_view reader, std::string_view offsets, int words,
                const std::vector<Field>& fields) {
    // The same fields are written twice, as an object of offsets and as getters, so the two forms
    // cannot disagree.
    std::vector<Named> named;
    for (const Field& f : fields) named.push_back({f.name, f.offset});
    Frozen(out, offsets, named);
    out += "export class ";
    out += reader;
    // The reader keeps a reference to the array and copies nothing. Since words and at are
    // assigned in the constructor, no field may bear either name: a getter without a setter would
    // make that assignment throw.
    out += " {\n  constructor(words, at = 0) {\n    this.words = words;\n    this.at = at;\n  }\n";
    // WORDS is the distance between neighbouring records; adding it to at moves the reader to the
    // next one.
    out += "  static get WORDS() {\n    return " + std::to_string(words) + ";\n  }\n";
    for (const Field& f : fields) {
        out += "  get ";
        out += f.name;
        out += "() {\n    return this.words[this.at";
        // Offset 0 is left out of the index: the first field reads this.words[this.at], the one at
        // offset 2 reads this.words[this.at + 2].
        if (f.offset) out += " + " + std::to_string(f.offset);
        out += "];\n  }\n";
    }
    out += "}\n";
}

// Holds when the rows carry the offsets 0, 1, 2 and so on in order, none has an empty name, and
// their number equals words. Offsets 0, 1, 1 fail at the third row, where i is 2; a word added to
// the enum and its count but not to the table leaves i one short at the end. It cannot tell
// whether a name suits its word.
template <typename Fields>
constexpr bool NamesInPlace(const Fields& fields, int words) {
    int i = 0;
    for (const auto& [word, name] : fields)
        if (word != i++ || name.empty()) return false;
    return i == words;
}

// A list of canvas operations (ui/web/draw_list.h), each kind of word named in its order.
namespace dw = web::draw_words;
// Each row pairs a word's offset with the key the page uses for it. Rows must follow the order of
// the enum, or the assertions below stop the build.
constexpr std::pair<dw::DrawWord, std::string_view> kDrawFields[] = {
    {dw::kGeneration, "generation"},
    {dw::kColourCount, "colourCount"},
    {dw::kColoursAt, "coloursAt"},
    {dw::kRunCount, "runCount"},
    {dw::kRunsAt, "runsAt"},
    {dw::kOperationsAt, "operationsAt"},
    {dw::kOperationsEnd, "operationsEnd"},
    {dw::kRunText, "runText"},
};
// Names need to be unique only within one table, since each table becomes an object of its own; id
// appears here and among the runs.
constexpr std::pair<dw::ColourWord, std::string_view> kColourFields[] = {
    {dw::kColourId, "id"},
    {dw::kColourRgb, "rgb"},
};
constexpr std::pair<dw::RunWord, std::string_view> kRunFields[] = {
    {dw::kRunId, "id"},
    {dw::kRunPixelSize, "pixelSize"},
    {dw::kRunBold, "bold"},
    {dw::kRunTextStart, "textStart"},
    {dw::kRunTextLength, "textLength"},
};
// In the fill, text and memo tables operation is the first row and so word 0. A reader can
// therefore learn the kind before it knows the length, which differs: 6, 9 and 5 words.
constexpr std::pair<dw::FillWord, std::string_view> kFillFields[] = {
    {dw::kFillOperation, "operation"}, {dw::kFillColour, "colour"},
    {dw::kFillLeft, "left"},           {dw::kFillTop, "top"},
    {dw::kFillWidth, "width"},         {dw::kFillHeight, "height"},
};
constexpr std::pair<dw::TextWord, std::string_view> kTextFields[] = {
    {dw::kTextOperation, "operation"},   {dw::kTextRun, "run"},
    {dw::kTextColour, "colour"},         {dw::kTextX, "x"},
    {dw::kTextBaseline, "baseline"},     {dw::kTextClipLeft, "clipLeft"},
    {dw::kTextClipTop, "clipTop"},       {dw::kTextClipRight, "clipRight"},
    {dw::kTextClipBottom, "clipBottom"},
};
constexpr std::pair<dw::MemoWord, std::string_view> kMemoFields[] = {
    {dw::kMemoOperation, "operation"}, {dw::kMemoLeft, "left"},     {dw::kMemoTop, "top"},
    {dw::kMemoWidth, "width"},         {dw::kMemoHeight, "height"},
};
static_assert(NamesInPlace(kDrawFields, dw::kDrawWords),
              "every word of a list's head needs its name for the page");
static_assert(NamesInPlace(kColourFields, dw::kColourWords),
              "every word of a new colour needs its name for the page");
static_assert(NamesInPlace(kRunFields, dw::kRunWords),
              "every word of a new run needs its name for the page");
static_assert(NamesInPlace(kFillFields, dw::kFillWords),
              "every word of a fill needs its name for the page");
static_assert(NamesInPlace(kTextFields, dw::kTextWords),
              "every word of a text needs its name for the page");
static_assert(NamesInPlace(kMemoFields, dw::kMemoWords),
              "every word of the memo layer's part needs its name for the page");

// Offsets by name and the words of one, for words the page's drawing loop reads by index.
template <typename Fields>
void Offsets(std::string& out, std::string_view name, std::string_view size, int words,
             const Fields& fields) {
    // Writes no reader class, so the caller adds the offsets itself. For kColourFields this gives
    // ColourWord with id: 0 and rgb: 1, then COLOUR_WORDS = 2.
    std::vector<Named> named;
    for (const auto& [word, field] : fields) named.push_back({field, word});
    Frozen(out, name, named);
    Constant(out, size, words);
}

// The record of an input (ui/web/change_buffer.h), named in the order of its words.
namespace cw = web::change_words;
// These names become both keys of ChangeWord and getters of ChangeRecord. The position of a row is
// its offset: controlsAt is the eleventh, so its getter reads this.words[this.at + 10].
constexpr std::pair<cw::ChangeWord, std::string_view> kChangeFields[] = {
    {cw::kAreaCount, "areaCount"},
    {cw::kAreasAt, "areasAt"},
    {cw::kRasterLeft, "rasterLeft"},
    {cw::kRasterTop, "rasterTop"},
    {cw::kRasterWidth, "rasterWidth"},
    {cw::kRasterHeight, "rasterHeight"},
    {cw::kRasterPixels, "rasterPixels"},
    {cw::kRasterPixelWidth, "rasterPixelWidth"},
    {cw::kRasterPixelHeight, "rasterPixelHeight"},
    {cw::kControlCount, "controlCount"},
    {cw::kControlsAt, "controlsAt"},
    {cw::kPointerChanged, "pointerChanged"},
    {cw::kPointer, "pointer"},
    {cw::kReadoutsChanged, "readoutsChanged"},
    {cw::kWidthReadoutShown, "widthReadoutShown"},
    {cw::kWidthReadoutText, "widthReadoutText"},
    {cw::kWidthReadoutLength, "widthReadoutLength"},
    {cw::kAreaReadoutShown, "areaReadoutShown"},
    {cw::kAreaReadoutText, "areaReadoutText"},
    {cw::kAreaReadoutLength, "areaReadoutLength"},
    {cw::kPanelChanged, "panelChanged"},
    {cw::kPanelText, "panelText"},
    {cw::kPanelLength, "panelLength"},
    {cw::kLessonChanged, "lessonChanged"},
    {cw::kQuit, "quit"},
    {cw::kDrawAt, "drawAt"},
    {cw::kPool, "pool"},
    {cw::kStepped, "stepped"},
};
// Four words to a control, so the second record of a list starts 4 words after the first.
constexpr std::pair<cw::ControlWord, std::string_view> kControlFields[] = {
    {cw::kControlIndex, "index"},
    {cw::kControlPlaced, "placed"},
    {cw::kControlText, "text"},
    {cw::kControlLength, "length"},
};
static_assert(NamesInPlace(kChangeFields, cw::kHeaderWords),
              "every word of the record of an input needs its name for the page");
static_assert(NamesInPlace(kControlFields, cw::kControlWords),
              "every word of a changed control needs its name for the page");

}  // namespace

// No export refers to another, so the sections may be reordered freely. Export names must stay
// unique, because a module that declares one twice does not parse, and renaming one breaks
// whatever imports it.
std::string BoundaryModule() {
    std::string out =
        "// Generated at build time by tools/boundary from the C++ headers it includes. Do not "
        "edit.\n\n";

    out += "// The board's picture (board/picture.h).\n";
    Frozen(out, "PaintKind", EveryValue<PaintKind>());
    Frozen(out, "HAlign", EveryValue<HAlign>());
    Frozen(out, "VAlign", EveryValue<VAlign>());

    out += "\n// The canvas operations that draw it (ui/web/draw_list.h).\n";
    Frozen(out, "Operation", EveryValue<dw::Operation>());
    Offsets(out, "DrawWord", "DRAW_WORDS", dw::kDrawWords, kDrawFields);
    Offsets(out, "ColourWord", "COLOUR_WORDS", dw::kColourWords, kColourFields);
    Offsets(out, "RunWord", "RUN_WORDS", dw::kRunWords, kRunFields);
    Offsets(out, "FillWord", "FILL_WORDS", dw::kFillWords, kFillFields);
    Offsets(out, "TextWord", "TEXT_WORDS", dw::kTextWords, kTextFields);
    Offsets(out, "MemoWord", "MEMO_WORDS", dw::kMemoWords, kMemoFields);

    out += "\n// Pointer input (interaction/pointer_gate.h, ui/board_vocabulary.h).\n";
    Frozen(out, "PointerAction", EveryValue<PointerAction>());
    Frozen(out, "PointerKind", EveryValue<PointerKind>());
    // The button codes have no NameOf to walk and are listed by hand, so the compiler does not
    // report one that is left out here.
    Frozen(out, "Button",
           {{"Left", kLeftButton}, {"Right", kRightButton}, {"Middle", kMiddleButton}});
    Frozen(out, "PointerShape", EveryValue<PointerShape>());

    out += "\n// The touch strip (ui/touch_strip.h).\n";
    Frozen(out, "StripAction", EveryStripAction());

    out += "\n// The record of an input (ui/web/change_buffer.h).\n";
    // Only the length of an area is exported, without names for its words.
    Constant(out, "AREA_WORDS", web::kAreaWords);
    // Each table has its own pair type, while WordLayout takes a plain list of Field, so the rows
    // are copied over first. The copied names still view the constexpr table.
    std::vector<Field> change;
    for (const auto& [word, name] : kChangeFields) change.push_back({word, name});
    WordLayout(out, "ChangeRecord", "ChangeWord", cw::kHeaderWords, change);
    std::vector<Field> control;
    for (const auto& [word, name] : kControlFields) control.push_back({word, name});
    WordLayout(out, "ControlChange", "ControlWord", cw::kControlWords, control);

    // Further records the page reads as words from the module's memory go here, each through
    // WordLayout or Offsets from the enum of its words, as those above.
    return out;
}

}  // namespace kadan::boundary
