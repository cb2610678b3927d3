// Builders shared by the drag tables: switching roads on through the selector, a press point that
// grabs a given drag code in the figure as it is, and drags run as a teacher makes them.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/board.h"
#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "layout/layout.h"
#include "ui/form.h"

namespace kadan {
// Failure messages name a drag code by its number.
inline void PrintTo(DragCode code, std::ostream* os) {
    *os << static_cast<int>(code);
}
}  // namespace kadan

namespace drag_steps {

using kadan::DragCode;

// The roads a scenario switches on with the selector, as the teacher would.
enum RoadBit : unsigned { kV1 = 1u << 0, kV2 = 1u << 1, kH1 = 1u << 2, kH2 = 1u << 3 };

inline void ClickRoadBoxes(kadan::Form1& f, unsigned roads, int wantValue) {
    const struct {
        unsigned bit;
        int box;
    } boxes[] = {{kV1, 1}, {kV2, 2}, {kH1, 3}, {kH2, 4}};
    for (const auto& b : boxes) {
        if ((roads & b.bit) == 0) continue;
        ASSERT_TRUE(f.Check3[b.box].enabled) << "Check3(" << b.box << ") disabled";
        kadan::ClickControl(f, f.Check3[b.box]);
        ASSERT_EQ(f.Check3[b.box].value, wantValue) << "Check3(" << b.box << ")";
    }
}

inline std::string TestName(const std::string& scenario) {
    std::string out;
    for (char c : scenario) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// One pointer move of a drag: what the teacher grabbed and the pointer's movement since the
// previous event. Consecutive steps with the same code are one drag; a new code is a new drag.
struct Step {
    DragCode code;
    float dx, dy;

    Step(DragCode c, float x, float y) : code(c), dx(x), dy(y) {}
    // Tables may give a code by its number, as the lesson's material does.
    Step(int c, float x, float y) : Step(static_cast<DragCode>(c), x, y) {}
};

inline bool InBand(float p, float start, float size) {
    return start <= p && p <= start + size;
}

// A row of the bed that no switched-on horizontal road reaches, and a column that no switched-on
// vertical road reaches, so that a press there grabs only the road it aims at. When none is clear
// the press lands outside the bed and the grab assertion reports it.
inline float ClearRow(const kadan::Form1& f) {
    const auto& h = f.fig.Shape4;
    for (float y : {250.0f, 290.0f, 120.0f, 395.0f, 480.0f, 520.0f, 560.0f, 105.0f, 575.0f}) {
        if (InBand(y, h[0].top, h[0].height)) continue;
        if (kadan::RoadOn(f, kadan::Road::H1) && InBand(y, h[1].top, h[1].height)) continue;
        if (kadan::RoadOn(f, kadan::Road::H2) && InBand(y, h[2].top, h[2].height)) continue;
        return y;
    }
    return -1;
}

inline float ClearColumn(const kadan::Form1& f) {
    const auto& v = f.fig.Shape3;
    for (float x : {300.0f, 160.0f, 350.0f, 420.0f, 460.0f, 550.0f, 650.0f, 700.0f, 745.0f}) {
        if (InBand(x, v[0].left, v[0].width)) continue;
        if (kadan::RoadOn(f, kadan::Road::V1) && InBand(x, v[1].left, v[1].width)) continue;
        if (kadan::RoadOn(f, kadan::Road::V2) && InBand(x, v[2].left, v[2].width)) continue;
        return x;
    }
    return -1;
}

// Where a press grabs `code` in the figure as it is now: 20 px into a road's body (both roads' for
// a crossing), 1 px inside an edge of V0 or H0.
inline std::pair<float, float> GrabPoint(const kadan::Form1& f, DragCode code) {
    using kadan::Axis;
    using kadan::DragKind;
    using kadan::Road;
    const kadan::DragFacts& d = kadan::FactsOf(code);
    // Along each axis: the point inside the grabbed road, or a clear row or column when the code
    // grabs no road of that axis.
    const auto at = [&](Road road, Axis axis, float clear) {
        if (road == Road::None) return clear;
        const kadan::RectShape& r = kadan::RoadShape(f.fig, road);
        switch (d.kind) {
            case DragKind::NearEdge:
                return kadan::NearSide(r, axis) + 1;
            case DragKind::FarEdge:
                return kadan::NearSide(r, axis) + kadan::Size(r, axis) - 1;
            default:
                return kadan::NearSide(r, axis) + 20;
        }
    };
    return {at(d.vertical, Axis::Vertical, ClearColumn(f)),
            at(d.horizontal, Axis::Horizontal, ClearRow(f))};
}

// Runs the steps as the teacher's drags: a left press where the step's code is grabbed (checked),
// the moves, and the release before the next drag and at the end.
inline void RunDrags(kadan::Form1& f, const std::vector<Step>& steps) {
    float x = 0, y = 0;
    DragCode held = DragCode::None;
    for (const Step& s : steps) {
        if (s.code != held) {
            if (held != DragCode::None) kadan::MouseUp(f, kadan::kLeftButton, 0, x, y);
            std::tie(x, y) = GrabPoint(f, s.code);
            kadan::MouseDown(f, kadan::kLeftButton, 0, x, y);
            ASSERT_EQ(f.state.dragMode, s.code) << "press at (" << x << ", " << y << ")";
            held = s.code;
        }
        x += s.dx;
        y += s.dy;
        kadan::MouseMove(f, kadan::kLeftButton, 0, x, y);
    }
    if (held != DragCode::None) kadan::MouseUp(f, kadan::kLeftButton, 0, x, y);
}

}  // namespace drag_steps
