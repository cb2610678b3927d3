// The cost of the toolkit-free rules on the hot path: one pass of the drag cycle per pointer move,
// for every kind of drag, on the busiest figure (all six roads on), and the readouts' number text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/board.h"
#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "layout/layout.h"
#include "ui/form.h"

namespace {

using kadan::Form1;

struct Point {
    float x = 0, y = 0;
};

// How a drag starts: an optional control to click first, then a press that must grab `code`.
struct DragStart {
    bool memoMode = false;
    bool press = true;
    Point at;
    kadan::DragCode code = kadan::DragCode::None;
    Point step;  // the pointer swings between `at` and `at + step`, well clear of every stop
};

// The lesson's figure with V1, V2, H1 and H2 switched on, built through the window's handlers as a
// teacher's clicks would build it.
std::unique_ptr<Form1> AllRoadsOn() {
    auto f = std::make_unique<Form1>();
    kadan::FormLoad(*f);
    for (int i = 1; i <= 4; ++i) kadan::ClickControl(*f, f->Check3[i]);
    return f;
}

bool RoadsEqual(const kadan::Figure& a, const kadan::Figure& b) {
    return a.Shape3 == b.Shape3 && a.Shape4 == b.Shape4;
}

// Presses, checks that the press grabbed what the scenario wants and that one swing out and back
// moves the figure and returns it exactly, then times the swings.
void BM_DragCycle(benchmark::State& state, DragStart start) {
    auto f = AllRoadsOn();
    for (int i = 1; i <= 4; ++i) {
        if (f->Check3[i].value != 1) {
            state.SkipWithError("a road selector box did not switch its road on");
            return;
        }
    }
    if (start.memoMode) kadan::ClickControl(*f, f->Command5[0]);
    const int button = start.press ? kadan::kLeftButton : 0;
    if (start.press) kadan::MouseDown(*f, kadan::kLeftButton, 0, start.at.x, start.at.y);
    if (f->state.dragMode != start.code) {
        state.SkipWithError(
            ("press grabbed code " + std::to_string(static_cast<int>(f->state.dragMode))).c_str());
        return;
    }
    if (start.memoMode && f->state.penDown != 1) {
        state.SkipWithError("the memo pen did not go down");
        return;
    }

    const Point out{start.at.x + start.step.x, start.at.y + start.step.y};
    const kadan::Figure before = f->fig;
    kadan::MouseMove(*f, button, 0, out.x, out.y);
    const bool moved = !RoadsEqual(before, f->fig);
    kadan::MouseMove(*f, button, 0, start.at.x, start.at.y);
    if (moved != (start.code != kadan::DragCode::None) || !RoadsEqual(before, f->fig)) {
        state.SkipWithError("a swing did not move the roads out and back");
        return;
    }

    bool outward = true;
    for (auto _ : state) {
        const Point& p = outward ? out : start.at;
        kadan::MouseMove(*f, button, 0, p.x, p.y);
        benchmark::DoNotOptimize(f->fig.Text2.text.data());
        outward = !outward;
    }
    if (!outward) kadan::MouseMove(*f, button, 0, start.at.x, start.at.y);
    if (!RoadsEqual(before, f->fig)) state.SkipWithError("the drag hit a stop");
    state.SetItemsProcessed(state.iterations());
}

// V0 spans x 570..630, H0 y 400..460; V1 480..540, V2 180..240, H1 310..370, H2 130..190.
BENCHMARK_CAPTURE(BM_DragCycle, road_body_V0,
                  DragStart{.at = {600, 250}, .code = kadan::DragCode::BodyV0, .step = {2, 0}});
BENCHMARK_CAPTURE(BM_DragCycle, right_edge_V0,
                  DragStart{
                      .at = {625, 250}, .code = kadan::DragCode::RightEdgeV0, .step = {2, 0}});
BENCHMARK_CAPTURE(BM_DragCycle, crossing_V0_H0,
                  DragStart{.at = {600, 430}, .code = kadan::DragCode::CrossV0H0, .step = {2, 2}});
BENCHMARK_CAPTURE(BM_DragCycle, no_drag,
                  DragStart{.press = false, .at = {300, 250}, .step = {2, 2}});
BENCHMARK_CAPTURE(BM_DragCycle, memo_pen_down,
                  DragStart{.memoMode = true, .at = {300, 250}, .step = {2, 2}});

void BM_NumberToText(benchmark::State& state, float value) {
    for (auto _ : state) {
        std::string text = kadan::NumberToText(value);
        benchmark::DoNotOptimize(text.data());
    }
}

// The readouts' typical values: a whole number, a width of 62 px in metres, a small fraction.
BENCHMARK_CAPTURE(BM_NumberToText, area_63, 63.0f);
BENCHMARK_CAPTURE(BM_NumberToText, width_62px, 62.0f / 60.0f);
BENCHMARK_CAPTURE(BM_NumberToText, small_0_05, 0.05f);

}  // namespace

BENCHMARK_MAIN();
