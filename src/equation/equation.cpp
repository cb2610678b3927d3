#include "equation/equation.h"

#include <cstdlib>

#include "ui/board_vocabulary.h"

namespace kadan {
namespace {

constexpr std::int64_t kPixelsPerMetreWhole = static_cast<std::int64_t>(kPixelsPerMetre);
// The bed, in metres: the area equation is (kWidth − nv·x)(kDepth − nh·x) = S.
constexpr std::int64_t kWidth = static_cast<std::int64_t>(kBedWidthMetres);
constexpr std::int64_t kDepth = static_cast<std::int64_t>(kBedDepthMetres);
// S keeps two decimal places, so the equation times 100 has integer coefficients.
constexpr std::int64_t kHundred = 100;
constexpr int kMaxDigits = 6;
constexpr int kMaxDecimals = 2;

constexpr const char* kEmptyField = "面積 S を入力してください";
constexpr const char* kNotANumber = "S には数を入力してください（例：48、63.5）";
constexpr const char* kTooManyDigits = "S の数字は6桁までにしてください";
constexpr const char* kTooManyDecimals = "S の小数は第2位までにしてください";
constexpr const char* kOutOfRange = "S は 0 より大きく 80 より小さい数にしてください";
constexpr const char* kNoRealRoot = "判別式が負なので、実数の解はありません";
constexpr const char* kUnfit = " は問題に適さない";

// "2x", "x", "−x": a coefficient in front of a variable, 1 left out.
std::string Coefficient(std::int64_t c, const char* variable) {
    if (c == 1) return variable;
    if (c == -1) return std::string("−") + variable;
    return IntegerText(c) + variable;
}

// "x² − 18x + 32", "2x² − 26x + 80": the terms with their signs between them.
std::string PolynomialText(std::int64_t a, std::int64_t b, std::int64_t c) {
    const struct {
        std::int64_t value;
        const char* variable;
    } terms[] = {{a, "x²"}, {b, "x"}, {c, ""}};
    std::string out;
    for (const auto& t : terms) {
        if (t.value == 0) continue;
        const std::int64_t magnitude = std::llabs(t.value);
        const std::string body =
            *t.variable ? Coefficient(magnitude, t.variable) : std::to_string(magnitude);
        if (out.empty())
            out = (t.value < 0 ? "−" : "") + body;
        else
            out += (t.value < 0 ? " − " : " + ") + body;
    }
    return out.empty() ? "0" : out;
}

// An area in hundredths as the teacher writes it: "48", "63.5", "63.25".
std::string AreaText(std::int64_t hundredths) {
    std::string out = IntegerText(hundredths / kHundred);
    if (hundredths < 0 && hundredths > -kHundred) out = "−0";
    std::int64_t fraction = std::llabs(hundredths % kHundred);
    if (fraction == 0) return out;
    std::string digits = std::to_string(fraction + kHundred).substr(1);
    if (digits.back() == '0') digits.pop_back();
    return out + "." + digits;
}

// The factor of a rational root p/q: "(x − 2)", "(2x − 1)", "x" for the root 0.
std::string Factor(const ExactRoot& r) {
    const std::string variable = Coefficient(r.q, "x");
    if (r.p == 0) return variable;
    return "(" + variable + (r.p > 0 ? " − " : " + ") + std::to_string(std::llabs(r.p)) + ")";
}

// A root with its decimal: "2", "1/2 = 0.5", "1/3 ≒ 0.333", "9 − √51 ≒ 1.86".
std::string RootWithDecimal(const ExactRoot& r) {
    const std::string exact = ExactText(r);
    if (r.IsRational() && r.q == 1) return exact;
    bool isExact = false;
    const std::string decimal = ThreeSignificant(r, &isExact);
    return exact + (isExact ? " = " : " ≒ ") + decimal;
}

// "9 ± √51", "(27 ± √561)/6": the two roots in one, as the formula gives them.
std::string PlusMinusText(std::int64_t p, std::int64_t m, std::int64_t n, std::int64_t q) {
    const std::string surd = (m == 1 ? std::string() : std::to_string(m)) + "√" + std::to_string(n);
    const std::string numerator = p == 0 ? "±" + surd : IntegerText(p) + " ± " + surd;
    if (q == 1) return numerator;
    if (p == 0) return numerator + "/" + std::to_string(q);
    return "(" + numerator + ")/" + std::to_string(q);
}

// "(−20)" for a negative factor inside a product, so the minus is not read as a subtraction.
std::string FactorText(std::int64_t v) {
    return v < 0 ? "(" + IntegerText(v) + ")" : std::to_string(v);
}

// x = {B ± √(B² − k·a·c)}/d = (B ± √D)/d = the roots in lowest terms, with each member shown only
// when it differs from the one before. The full formula has B = −b, k = 4, d = 2a; the half
// formula, for an even b = 2b′, has B = −b′, k = 1, d = a.
std::string FormulaStep(std::int64_t b, std::int64_t a, std::int64_t c, std::int64_t k,
                        std::int64_t d, const ExactRoot& upper) {
    const std::int64_t big = -b;
    const std::int64_t radicand = b * b - k * a * c;
    const std::string products =
        (k == 1 ? "" : std::to_string(k) + "·") + std::to_string(a) + "·" + FactorText(c);
    const std::string numerator =
        IntegerText(big) + " ± √(" + std::to_string(std::llabs(b)) + "² − " + products + ")";
    std::vector<std::string> members;
    members.push_back(d == 1 ? numerator : "{" + numerator + "}/" + std::to_string(d));
    members.push_back(PlusMinusText(big, 1, radicand, d));
    members.push_back(PlusMinusText(upper.p, upper.m, upper.n, upper.q));
    std::string out = "x = " + members[0];
    for (std::size_t i = 1; i < members.size(); ++i)
        if (members[i] != members[i - 1]) out += " = " + members[i];
    return out;
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

bool Fits(const ExactRoot& x, int nv, int nh) {
    return CompareWith(x, 0, 1) > 0 && CompareWith(x, kWidth, nv) < 0 &&
           CompareWith(x, kDepth, nh) < 0;
}

// "0 < x < 8": the nearer of the two bounds 10/nv and 8/nh.
std::string Condition(int nv, int nh) {
    const ExactRoot bound = kWidth * nh <= kDepth * nv ? ExactRoot::Rational(kWidth, nv)
                                                       : ExactRoot::Rational(kDepth, nh);
    return "0 < x < " + ExactText(bound);
}

// "0 < x < 8 なので x = 2".
std::string FitLine(const ExactRoot& x, int nv, int nh) {
    std::string value = ExactText(x);
    if (!x.IsRational()) value += " ≒ " + ThreeSignificant(x);
    return Condition(nv, nh) + " なので x = " + value;
}

// "答 2 m", "答 約 1.86 m": the width in metres, as the answer to the word problem is written.
std::string AnswerLine(const ExactRoot& x) {
    bool exact = false;
    const std::string metres = ThreeSignificant(x, &exact);
    return std::string("答 ") + (exact ? "" : "約 ") + metres + " m";
}

// Maps the full-width forms a Japanese input method types to plain ASCII, so "４８．５" reads as
// "48.5"; everything else is kept as it is.
std::string PlainForms(std::string_view text) {
    static const struct {
        std::string_view from;
        char to;
    } kForms[] = {{"．", '.'}, {"－", '-'}, {"−", '-'}, {"＋", '+'}, {"　", ' '}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        // Full-width digits are U+FF10..U+FF19: EF BC 90..99.
        if (rest.size() >= 3 && rest[0] == '\xEF' && rest[1] == '\xBC' &&
            static_cast<unsigned char>(rest[2]) >= 0x90 &&
            static_cast<unsigned char>(rest[2]) <= 0x99) {
            out += static_cast<char>('0' + (static_cast<unsigned char>(rest[2]) - 0x90));
            i += 3;
            continue;
        }
        bool mapped = false;
        for (const auto& f : kForms)
            if (rest.substr(0, f.from.size()) == f.from) {
                out += f.to;
                i += f.from.size();
                mapped = true;
                break;
            }
        if (!mapped) out += text[i++];
    }
    return out;
}

}  // namespace

void WriteFigureEquation(std::string& out, int nv, int nh, std::string_view area) {
    // The readout writes plain ASCII: a blank or "-", then the number, perhaps without its zero.
    const auto first = area.find_first_not_of(' ');
    area = first == std::string_view::npos ? std::string_view() : area.substr(first);
    while (!area.empty() && area.back() == ' ') area.remove_suffix(1);
    out.clear();
    out += '(';
    out += std::to_string(kWidth);
    out += " − ";
    out += Coefficient(nv, "x");
    out += ")(";
    out += std::to_string(kDepth);
    out += " − ";
    out += Coefficient(nh, "x");
    out += ") = ";
    if (!area.empty() && area[0] == '-') {
        out += "−";
        area.remove_prefix(1);
    }
    if (!area.empty() && area[0] == '.') out += '0';
    out += area;
}

std::string FigureEquation(int nv, int nh, std::string_view area) {
    std::string out;
    WriteFigureEquation(out, nv, nh, area);
    return out;
}

TargetArea ParseTargetArea(std::string_view text) {
    std::string s = PlainForms(text);
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {std::nullopt, kEmptyField};
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);

    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    std::string whole, decimals;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            (point ? decimals : whole) += c;
        else if (c == '.' && !point)
            point = true;
        else
            return {std::nullopt, kNotANumber};
    }
    if (whole.empty() && decimals.empty()) return {std::nullopt, kNotANumber};
    if (whole.size() + decimals.size() > kMaxDigits) return {std::nullopt, kTooManyDigits};
    if (decimals.size() > kMaxDecimals) return {std::nullopt, kTooManyDecimals};

