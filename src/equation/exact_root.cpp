/*
 * Works with numbers (p + m·√n)/q in integers alone, from comparison up to finished text.
 * CompareWith decides the sign of r − a/b, RoundScaled finds a rounded value by a binary search
 * over such comparisons, and ThreeSignificant uses both to fix the power of ten, the digits and
 * whether they are exact. Negative values are negated first, so the search deals only with r ≥ 0.
 * ExactText prints the fields as they stand, so they must already be in lowest terms.
 */
#include "equation/exact_root.h"

#include <cstdlib>

namespace kadan {
namespace {

// Squares of the numbers compared below reach past 64 bits; every compiler the program is built
// with (GCC, Clang, Emscripten) has a 128-bit integer.
__extension__ typedef __int128 Wide;

int Sign(Wide v) {
    return (v > 0) - (v < 0);
}

std::int64_t Abs(std::int64_t v) {
    return v < 0 ? -v : v;
}

std::int64_t Power10(int e) {
    std::int64_t v = 1;
    for (int i = 0; i < e; ++i) v *= 10;
    return v;
}

// An integer above |r|·num/den, for the search below.
std::int64_t UpperBound(const ExactRoot& r, std::int64_t num, std::int64_t den) {
    Wide root = 1;
    while (root * root <= r.n) ++root;  // n is small: the discriminant of a figure's equation
    // Absolute values keep the bound above r even when the terms cancel: 9 − √51 gives root 8 and
    // whole 18. The + 1 and + 2 make up for the truncating divisions.
    const Wide whole = (Wide{Abs(r.p)} + Wide{Abs(r.m)} * root) / r.q + 1;
    return static_cast<std::int64_t>(whole * num / den + 2);
}

// floor(r·num/den + 1/2) for r ≥ 0: the largest k with r ≥ (2k − 1)·den / (2·num).
std::int64_t RoundNonNegative(const ExactRoot& r, std::int64_t num, std::int64_t den) {
    // lo passes the test below and hi fails it throughout, so the loop ends with the answer in lo.
    // For 9 − √51 times 100, 186 passes (r ≥ 371/200) and 187 fails (r < 373/200).
    std::int64_t lo = 0, hi = UpperBound(r, num, den);
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (CompareWith(r, (2 * mid - 1) * den, 2 * num) >= 0)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

ExactRoot Negated(ExactRoot r) {
    r.p = -r.p;
    r.m = -r.m;
    return r;
}

std::string SurdText(std::int64_t m, std::int64_t n) {
    std::string out = Abs(m) == 1 ? std::string() : std::to_string(Abs(m));
    return out + "√" + std::to_string(n);
}

}  // namespace

std::int64_t Gcd(std::int64_t a, std::int64_t b) {
    a = Abs(a);
    b = Abs(b);
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// `den` must not be 0. Equal values get equal fields, which the member-wise == relies on: 6/−4
// becomes −3/2, and zero becomes 0/1.
ExactRoot ExactRoot::Rational(std::int64_t num, std::int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t g = Gcd(num, den);
    return {num / g, 0, 1, den / g};
}

void SplitSquare(std::int64_t v, std::int64_t* s, std::int64_t* n) {
    *s = 1;
    // The limit shrinks along with v: 204 loses 2² and leaves 51, so s = 2 and n = 51.
    for (std::int64_t k = 2; k * k <= v; ++k)
        while (v % (k * k) == 0) {
            v /= k * k;
            *s *= k;
        }
    *n = v;
}

int CompareWith(const ExactRoot& r, std::int64_t a, std::int64_t b) {
    // r − a/b has the sign of m·b·√n − (a·q − p·b), both sides multiplied by q·b > 0.
    const Wide left = Wide{r.m} * b;
    const Wide right = Wide{a} * r.q - Wide{r.p} * b;
    if (left == 0) return -Sign(right);
    // Squaring keeps the order only when both sides have the same sign; the returns below settle
    // mixed signs first. For two negative sides the order flips: 9 − √51 against 2 has sides −√51
    // and −7, and 49 − 51 < 0 gives −1.
    const Wide leftSquared = left * left * r.n;
    const Wide rightSquared = right * right;
    if (left > 0) return right < 0 ? 1 : Sign(leftSquared - rightSquared);
    return right > 0 ? -1 : Sign(rightSquared - leftSquared);
}

std::int64_t RoundScaled(const ExactRoot& r, std::int64_t num, std::int64_t den) {
    if (CompareWith(r, 0, 1) < 0) return -RoundNonNegative(Negated(r), num, den);
    return RoundNonNegative(r, num, den);
}

std::string ThreeSignificant(const ExactRoot& r, bool* exact) {
    const int sign = CompareWith(r, 0, 1);
    if (exact) *exact = sign == 0;
    if (sign == 0) return "0";
    if (sign < 0) return "−" + ThreeSignificant(Negated(r), exact);

    // 10^e ≤ r < 10^(e+1); the roots of a figure's equation lie far inside these bounds.
    constexpr int kLimit = 15;
    auto atLeastPower = [&](int e) {
        return e >= 0 ? CompareWith(r, Power10(e), 1) >= 0 : CompareWith(r, 1, Power10(-e)) >= 0;
    };
    int e = 0;
    while (e > -kLimit && !atLeastPower(e)) --e;
    while (e < kLimit && atLeastPower(e + 1)) ++e;

    // Three digits d with r ≈ d·10^(e − 2).
    auto scaled = [&](int exp) {
        return exp <= 2 ? RoundScaled(r, Power10(2 - exp), 1) : RoundScaled(r, 1, Power10(exp - 2));
    };
    std::int64_t digits = scaled(e);
    // Rounding can carry into a fourth digit: 9.996 scales to 1000, which becomes 100 with e = 1
    // and prints as "10.0".
    if (digits == 1000) {
        digits = 100;
        ++e;
    }
    const bool isExact = e <= 2 ? CompareWith(r, digits, Power10(2 - e)) == 0
                                : CompareWith(r, digits * Power10(e - 2), 1) == 0;
    if (exact) *exact = isExact;

    const std::string d = std::to_string(digits);
    std::string out;
    if (e >= 2) {
        out = d + std::string(static_cast<std::size_t>(e - 2), '0');
    } else if (e >= 0) {
        const auto whole = static_cast<std::size_t>(e + 1);
        out = d.substr(0, whole) + "." + d.substr(whole);
    } else {
        out = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
    }
    // Only zeros after a point may go: "0.500" becomes "0.5" and "2.00" becomes "2", while "100"
    // stays.
    if (isExact && out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

std::string IntegerText(std::int64_t v) {
    return v < 0 ? "−" + std::to_string(-v) : std::to_string(v);
}

std::string ExactText(const ExactRoot& r) {
    if (r.IsRational())
        return r.q == 1 ? IntegerText(r.p) : IntegerText(r.p) + "/" + std::to_string(r.q);
    std::string numerator;
    if (r.p == 0)
        numerator = (r.m < 0 ? "−" : "") + SurdText(r.m, r.n);
    else
        numerator = IntegerText(r.p) + (r.m < 0 ? " − " : " + ") + SurdText(r.m, r.n);
    if (r.q == 1) return numerator;
    if (r.p == 0) return numerator + "/" + std::to_string(r.q);
    return "(" + numerator + ")/" + std::to_string(r.q);
}

}  // namespace kadan
