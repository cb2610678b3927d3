#include "board/panel_layout.h"

#include <functional>
#include <string_view>

namespace kadan {
namespace {

// The equation and the steps as large as the board's labels, so they read from the back of the
// room; the messages a little smaller.
constexpr int kLinePx = 24;
constexpr int kStepsPx = 24;
constexpr int kControlPx = 19;
constexpr int kMessagePx = 19;
constexpr double kLineSpacing = 1.25;
// Lines are wrapped a little short of the room they have: at other scales the fonts round to
// whole pixels and may come out a few per cent wider than the scale.
constexpr double kWrapRoom = 0.94;
// IPA's √ ends at its advance, but a digit after it starts a little in: the radicand is drawn a
// little to the left, against the sign, under a bar as thick as the sign's own.
constexpr double kRadicalTuckEm = 0.06;
constexpr double kBarEm = 0.025;

constexpr int kLeastHeight = 148;
constexpr int kInset = 6;  // above and below the parts
constexpr int kRowGap = 8;
constexpr int kControlHeight = 34;
const Place kTitle{12, 6, 36, 34};
constexpr int kLineLeft = 52;
constexpr int kLineWidth = 450;
constexpr int kLeft = 12;
constexpr int kLeftWidth = 490;
constexpr int kStepsLeft = 512;
constexpr int kPromptWidth = 52, kFieldLeft = 64, kFieldWidth = 150;
constexpr int kApplyLeft = 226, kApplyWidth = 180, kApplyEvenWidth = 270;

const std::string_view kRoot = "√";

std::size_t NextCodePoint(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

int Scaled(int px, double em) {
    return RoundHalfUp(px * em);
}

// The runs of a line: each radicand ("51" of "√51", "18² − 4·1·30" of "√(18² − 4·1·30)") apart,
// without the parentheses whose place the bar takes.
PanelLine Runs(const std::string& text, int px, const TextMeasurer& m) {
    PanelLine line;
    line.text = text;
    int x = 0;
    auto add = [&](std::string_view t, bool overline) {
        if (t.empty()) return;
        const int w = m.Measure(t, kFontFace, px, false).width;
        if (overline) x -= Scaled(px, kRadicalTuckEm);
        line.runs.push_back({std::string(t), x, w, overline});
        x += w;
    };
    const std::string_view s = text;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t at = s.find(kRoot, i);
        if (at == std::string_view::npos) {
            add(s.substr(i), false);
            break;
        }
        std::size_t from = at + kRoot.size();
        add(s.substr(i, from - i), false);
        std::size_t end = from;
        if (from < s.size() && s[from] == '(') {
            int depth = 0;
            while (end < s.size()) {
                if (s[end] == '(') ++depth;
                if (s[end] == ')' && --depth == 0) break;
                ++end;
            }
            ++from;
            add(s.substr(from, end - from), true);
            i = end < s.size() ? end + 1 : end;
        } else {
            while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
            add(s.substr(from, end - from), true);
            i = end;
        }
    }
    line.width = x;
    return line;
}

using Fits = std::function<bool(const std::string&, bool first)>;

// Units joined by `glue` into as few lines as fit; a unit too wide alone makes a line of its own.
// `first` tells whether the next line is the text's first.
std::vector<std::string> Greedy(const std::vector<std::string>& units, std::string_view glue,
                                const Fits& fits, bool& first) {
    std::vector<std::string> lines;
    std::string current;
    for (const std::string& unit : units) {
        if (current.empty()) {
            current = unit;
            continue;
        }
        std::string longer = current;
        longer += glue;
        longer += unit;
        if (fits(longer, first)) {
            current = std::move(longer);
            continue;
        }
        lines.push_back(std::move(current));
        first = false;
        current = unit;
    }
    if (!current.empty()) {
        lines.push_back(std::move(current));
        first = false;
    }
    return lines;
}

// A step's breaks: the blank before "=" or "≒", and the blank after ",". With `anyBlank`, every
// blank outside parentheses, so that a radicand stays whole.
std::vector<std::string> StepUnits(const std::string& s, bool anyBlank) {
    std::vector<std::string> units;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '{') ++depth;
        if (c == ')' || c == '}') --depth;
        if (c != ' ') continue;
        const std::string_view rest = std::string_view(s).substr(i + 1);
        const bool atBreak = rest.starts_with("= ") || rest.starts_with("≒ ") ||
                             (i > 0 && s[i - 1] == ',') || (anyBlank && depth == 0);
        if (!atBreak) continue;
        units.push_back(s.substr(start, i - start));
        start = i + 1;
    }
    units.push_back(s.substr(start));
    return units;
}

bool IsWordByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.';
}

// A message's breaks: between any two characters, except inside a number or a word, and never
// before a closing mark.
std::vector<std::string> MessageUnits(std::string_view s) {
    static constexpr std::string_view kClosing[] = {"、", "。", "）", "」", "：", "，"};
    std::vector<std::string> units;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t end = NextCodePoint(s, i);
        if (IsWordByte(s[i]))
            while (end < s.size() && IsWordByte(s[end])) ++end;
        const std::string_view unit = s.substr(i, end - i);
        bool closing = false;
        for (std::string_view c : kClosing) closing = closing || unit == c;
        if (closing && !units.empty())
            units.back() += unit;
        else
            units.emplace_back(unit);
        i = end;
    }
    return units;
}