    // At most six digits: the value stays far inside 64 bits.
    std::int64_t hundredths = 0;
    for (char c : whole) hundredths = hundredths * 10 + (c - '0');
    decimals.resize(kMaxDecimals, '0');
    for (char c : decimals) hundredths = hundredths * 10 + (c - '0');
    if (negative) hundredths = -hundredths;
    if (hundredths <= 0 || hundredths >= kWidth * kDepth * kHundred)
        return {std::nullopt, kOutOfRange};
    return {hundredths, {}};
}

Solution SolveForWidth(int nv, int nh, std::int64_t areaHundredths) {
    Solution out;
    // Without a road each way there is no quadratic, and the steps below would divide by zero.
    if (nv < 1 || nh < 1) {
        out.hasEquation = false;
        out.steps.push_back(kNoEquation);
        return out;
    }
    // (10 − nv·x)(8 − nh·x) = nv·nh·x² − (10·nh + 8·nv)·x + 80.
    const std::int64_t a = std::int64_t{nv} * nh;
    const std::int64_t b = -(kWidth * nh + kDepth * nv);
    const std::int64_t c = kWidth * kDepth;
    out.steps.push_back(PolynomialText(a, b, c) + " = " + AreaText(areaHundredths));

    std::int64_t qa = a * kHundred, qb = b * kHundred, qc = c * kHundred - areaHundredths;
    const std::int64_t g = Gcd(Gcd(qa, qb), qc);
    qa /= g;
    qb /= g;
    qc /= g;
    out.steps.push_back(PolynomialText(qa, qb, qc) + " = 0");

    const std::int64_t discriminant = qb * qb - 4 * qa * qc;
    if (discriminant < 0) {
        out.steps.push_back(kNoRealRoot);
        out.steps.push_back(kNoFittingWidth);
        return out;
    }
    std::int64_t s = 0, n = 1;
    if (discriminant > 0) SplitSquare(discriminant, &s, &n);

    std::vector<ExactRoot> roots;
    if (n == 1) {
        const ExactRoot lower = ExactRoot::Rational(-qb - s, 2 * qa);
        const ExactRoot upper = ExactRoot::Rational(-qb + s, 2 * qa);
        // A primitive polynomial with rational roots p/q is (q1·x − p1)(q2·x − p2) itself.
        const std::int64_t leading = qa / (lower.q * upper.q);
        const std::string factors = s == 0 ? Factor(lower) + "²" : Factor(lower) + Factor(upper);
        out.steps.push_back((leading == 1 ? std::string() : IntegerText(leading)) + factors +
                            " = 0");
        out.steps.push_back(s == 0
                                ? "x = " + RootWithDecimal(lower)
                                : "x = " + RootWithDecimal(lower) + ", " + RootWithDecimal(upper));
        roots.push_back(lower);
        if (s != 0) roots.push_back(upper);
    } else {
        const std::int64_t k = Gcd(Gcd(qb, s), 2 * qa);
        const ExactRoot lower{-qb / k, -s / k, n, 2 * qa / k};
        const ExactRoot upper{-qb / k, s / k, n, 2 * qa / k};
        std::string formula = FormulaStep(qb, qa, qc, 4, 2 * qa, upper);
        // With an even b the half formula saves the factors 4 and 2; it is shown when shorter.
        if (qb % 2 == 0) {
            std::string half = FormulaStep(qb / 2, qa, qc, 1, qa, upper);
            if (CodePoints(half) < CodePoints(formula)) formula = std::move(half);
        }
        out.steps.push_back(std::move(formula));
        out.steps.push_back("x = " + RootWithDecimal(lower) + ", " + RootWithDecimal(upper));
        roots = {lower, upper};
    }

    for (const ExactRoot& x : roots)
        if (Fits(x, nv, nh)) {
            out.fitting = x;
            break;
        }
    if (out.fitting) {
        out.steps.push_back(FitLine(*out.fitting, nv, nh));
        for (const ExactRoot& x : roots)
            if (!(x == *out.fitting)) out.steps.push_back("x = " + ExactText(x) + kUnfit);
        out.steps.push_back(AnswerLine(*out.fitting));
        return out;
    }
    std::string all;
    for (const ExactRoot& x : roots) all += (all.empty() ? "" : ", ") + ExactText(x);
    out.steps.push_back(Condition(nv, nh) + " なので x = " + all + kUnfit);
    out.steps.push_back(kNoFittingWidth);
    return out;
}

std::optional<Solution> SolvePanelField(EquationPanel& panel, int nv, int nh) {
    const TargetArea target = ParseTargetArea(panel.field);
    panel.evenOffered = false;
    if (!target.hundredths) {
        panel.message = target.message;
        return std::nullopt;
    }
    Solution solution = SolveForWidth(nv, nh, *target.hundredths);
    panel.steps = solution.steps;
    panel.stepsVertical = nv;
    panel.stepsHorizontal = nh;
    panel.message.clear();
    return solution;
}

void FollowRoads(EquationPanel& panel, int nv, int nh) {
    if (panel.steps.empty()) return;
    if (panel.stepsVertical == nv && panel.stepsHorizontal == nh) return;
    if (SolvePanelField(panel, nv, nh)) return;
    // Steps for other roads would be read as this figure's.
    panel.steps.clear();
    if (ParseTargetArea(panel.field).message == kEmptyField) panel.message = kRoadsChanged;
}

int WidthInPixels(const ExactRoot& x) {
    return static_cast<int>(RoundScaled(x, kPixelsPerMetreWhole, 1));
}

}  // namespace kadan
