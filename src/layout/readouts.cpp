#include <charconv>
#include <cstdlib>

#include "equation/panel.h"
#include "layout/layout.h"

namespace kadan {
namespace {

constexpr int kSignificantDigits = 7;

// Appends the exponent form: "1.234568E-02".
void AppendExponentForm(std::string& out, const char* digits, int count, int exponent) {
    out += digits[0];
    if (count > 1) {
        out += '.';
        out.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int mag = std::abs(exponent);
    if (mag < 10) out += '0';
    out += std::to_string(mag);
}

}  // namespace

std::string NumberToText(float value) {
    const double v = value;
    std::string out;
    if (v == 0 || std::isnan(v)) return " 0";
    out += v < 0 ? '-' : ' ';
    if (std::isinf(v)) return out + "Inf";

    // Seven significant digits, rounded from the float's exact value.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                             kSignificantDigits - 1);
    *res.ptr = '\0';
    // buf is "d.ddddddE+XX".
    char digits[kSignificantDigits];
    int count = 0;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    const int exponent = std::atoi(p + 1);
    while (count > 1 && digits[count - 1] == '0') --count;

    if (exponent >= kSignificantDigits) {
        AppendExponentForm(out, digits, count, exponent);
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i) out += i < count ? digits[i] : '0';
        if (count > whole) {
            out += '.';
            out.append(digits + whole, static_cast<std::size_t>(count - whole));
        }
    } else {
        // Below 1: no zero before the point. A plain form longer than seven digits after the
        // point switches to the exponent form.
        const int leadingZeros = -exponent - 1;
        if (leadingZeros + count > kSignificantDigits) {
            AppendExponentForm(out, digits, count, exponent);
        } else {
            out += '.';
            out.append(static_cast<std::size_t>(leadingZeros), '0');
            out.append(digits, static_cast<std::size_t>(count));
        }
    }
    return out;
}

void UpdateReadouts(Form1& f) {
    const double w = f.fig.Shape3[0].width;
    f.fig.Text1[0].text = NumberToText(static_cast<float>(w / kPixelsPerMetre));
    f.fig.Text1[1].text = f.fig.Text1[0].text;
    const int nh = HorizontalRoads(f);
    const int nv = VerticalRoads(f);
    const double area = (8 - (w / kPixelsPerMetre) * nh) * (10 - (w / kPixelsPerMetre) * nv);
    f.fig.Text2.text = NumberToText(static_cast<float>(area));
    UpdateEquationLine(f);
}

int VerticalRoads(const Form1& f) {
    return f.Check3[1].value + f.Check3[0].value + f.Check3[2].value;
}

int HorizontalRoads(const Form1& f) {
    return f.Check3[3].value + f.Check3[0].value + f.Check3[4].value;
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
