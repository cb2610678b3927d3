/*
 * Lays out one sheet as a list of paint items: background, title and date, the board's picture,
 * the equation panel's wrapped lines beside it, and a footer. ComputeHandout sets the positions
 * from measured text sizes and hands each piece to Sheet, which appends it to the page, so the
 * order of calls is the order of the items. The footer is measured before the panel is set,
 * because the room above it decides the panel's text size. The panel's lines also decide where the
 * board stands.
 */
#include "handout/handout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "interaction/equation_panel.h"

namespace kadan {
namespace {

constexpr Rgb kSheetColor{255, 255, 255};
constexpr Rgb kTextColor{0, 0, 0};

constexpr int kContentRight = kSheetWidth - kSheetMargin;
constexpr int kContentWidth = kContentRight - kSheetMargin;

// Ten pixels make a millimetre, here and in the sizes and gaps below.
constexpr int kTitlePx = 80;  // 8 mm
constexpr int kDatePx = 45;
constexpr int kFooterPx = 40;
constexpr int kHeadingPx = 55;
// The panel's lines start at this size and shrink in steps until they all fit above the footer.
constexpr int kStepPx = 50;
constexpr int kSmallestStepPx = 30;
// Sizes tried are 50, 45, 40, 35 and 30. The range from largest to smallest must stay a multiple
// of this step, or the last step would go below the smallest size.
constexpr int kStepPxStep = 5;
constexpr int kLineGap = 12;

constexpr int kBoardTop = 330;
constexpr int kColumnGap = 80;
constexpr int kHeadingGap = 30;
constexpr int kFooterGap = 40;

// The panel's text for the sheet: its equation, then its steps; nothing while it has shown none.
std::vector<std::string> PanelLines(const Form1& f) {
    EquationText panel = EquationPanelText(f);
    // The steps alone decide: an equation without steps gives no lines, and ComputeHandout then
    // centres the board.
    if (panel.steps.empty()) return {};
    std::vector<std::string> lines;
    lines.reserve(panel.steps.size() + 1);
    if (!panel.equation.empty()) lines.push_back(std::move(panel.equation));
    for (std::string& step : panel.steps) lines.push_back(std::move(step));
    return lines;
}

// The length in bytes of the UTF-8 code point that starts at `at`, found by counting the
// continuation bytes (10xxxxxx) after it. It is at least 1, so a caller stepping by it makes
// progress.
std::size_t CodePointLength(const std::string& s, std::size_t at) {
    std::size_t n = 1;
    while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Appends items to the handout's page and numbers them in `object_`, the highest number used so
// far. It keeps references only, so the handout and the measurer must outlive it.
class Sheet {
  public:
    Sheet(Handout& h, const TextMeasurer& measurer) : h_(h), measurer_(measurer) {}

    TextSize Measure(const std::string& text, int px, bool bold) const {
        return measurer_.Measure(text, kFontFace, px, bold);
    }

    // A line of text with its top left at (left, top), clipped to the column from `left` that is
    // `width` wide. Returns its height.
    int Text(const std::string& text, int left, int top, int width, int px, bool bold) {
        const TextSize size = Measure(text, px, bold);
        PaintItem item;
        item.kind = PaintKind::Text;
        item.object = ++object_;
        item.rect = {left, top, std::max(1, size.width), std::max(1, size.height)};
        item.color = kTextColor;
        item.text.text = text;
        item.text.face = kFontFace;
        item.text.pixelSize = px;
        item.text.bold = bold;
        item.text.x = left;
        item.text.baseline = RoundHalfUp(top + size.ascent);
        // The clip takes the column's width, not the text's, so a line that is wider than its
        // column is cut at the column's edge.
        item.text.clip = {left, top, width, item.rect.height};
        h_.page.items.push_back(std::move(item));
        return size.height;
    }

    void Fill(const PxRect& r, Rgb color) {
        PaintItem item;
        item.kind = PaintKind::Fill;
        item.object = ++object_;
        item.rect = r;
        item.color = color;
        h_.page.items.push_back(std::move(item));
    }

    // The board's picture moved to `at`; its raster item stays only when there is ink to show.
    void Board(const Picture& board, const PxRect& at, bool ink) {
        // boardFirst and boardEnd enclose the board's items as a half-open range of indexes into
        // the page's items.
        h_.boardFirst = h_.page.items.size();
        const int base = object_;
        for (const PaintItem& source : board.items) {
            if (source.kind == PaintKind::Raster && !ink) continue;
            PaintItem item = source;
            // Shifting by a common base keeps the board's items apart from the earlier ones while
            // items that share a number still share it. After background, title and date the base
            // is 3, so object 0 becomes 4.
            item.object = base + source.object + 1;
            object_ = std::max(object_, item.object);
            item.rect.left += at.left;
            item.rect.top += at.top;
            // A text item carries its own position and clip besides its rectangle; all of them
            // must move together or the text would be drawn or cut at the old place.
            if (item.kind == PaintKind::Text) {
                item.text.x += at.left;
                item.text.baseline += at.top;
                item.text.clip.left += at.left;
                item.text.clip.top += at.top;
            }
            h_.page.items.push_back(std::move(item));
        }
        h_.boardEnd = h_.page.items.size();
    }

  private:
    Handout& h_;
    const TextMeasurer& measurer_;
    int object_ = 0;
};

// The panel's lines wrapped at `px` for a column `width` wide, and the height they take.
struct SetLines {
    std::vector<std::string> lines;
    int height = 0;
};
SetLines Wrapped(const std::vector<std::string>& text, int width, int px,
                 const TextMeasurer& measurer) {
    SetLines set;
    for (const std::string& t : text)
        for (std::string& line : WrapText(t, width, px, false, measurer)) {
            // The gap stands between lines only: three lines of height 60 take 3·60 + 2·12 = 204.
            if (!set.lines.empty()) set.height += kLineGap;
            set.height += measurer.Measure(line, kFontFace, px, false).height;
            set.lines.push_back(std::move(line));
        }
    return set;
}

}  // namespace

std::string DateText(const HandoutDate& date) {
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" +
           std::to_string(date.day) + "日";
}

// Looks for one pixel whose colour differs from the board's background. A board without a raster,
// or one whose area can't be viewed, counts as having no ink.
bool BoardHasInk(const Board& board) {
    if (!board.raster) return false;
    RasterView view;
    if (!board.raster->ViewArea({0, 0, board.place.width, board.place.height}, view)) return false;
    const std::uint32_t background = PixelOf(board.backColor);
    for (int y = 0; y < view.height; ++y) {
        const std::uint32_t* row = view.first + y * view.stride;
        // The layer keeps its pixels opaque; only the colour tells a stroke from the board.
        if (std::any_of(row, row + view.width,
                        [background](std::uint32_t p) { return (p | kOpaqueAlpha) != background; }))
            return true;
    }
    return false;
}

// Fills each line with as many blank-separated words as fit. Blanks inside a line are kept, since
// two in a row yield an empty word that is joined like the others; those at a break are dropped.
std::vector<std::string> WrapText(const std::string& text, int width, int pixelSize, bool bold,
                                  const TextMeasurer& measurer) {
    const auto fits = [&](const std::string& s) {
        return measurer.Measure(s, kFontFace, pixelSize, bold).width <= width;
    };
    std::vector<std::string> lines;
    std::string line;
    bool lineStarted = false;
    // Blanks right after a break belong to neither line.
    bool atBreak = false;
    std::size_t at = 0;
    // The test includes text.size(), so an empty text still yields one empty word and with it one
    // empty line.
    while (at <= text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;

        if (lineStarted) {
            std::string joined = line + " " + word;
            if (fits(joined)) {
                line = std::move(joined);
                continue;
            }
            lines.push_back(std::move(line));
            // The string was moved from, so it is cleared to give it a known value again.
            line.clear();
            lineStarted = false;
            atBreak = true;
        }
        if (word.empty() && atBreak) continue;
        atBreak = false;
        // A word too wide for a line of its own is broken between code points.
        while (!fits(word)) {
            // The first code point is taken without measuring. Even a column narrower than one
            // character therefore gets one per line, and the loop ends.
            std::size_t cut = CodePointLength(word, 0);
            while (cut < word.size()) {
                const std::size_t next = cut + CodePointLength(word, cut);
                if (!fits(word.substr(0, next))) break;
                cut = next;
            }
            // Reached when a single code point is left that is itself too wide; it becomes the
            // line as it is.
            if (cut >= word.size()) break;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        // The rest of a broken word starts the new line, so the next word can still join it.
        line = std::move(word);
        lineStarted = true;
    }
    if (lineStarted && (!line.empty() || lines.empty())) lines.push_back(std::move(line));
    return lines;
}

Handout ComputeHandout(const Form1& f, const HandoutDate& date, const std::string& version,
                       const TextMeasurer& measurer) {
    Handout h;
    h.page.scale = kBoardScale;
    h.page.board = {0, 0, kSheetWidth, kSheetHeight};
    Sheet sheet(h, measurer);
    sheet.Fill(h.page.board, kSheetColor);

    const int titleHeight =
        sheet.Text(kHandoutTitle, kSheetMargin, kSheetMargin, kContentWidth, kTitlePx, true);
    const std::string day = DateText(date);
    const TextSize daySize = sheet.Measure(day, kDatePx, false);
    // The date is set flush right, but a very wide one starts at the left margin and is clipped at
    // the right one.
    const int dayLeft = std::max(kSheetMargin, kContentRight - daySize.width);
    // The date stands on the title's line, its bottom on the title's bottom.
    sheet.Text(day, dayLeft, kSheetMargin + titleHeight - daySize.height, kContentRight - dayLeft,
               kDatePx, false);

    const std::string footer = "Kadan " + version;
    const int footerTop =
        kSheetHeight - kSheetMargin - sheet.Measure(footer, kFooterPx, false).height;

    const std::vector<std::string> panel = PanelLines(f);
    const Picture board = ComputePicture(f, kBoardScale, measurer);
    const int boardWidth = board.board.width;
    // With no panel lines the board is centred on the sheet; otherwise it moves to the left margin
    // to leave a column for them.
    const int boardLeft = panel.empty() ? (kSheetWidth - boardWidth) / 2 : kSheetMargin;
    h.board = {boardLeft, kBoardTop, boardWidth, board.board.height};
    h.ink = BoardHasInk(f.kokuban);
    sheet.Board(board, h.board, h.ink);

    if (!panel.empty()) {
        const int left = boardLeft + boardWidth + kColumnGap;
        const int width = kContentRight - left;
        int top = kBoardTop;
        top += sheet.Text(kEquationPanelName, left, top, width, kHeadingPx, true) + kHeadingGap;
        // What remains between the heading and the gap above the footer.
        const int room = footerTop - kFooterGap - top;
        int px = kStepPx;
        SetLines set = Wrapped(panel, width, px, measurer);
        // Each size needs a fresh wrap, because smaller text puts more on a line and so changes
        // both the breaks and the height. The loop stops at the first size that fits, or at the
        // smallest.
        while (set.height > room && px > kSmallestStepPx) {
            px -= kStepPxStep;
            set = Wrapped(panel, width, px, measurer);
        }
        for (const std::string& line : set.lines)
            top += sheet.Text(line, left, top, width, px, false) + kLineGap;
        // The lines are moved out only after the loop above has drawn them.
        h.stepLines = std::move(set.lines);
    }

    sheet.Text(footer, kSheetMargin, footerTop, kContentWidth, kFooterPx, false);
    return h;
}

}  // namespace kadan
