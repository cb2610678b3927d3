// The area equation solved for the road width. Every expected line is worked by hand from
// (10 − nv·x)(8 − nh·x) = S: expand, move S over, divide by the common factor, then factorise or
// use the formula (the half formula where b is even and that is shorter); decimals are rounded by
// hand from √51 ≈ 7.14143, √21 ≈ 4.58258, √2 ≈ 1.41421, √101 ≈ 10.04988, √5 ≈ 2.23607,
// √109 ≈ 10.44031.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "equation/equation.h"
#include "equation/exact_root.h"

namespace {

using kadan::ExactRoot;

// One row holds the arguments of FigureEquation and the exact line wanted back. The area is text
// because the call takes it as a readout shows it, with a leading blank that must not reach the
// equation.
struct EquationCase {
    // nv is the factor of x beside 10 and nh the one beside 8, and a count of 1 is written without
    // its digit: {2, 1} gives (10 − 2x)(8 − x). Swapping the two would change both brackets.
    int nv, nh;
    std::string area;  // the area readout's text
    // The minus is the sign U+2212, not the ASCII hyphen. Strings are compared byte for byte, so a
    // hyphen in a new row would fail.
    std::string equation;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would print the raw bytes of the row. The quotes make a leading blank
// visible, telling " 63" from "63".
void PrintTo(const EquationCase& c, std::ostream* os) {
    *os << c.nv << " vertical, " << c.nh << " horizontal, area '" << c.area << "'";
}

class FigureEquationTest : public testing::TestWithParam<EquationCase> {};

TEST_P(FigureEquationTest, WrittenAsATeacherWritesIt) {
    const EquationCase& c = GetParam();
    EXPECT_EQ(kadan::FigureEquation(c.nv, c.nh, c.area), c.equation);
}

// The first nine rows pair 1 to 3 vertical roads with 1 to 3 horizontal ones; the rest vary the
// readout instead. The long decimal is a width of 5/6 m: 55/6 · 43/6 = 2365/36 = 65.69444.
INSTANTIATE_TEST_SUITE_P(
    EveryRoadCount, FigureEquationTest,
    testing::Values(EquationCase{1, 1, " 63", "(10 − x)(8 − x) = 63"},
                    EquationCase{1, 2, " 48", "(10 − x)(8 − 2x) = 48"},
                    EquationCase{1, 3, " 33", "(10 − x)(8 − 3x) = 33"},
                    EquationCase{2, 1, " 56", "(10 − 2x)(8 − x) = 56"},
                    EquationCase{2, 2, " 48", "(10 − 2x)(8 − 2x) = 48"},
                    EquationCase{2, 3, " 40", "(10 − 2x)(8 − 3x) = 40"},
                    EquationCase{3, 1, " 49", "(10 − 3x)(8 − x) = 49"},
                    EquationCase{3, 2, " 42", "(10 − 3x)(8 − 2x) = 42"},
                    EquationCase{3, 3, " 35", "(10 − 3x)(8 − 3x) = 35"},
                    // The reset text has no blank; a width of 50 px leaves a long decimal; a
                    // readout below 1 gets the zero a teacher writes before the point.
                    EquationCase{1, 1, "63", "(10 − x)(8 − x) = 63"},
                    EquationCase{1, 1, " 65.69444", "(10 − x)(8 − x) = 65.69444"},
                    EquationCase{3, 3, " .5", "(10 − 3x)(8 − 3x) = 0.5"}));

// The steps and the width check the same solution twice, once as the text shown and once as the
// root handed on. Correct text beside a wrong root therefore still fails.
struct SolveCase {
    std::string name;
    int nv, nh;
    // A whole count of hundredths keeps 71.25 exact as 7125. SolveForWidth takes areas that the
    // input field refuses, so rows may hold 8000, 10000 or a negative value.
    std::int64_t hundredths;
    // Order and count both matter. A row whose root fits has seven lines: expanded, reduced,
    // factorised or formula, roots, the bound with the root chosen, the root rejected, the answer.
    // Without a fitting root the list is shorter, down to four lines when the discriminant is
    // negative.
    std::vector<std::string> steps;
    // Empty when no root lies strictly between 0 and the nearer of 10/nv and 8/nh. A root of
    // exactly 0 does not count, as the row for 80 shows.
    std::optional<int> widthPx;  // 60·x of the root that fits, rounded
};

void PrintTo(const SolveCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows run as WorkedByHand/SolveTest, so the plain TEST further down that also says SolveTest
// lands in a separate suite.
class SolveTest : public testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, StepsAndTheRootThatFits) {
    const SolveCase& c = GetParam();
    const kadan::Solution s = kadan::SolveForWidth(c.nv, c.nh, c.hundredths);
    EXPECT_EQ(s.steps, c.steps);
    // This has to be an ASSERT: the block below dereferences s.fitting, which is only valid once
    // both sides are known to hold a value or both to be empty.
    ASSERT_EQ(s.fitting.has_value(), c.widthPx.has_value());
    if (c.widthPx) {
        // The pixels come from the exact root, not from the three digits in the answer line. For 7
        // the root 9 − 2√2 = 6.17157 m times 60 is 370.29, so 370.
        EXPECT_EQ(kadan::WidthInPixels(*s.fitting), *c.widthPx);
    }
}

// The discriminant of the reduced equation decides the third line. A square one factorises: for
// 63, 18² − 4·17 = 256 = 16². Otherwise the formula is written: for 50, 18² − 4·30 = 204 is no
// square. A negative one ends the working: for −2, 18² − 4·82 = −4.
INSTANTIATE_TEST_SUITE_P(
    WorkedByHand, SolveTest,
    testing::Values(
        SolveCase{"63 gives 1 and 17",
                  1,
                  1,
                  6300,
                  {"x² − 18x + 80 = 63", "x² − 18x + 17 = 0", "(x − 1)(x − 17) = 0", "x = 1, 17",
                   "0 < x < 8 なので x = 1", "x = 17 は問題に適さない", "答 1 m"},
                  60},
        SolveCase{"48 gives 2 and 16",
                  1,
                  1,
                  4800,
                  {"x² − 18x + 80 = 48", "x² − 18x + 32 = 0", "(x − 2)(x − 16) = 0", "x = 2, 16",
                   "0 < x < 8 なので x = 2", "x = 16 は問題に適さない", "答 2 m"},
                  120},
        // b = −18 is even: x = 9 ± √(81 − 30) is shorter than {18 ± √(324 − 120)}/2. 111.51 px.
        SolveCase{"50 gives 9 ± √51",
                  1,
                  1,
                  5000,
                  {"x² − 18x + 80 = 50", "x² − 18x + 30 = 0", "x = 9 ± √(9² − 1·30) = 9 ± √51",
                   "x = 9 − √51 ≒ 1.86, 9 + √51 ≒ 16.1", "0 < x < 8 なので x = 9 − √51 ≒ 1.86",
                   "x = 9 + √51 は問題に適さない", "答 約 1.86 m"},
                  112},
        // 81 − 31 = 50 = 5²·2; 9 − 7.07107 = 1.92893: 115.74 px.
        SolveCase{
            "49 gives 9 ± 5√2",
            1,
            1,
            4900,
            {"x² − 18x + 80 = 49", "x² − 18x + 31 = 0", "x = 9 ± √(9² − 1·31) = 9 ± √50 = 9 ± 5√2",
             "x = 9 − 5√2 ≒ 1.93, 9 + 5√2 ≒ 16.1", "0 < x < 8 なので x = 9 − 5√2 ≒ 1.93",
             "x = 9 + 5√2 は問題に適さない", "答 約 1.93 m"},
            116},
        // 9x² − 54x + 61 = 0: 27² − 9·61 = 180 = 6²·5, and (27 ± 6√5)/9 shares 3.
        // (9 − 4.47214)/3 = 1.50929: 90.56 px.
        SolveCase{"19 with three roads each way gives (9 ± 2√5)/3",
                  3,
                  3,
                  1900,
                  {"9x² − 54x + 80 = 19", "9x² − 54x + 61 = 0",
                   "x = {27 ± √(27² − 9·61)}/9 = (27 ± √180)/9 = (9 ± 2√5)/3",
                   "x = (9 − 2√5)/3 ≒ 1.51, (9 + 2√5)/3 ≒ 4.49",
                   "0 < x < 8/3 なので x = (9 − 2√5)/3 ≒ 1.51", "x = (9 + 2√5)/3 は問題に適さない",
                   "答 約 1.51 m"},
                  91},
        // x² − 13x + 15 = 0: b is odd, so the full formula; 169 − 60 = 109 is prime.
        // (13 − 10.44031)/2 = 1.27985: 76.79 px.
        SolveCase{"50 with two vertical roads takes the full formula",
                  2,
                  1,
                  5000,
                  {"2x² − 26x + 80 = 50", "x² − 13x + 15 = 0",
                   "x = {13 ± √(13² − 4·1·15)}/2 = (13 ± √109)/2",
                   "x = (13 − √109)/2 ≒ 1.28, (13 + √109)/2 ≒ 11.7",
                   "0 < x < 5 なので x = (13 − √109)/2 ≒ 1.28",
                   "x = (13 + √109)/2 は問題に適さない", "答 約 1.28 m"},
                  77},
        SolveCase{"56 with two vertical roads gives 1 and 12",
                  2,
                  1,
                  5600,
                  {"2x² − 26x + 80 = 56", "x² − 13x + 12 = 0", "(x − 1)(x − 12) = 0", "x = 1, 12",
                   "0 < x < 5 なので x = 1", "x = 12 は問題に適さない", "答 1 m"},
                  60},
        // 100x² − 1800x + 875 = 0 shares 25; the roots (72 ± 68)/8 are halves.
        SolveCase{"71.25 gives halves",
                  1,
                  1,
                  7125,
                  {"x² − 18x + 80 = 71.25", "4x² − 72x + 35 = 0", "(2x − 1)(2x − 35) = 0",
                   "x = 1/2 = 0.5, 35/2 = 17.5", "0 < x < 8 なので x = 1/2",
                   "x = 35/2 は問題に適さない", "答 0.5 m"},
                  30},
        // 81 − 73 = 8 = 2²·2: the square comes out of the root.
        SolveCase{
            "7 gives 9 ± 2√2",
            1,
            1,
            700,
            {"x² − 18x + 80 = 7", "x² − 18x + 73 = 0", "x = 9 ± √(9² − 1·73) = 9 ± √8 = 9 ± 2√2",
             "x = 9 − 2√2 ≒ 6.17, 9 + 2√2 ≒ 11.8", "0 < x < 8 なので x = 9 − 2√2 ≒ 6.17",
             "x = 9 + 2√2 は問題に適さない", "答 約 6.17 m"},
            370},
        // 900x² − 5400x + 6000 shares 300; 9² − 3·20 = 21. The nearer bound is 8/3, below
        // 10/3. 88.35 px.
        SolveCase{
            "three roads each way, 20, over a denominator",
            3,
            3,
            2000,
            {"9x² − 54x + 80 = 20", "3x² − 18x + 20 = 0", "x = {9 ± √(9² − 3·20)}/3 = (9 ± √21)/3",
             "x = (9 − √21)/3 ≒ 1.47, (9 + √21)/3 ≒ 4.53",
             "0 < x < 8/3 なので x = (9 − √21)/3 ≒ 1.47", "x = (9 + √21)/3 は問題に適さない",
             "答 約 1.47 m"},
            88},
        // (10 − 3x)(8 − 2x): 10/3 is nearer than 4. 6x² − 44x + 38 = 0 halves to
        // 3x² − 22x + 19 = 0 = (x − 1)(3x − 19).
        SolveCase{"three vertical and two horizontal, 42",
                  3,
                  2,
                  4200,
                  {"6x² − 44x + 80 = 42", "3x² − 22x + 19 = 0", "(x − 1)(3x − 19) = 0",
                   "x = 1, 19/3 ≒ 6.33", "0 < x < 10/3 なので x = 1", "x = 19/3 は問題に適さない",
                   "答 1 m"},
                  60},
        // Outside the field's range nothing fits: the roots are 0 and 18, or 9 ± √101 of which
        // one is negative and one wider than the bed, or 9 twice.
        SolveCase{
            "80 leaves x = 0, which is no road",
            1,
            1,
            8000,
            {"x² − 18x + 80 = 80", "x² − 18x = 0", "x(x − 18) = 0", "x = 0, 18",
             "0 < x < 8 なので x = 0, 18 は問題に適さない", "この面積になる道の幅はありません"},
            std::nullopt},
        // A negative c is written as a product with it in parentheses.
        SolveCase{"100 has no root inside the bed",
                  1,
                  1,
                  10000,
                  {"x² − 18x + 80 = 100", "x² − 18x − 20 = 0", "x = 9 ± √(9² − 1·(−20)) = 9 ± √101",
                   "x = 9 − √101 ≒ −1.05, 9 + √101 ≒ 19.0",
                   "0 < x < 8 なので x = 9 − √101, 9 + √101 は問題に適さない",
                   "この面積になる道の幅はありません"},
                  std::nullopt},
        SolveCase{"−1 has the double root 9",
                  1,
                  1,
                  -100,
                  {"x² − 18x + 80 = −1", "x² − 18x + 81 = 0", "(x − 9)² = 0", "x = 9",
                   "0 < x < 8 なので x = 9 は問題に適さない", "この面積になる道の幅はありません"},
                  std::nullopt},
        SolveCase{"−2 has no real root",
                  1,
                  1,
                  -200,
                  {"x² − 18x + 80 = −2", "x² − 18x + 82 = 0",
                   "判別式が負なので、実数の解はありません", "この面積になる道の幅はありません"},
                  std::nullopt}));

// No road one way leaves no quadratic: the leading coefficient and the denominators would be 0.
TEST(SolveTest, NoRoadsGiveNoEquation) {
    // Each pair has a zero on at least one side. The area 4800 does give a root with one road each
    // way, so the refusal here can only come from the counts.
    for (const auto& [nv, nh] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{3, 0}}) {
        const kadan::Solution s = kadan::SolveForWidth(nv, nh, 4800);
        // The loop has no row names, so the pair is streamed into every check to show which one
        // failed.
        EXPECT_FALSE(s.hasEquation) << nv << "×" << nh;
        EXPECT_FALSE(s.fitting.has_value()) << nv << "×" << nh;
        // The steps hold one sentence instead of being empty, so a caller cannot use steps.empty()
        // to recognise this case; hasEquation tells it.
        EXPECT_EQ(s.steps, std::vector<std::string>{"道がないので式はありません"})
            << nv << "×" << nh;
    }
}

struct SignificantCase {
    std::string name;
    // The four numbers {p, q, r, d} stand for (p + q√r)/d: {27, 1, 561, 6} is written (27 +
    // √561)/6 in the tests of ExactText below.
    ExactRoot value;
    std::string text;
    // True when the text is the value itself. An exact value is not padded, so a half stays 0.5,
    // while a rounded one keeps its zeros, so 9.996 becomes 10.0.
    bool exact;
};

void PrintTo(const SignificantCase& c, std::ostream* os) {
    *os << c.name;
}

class ThreeSignificantTest : public testing::TestWithParam<SignificantCase> {};

TEST_P(ThreeSignificantTest, RoundsHalfUpAndKeepsSignificantZeros) {
    const SignificantCase& c = GetParam();
    // Starts as the opposite of what is expected, so a call that never writes the flag fails
    // instead of passing by luck.
    bool exact = !c.exact;
    EXPECT_EQ(kadan::ThreeSignificant(c.value, &exact), c.text);
    EXPECT_EQ(exact, c.exact);
}

// Digits count from the first one that is not zero, so 0.00018519 becomes 0.000185. In the last
// row (90 + 89.99444)/30 = 5.99981 rounds up to 6.00, and both zeros stay because they are
// significant.
INSTANTIATE_TEST_SUITE_P(
    Digits, ThreeSignificantTest,
    testing::Values(
        SignificantCase{"a third", ExactRoot::Rational(1, 3), "0.333", false},
        SignificantCase{"two thirds round up", ExactRoot::Rational(2, 3), "0.667", false},
        SignificantCase{"a half is exact", ExactRoot::Rational(1, 2), "0.5", true},
        SignificantCase{"an eighth fills three digits", ExactRoot::Rational(1, 8), "0.125", true},
        SignificantCase{"a tie rounds up", ExactRoot::Rational(1235, 10000), "0.124", false},
        SignificantCase{"a negative tie rounds away from zero", ExactRoot::Rational(-1235, 10000),
                        "−0.124", false},
        SignificantCase{"9.996 carries into a new digit", ExactRoot::Rational(9996, 1000), "10.0",
                        false},
        SignificantCase{"large whole numbers", ExactRoot::Rational(12345, 1), "12300", false},
        SignificantCase{"zero", ExactRoot::Rational(0, 1), "0", true},
        // (90 − √8099)/30: √8099 = 90 − 0.0055557..., so 0.00018519...
        SignificantCase{"a tiny root", ExactRoot{90, -1, 8099, 30}, "0.000185", false},
        SignificantCase{"just under 6 keeps its zeros", ExactRoot{90, 1, 8099, 30}, "6.00",
                        false}));

TEST(ExactTextTest, FractionsAndSurds) {
    // The result is in lowest terms.
    EXPECT_EQ(kadan::ExactText(ExactRoot::Rational(4, 8)), "1/2");
    // A negative denominator passes its sign to the front, and a denominator of 1 is not written.
    EXPECT_EQ(kadan::ExactText(ExactRoot::Rational(3, -1)), "−3");
    EXPECT_EQ(kadan::ExactText(ExactRoot{9, -1, 51, 1}), "9 − √51");
    // Parentheses appear only where two terms stand over a denominator; the lone surd in √2/2
    // below needs none.
    EXPECT_EQ(kadan::ExactText(ExactRoot{27, 1, 561, 6}), "(27 + √561)/6");
    EXPECT_EQ(kadan::ExactText(ExactRoot{9, 2, 2, 1}), "9 + 2√2");
    // A rational part of 0 is dropped, so the minus stands directly before the root with no blank.
    EXPECT_EQ(kadan::ExactText(ExactRoot{0, -1, 3, 1}), "−√3");
    EXPECT_EQ(kadan::ExactText(ExactRoot{0, 1, 2, 2}), "√2/2");
}

// A metre is 60 px, so 1/120 m is exactly half a pixel. The ties 0.5 and 20.5 both lie above an
// even number, so rounding to even would give 0 and 20 and fail.
TEST(WidthInPixelsTest, HalfAPixelRoundsUp) {
    EXPECT_EQ(kadan::WidthInPixels(ExactRoot::Rational(1, 120)), 1);     // 0.5 px
    EXPECT_EQ(kadan::WidthInPixels(ExactRoot::Rational(41, 120)), 21);   // 20.5 px
    EXPECT_EQ(kadan::WidthInPixels(ExactRoot::Rational(119, 240)), 30);  // 29.75 px
    // A root that is positive can still round to no pixels at all, so a caller has to check the
    // width it gets before using it.
    EXPECT_EQ(kadan::WidthInPixels(ExactRoot{90, -1, 8099, 30}), 0);     // 0.0111 px
}

// In every row either a value or a message is set, never both.
struct InputCase {
    std::string name;
    std::string text;
    // Same unit as SolveForWidth takes. Refused input gives no value rather than 0, and an empty
    // optional does not compare equal to one holding 0.
    std::optional<std::int64_t> hundredths;
    std::string message;
};

// The name identifies the row, since the text itself may be empty or only blanks.
void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

class TargetAreaTest : public testing::TestWithParam<InputCase> {};

TEST_P(TargetAreaTest, AcceptsOrSaysWhy) {
    const InputCase& c = GetParam();
    const kadan::TargetArea t = kadan::ParseTargetArea(c.text);
    EXPECT_EQ(t.hundredths, c.hundredths);
    // Checked for accepted input too, where the message must be empty.
    EXPECT_EQ(t.message, c.message);
}

// The messages are compared whole, so new wording in the parser has to be copied here. The one for
// input that is no number is also spelled out in the panel's tests.
const std::string kEmpty = "面積 S を入力してください";
const std::string kNotNumber = "S には数を入力してください（例：48、63.5）";
// Both ends are excluded: 80 is the whole 10 × 8 bed, which leaves a road width of 0. The nearest
// accepted values are 0.01 and 79.99.
const std::string kRange = "S は 0 より大きく 80 より小さい数にしてください";
// Decimals are counted as typed, so 48.000 is refused although its value is 48.
const std::string kDecimals = "S の小数は第2位までにしてください";
// Leading zeros count as digits: 0000048 has seven and is refused.
const std::string kDigits = "S の数字は6桁までにしてください";

// Where two rules are broken, the rows fix which message wins. 1234567 is also above 80, and
// 1.234567 also has too many decimals, yet both report the digits. A minus with digits is a number
// out of range, while a minus alone is no number.
INSTANTIATE_TEST_SUITE_P(
    Field, TargetAreaTest,
    testing::Values(
        InputCase{"whole number", "48", 4800, ""}, InputCase{"one decimal", "63.5", 6350, ""},
        InputCase{"two decimals", "63.25", 6325, ""}, InputCase{"blanks around", "  48 ", 4800, ""},
        InputCase{"full-width digits and point", "６３．５", 6350, ""},
        InputCase{"no zero before the point", ".5", 50, ""}, InputCase{"smallest", "0.01", 1, ""},
        InputCase{"largest", "79.99", 7999, ""},
        InputCase{"six digits with leading zeros", "048.00", 4800, ""},
        InputCase{"empty", "", std::nullopt, kEmpty},
        InputCase{"only blanks, full-width too", " 　 ", std::nullopt, kEmpty},
        InputCase{"letters", "abc", std::nullopt, kNotNumber},
        InputCase{"a unit after the number", "48m", std::nullopt, kNotNumber},
        InputCase{"a decimal comma", "48,5", std::nullopt, kNotNumber},
        InputCase{"two points", "4.8.1", std::nullopt, kNotNumber},
        InputCase{"exponent form", "4e1", std::nullopt, kNotNumber},
        InputCase{"a point alone", ".", std::nullopt, kNotNumber},
        InputCase{"a sign alone", "-", std::nullopt, kNotNumber},
        InputCase{"zero", "0", std::nullopt, kRange},
        InputCase{"zero with decimals", "0.00", std::nullopt, kRange},
        InputCase{"negative", "-5", std::nullopt, kRange},
        InputCase{"negative with the minus sign", "−5", std::nullopt, kRange},
        InputCase{"the whole bed", "80", std::nullopt, kRange},
        InputCase{"more than the bed", "123456", std::nullopt, kRange},
        InputCase{"three decimals", "48.125", std::nullopt, kDecimals},
        InputCase{"three decimals, all zero", "48.000", std::nullopt, kDecimals},
        InputCase{"seven digits", "1234567", std::nullopt, kDigits},
        InputCase{"seven digits with leading zeros", "0000048", std::nullopt, kDigits},
        InputCase{"seven digits and too many decimals", "1.234567", std::nullopt, kDigits}));

}  // namespace
