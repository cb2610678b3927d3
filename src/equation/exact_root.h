// Exact numbers of the form (p + m·√n)/q: the roots of an integer quadratic. The steps a teacher
// writes are exact, and so are their decimals: every digit is decided by integer comparisons, never
// by floating point, so a root is never shown rounded the wrong way.
#pragma once

#include <cstdint>
#include <string>

namespace kadan {

struct ExactRoot {
    std::int64_t p = 0;
    std::int64_t m = 0;  // 0 for a rational number
    std::int64_t n = 1;  // square-free, > 1 when m != 0
    std::int64_t q = 1;  // > 0

    static ExactRoot Rational(std::int64_t num, std::int64_t den);
    bool IsRational() const { return m == 0; }
    friend bool operator==(const ExactRoot&, const ExactRoot&) = default;
};

// The sign of r − a/b, for b > 0: −1, 0 or +1.
int CompareWith(const ExactRoot& r, std::int64_t a, std::int64_t b);

// r·num/den rounded to a whole number, halves away from zero (shisha-gonyu); num, den > 0.
std::int64_t RoundScaled(const ExactRoot& r, std::int64_t num, std::int64_t den);

// r to three significant digits ("1.86", "16.1", "0.00123", "−1.05"); `exact` tells whether those
// digits are r itself. Exact values drop their trailing zeros ("0.5"); approximations keep them,
// since they are significant ("2.00").
std::string ThreeSignificant(const ExactRoot& r, bool* exact = nullptr);

// The exact form as a teacher writes it: "2", "1/2", "9 − √51", "(27 + √561)/6", "−√3".
std::string ExactText(const ExactRoot& r);

// Writes v with the minus sign "−" for negative numbers.
std::string IntegerText(std::int64_t v);

std::int64_t Gcd(std::int64_t a, std::int64_t b);

// v = s²·n with n square-free; v > 0.
void SplitSquare(std::int64_t v, std::int64_t* s, std::int64_t* n);

}  // namespace kadan
