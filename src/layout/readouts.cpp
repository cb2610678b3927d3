#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "equation/equation.h"
#include "layout/layout.h"

namespace kadan {
namespace {

constexpr int kSignificantDigits = 7;

// The values of the selector boxes of an axis's roads added up; V0 and H0 share the corner box.
int RoadsOn(const Form1& f, Axis axis) {
    return SelectorBox(f, RoadOf(axis, 0)).value + SelectorBox(f, RoadOf(axis, 1)).value +
           SelectorBox(f, RoadOf(axis, 2)).value;
}

// Every pointer move writes both readouts again, and while a road moves their values stay as they
// were: the text of a value written lately is taken again instead of being worked out anew. A
// value's text depends on the value alone, so what is kept holds for every form.
class RecentTexts {
  public:
    const std::string& Of(float value) {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        for (const Written& w : written_)
            if (w.valid && w.bits == bits) return w.text;
        Written& w = written_[oldest_];
        oldest_ = (oldest_ + 1) % written_.size();
        w.text = NumberToText(value);
        w.bits = bits;
        w.valid = true;
        return w.text;
    }

  private:
    struct Written {
        bool valid = false;
        std::uint32_t bits = 0;
        std::string text;
    };
    // The width and the area, and what they were a step before.
    std::array<Written, 4> written_;
    std::size_t oldest_ = 0;
};

const std::string& ReadoutText(float value) {
    thread_local RecentTexts recent;
    return recent.Of(value);
}

}  // namespace

// Always plain decimal notation, so that a box too narrow for the whole text still begins with the
// number's true size: a tiny area reads " .06777778", never a "6.78" cut from an exponent form.
std::string NumberToText(float value) {
    const double v = value;
    if (v == 0 || std::isnan(v)) return " 0";
    std::string out(1, v < 0 ? '-' : ' ');
    if (std::isinf(v)) return out + "Inf";

    // Seven significant digits, rounded from the float's exact value. Only the digits and the
    // exponent are read back. to_chars is quick and knows no locale; where the standard library
    // lacks it for floating point, printf gives the same digits, and skipping everything but
    // digits leaves its locale's decimal separator out of it.
    char buf[48] = {};
#if defined(__cpp_lib_to_chars)
    std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific,
                  kSignificantDigits - 1);
#else
    std::snprintf(buf, sizeof buf, "%.*e", kSignificantDigits - 1, std::fabs(v));
#endif
    std::string digits;
    const char* p = buf;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    if (exponent >= 0) {
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i)
            out += i < count ? digits[static_cast<std::size_t>(i)] : '0';
        if (count > whole) {
            out += '.';
            out.append(digits, static_cast<std::size_t>(whole));
        }
    } else {
        // Below 1: no zero before the point.
        out += '.';
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

void UpdateReadouts(Form1& f) {
    const double w = f.fig.Shape3[0].width;
    f.fig.Text1[0].text = ReadoutText(ToSingle(w / kPixelsPerMetre));
    f.fig.Text1[1].text = f.fig.Text1[0].text;
    const int nh = HorizontalRoads(f);
    const int nv = VerticalRoads(f);
    const double area = (kBedDepthMetres - (w / kPixelsPerMetre) * nh) *
                        (kBedWidthMetres - (w / kPixelsPerMetre) * nv);
    f.fig.Text2.text = ReadoutText(ToSingle(area));
    UpdateEquationLine(f);
}

void UpdateEquationLine(Form1& f) {
    EquationPanel& panel = f.equation;
    const int nv = VerticalRoads(f), nh = HorizontalRoads(f);
    FollowRoads(panel, nv, nh);
    const std::string& area = f.fig.Text2.text;
    if (nv == panel.lineVertical && nh == panel.lineHorizontal && area == panel.lineArea) return;
    WriteFigureEquation(panel.line, nv, nh, area);
    panel.lineVertical = nv;
    panel.lineHorizontal = nh;
    panel.lineArea = area;
}

int VerticalRoads(const Form1& f) {
    return RoadsOn(f, Axis::Vertical);
}

int HorizontalRoads(const Form1& f) {
    return RoadsOn(f, Axis::Horizontal);
}

void Check1Click(Form1& f, int) {
    const bool show = f.Check1.value == 1;
    f.fig.Text1[0].visible = show;
    f.fig.Text1[1].visible = show;
}

void Check2Click(Form1& f, int) {
    f.fig.Text2.visible = f.Check2.value == 1;
}

}  // namespace kadan