std::vector<std::string> CodePoints(std::string_view s) {
    std::vector<std::string> units;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t end = NextCodePoint(s, i);
        units.emplace_back(s.substr(i, end - i));
        i = end;
    }
    return units;
}

PanelText Block(const std::vector<std::string>& texts, Wrap how, Place place, int px,
                const TextMeasurer& m) {
    PanelText block;
    block.fontPx = px;
    block.lineHeight = Scaled(px, kLineSpacing);
    const int fontHeight = m.Measure(kRoot, kFontFace, px, false).height;
    block.barTop = (block.lineHeight - fontHeight) / 2;
    block.barThickness = std::max(1, Scaled(px, kBarEm));
    for (const std::string& text : texts)
        for (PanelLine& line : WrapText(text, how, place.width, px, m))
            block.lines.push_back(std::move(line));
    place.height = static_cast<int>(block.lines.size()) * block.lineHeight;
    block.place = place;
    return block;
}

}  // namespace

std::vector<PanelLine> WrapText(const std::string& text, Wrap how, int width, int fontPx,
                                const TextMeasurer& m) {
    const int room = static_cast<int>(width * kWrapRoom);
    // A step's later lines stand in by one character, so the break reads as a continuation.
    const int indent = how == Wrap::Step ? fontPx : 0;
    const Fits fits = [&](const std::string& s, bool first) {
        return Runs(s, fontPx, m).width <= room - (first ? 0 : indent);
    };
    bool first = true;
    std::vector<std::string> lines;
    const std::vector<std::string> coarse =
        how == Wrap::Step ? StepUnits(text, false) : MessageUnits(text);
    const std::string_view glue = how == Wrap::Step ? " " : "";
    bool firstCoarse = true;
    for (const std::string& line : Greedy(coarse, glue, fits, firstCoarse)) {
        const bool lineFirst = first;
        if (fits(line, lineFirst)) {
            lines.push_back(line);
            first = false;
            continue;
        }
        // Too wide even alone: finer breaks, blanks first, then characters.
        bool finerFirst = lineFirst;
        std::vector<std::string> finer = how == Wrap::Step
                                             ? Greedy(StepUnits(line, true), " ", fits, finerFirst)
                                             : std::vector<std::string>{line};
        for (const std::string& part : finer) {
            bool partFirst = first;
            if (fits(part, partFirst)) {
                lines.push_back(part);
                first = false;
                continue;
            }
            for (std::string& piece : Greedy(CodePoints(part), "", fits, partFirst))
                lines.push_back(std::move(piece));
            first = false;
        }
        first = false;
    }
    // A line neither starts nor ends with the blank it broke at.
    for (std::string& line : lines) {
        while (line.size() > 1 && line.front() == ' ') line.erase(0, 1);
        while (line.size() > 1 && line.back() == ' ') line.pop_back();
    }
    std::vector<PanelLine> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PanelLine line = Runs(lines[i], fontPx, m);
        if (i > 0 && indent > 0) {
            for (PanelRun& r : line.runs) r.x += indent;
            line.width += indent;
        }
        out.push_back(std::move(line));
    }
    return out;
}

PanelLayout LayOutEquationPanel(const Form1& f, const TextMeasurer& m) {
    const EquationPanel& panel = f.equation;
    PanelLayout out;
    const int width = f.clientWidth - 2 * kPanelMargin;
    out.title = {kTitle, kLinePx, true, true};

    out.line = Block({panel.line}, Wrap::Step, {kLineLeft, kInset, kLineWidth, 0}, kLinePx, m);
    const int row =
        std::max(kTitle.top + kTitle.height, out.line.place.top + out.line.place.height) + kRowGap +
        2;
    out.prompt = {{kLeft, row + 2, kPromptWidth, kControlHeight - 2}, kControlPx, false, true};
    out.field = {{kFieldLeft, row, kFieldWidth, kControlHeight}, kControlPx, false, true};
    out.apply = {{kApplyLeft, row, kApplyWidth, kControlHeight}, kControlPx, false, true};

    const int messageTop = row + kControlHeight + kRowGap;
    out.message = Block(panel.message.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{panel.message},
                        Wrap::Message, {kLeft, messageTop, kLeftWidth, 0}, kMessagePx, m);
    int left = out.message.place.top + out.message.place.height;
    out.applyEven = {{kLeft, left + kInset, kApplyEvenWidth, kControlHeight},
                     kControlPx,
                     false,
                     panel.evenOffered};
    if (panel.evenOffered) left = out.applyEven.place.top + kControlHeight;

    out.steps = Block(panel.steps, Wrap::Step,
                      {kStepsLeft, kInset, width - kStepsLeft - kPanelMargin, 0}, kStepsPx, m);
    const int right = out.steps.place.top + out.steps.place.height;
    const int height = std::max({kLeastHeight, left + kInset, right + kInset});
    out.place = {kPanelMargin, f.clientHeight, width, height};
    return out;
}

}  // namespace kadan
