// The equation panel's costs: solving an area exactly (every digit by integer comparisons), the
// equation line that every pointer move now rewrites, applying a width with its refresh, and
// laying the panel out with its wrapped lines (with a measurer that costs nothing, so the figure is
// the layout's own).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "board/board.h"
#include "board/panel_layout.h"
#include "equation/equation.h"
#include "interaction/equation_panel.h"
#include "layout/layout.h"
#include "ui/form.h"

namespace {

class FixedMeasurer final : public kadan::TextMeasurer {
  public:
    kadan::TextSize Measure(std::string_view text, std::string_view, int px, bool) const override {
        return {static_cast<int>(text.size()) * px / 3, px};
    }
};

void BM_LayOutEquationPanel(benchmark::State& state) {
    auto f = std::make_unique<kadan::Form1>();
    kadan::FormLoad(*f);
    f->equation.field = "8.09";
    kadan::ShowEquationSteps(*f);
    const FixedMeasurer m;
    for (auto _ : state) benchmark::DoNotOptimize(kadan::LayOutEquationPanel(*f, m));
}
BENCHMARK(BM_LayOutEquationPanel);

void BM_SolveForWidth(benchmark::State& state, int nv, int nh, std::int64_t hundredths) {
    for (auto _ : state) benchmark::DoNotOptimize(kadan::SolveForWidth(nv, nh, hundredths));
}
BENCHMARK_CAPTURE(BM_SolveForWidth, rational_48, 1, 1, 4800);
BENCHMARK_CAPTURE(BM_SolveForWidth, surd_50, 1, 1, 5000);
BENCHMARK_CAPTURE(BM_SolveForWidth, three_each_way_20, 3, 3, 2000);
BENCHMARK_CAPTURE(BM_SolveForWidth, tiny_root_79_99, 3, 3, 7999);

// What a move that changed the width pays for the line.
void BM_FigureEquation(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kadan::FigureEquation(2, 3, " 65.69444"));
}
BENCHMARK(BM_FigureEquation);

// What any other move pays: the inputs compared, nothing written.
void BM_UpdateEquationLine(benchmark::State& state) {
    auto f = std::make_unique<kadan::Form1>();
    kadan::FormLoad(*f);
    f->fig.Text2.text = " 65.69444";
    for (auto _ : state) {
        kadan::UpdateEquationLine(*f);
        benchmark::DoNotOptimize(f->equation.line.data());
    }
}
BENCHMARK(BM_UpdateEquationLine);

// Alternates two areas, so every pass really changes the width and refreshes the figure.
void BM_ApplyEquationWidth(benchmark::State& state) {
    auto f = std::make_unique<kadan::Form1>();
    kadan::FormLoad(*f);
    bool wide = false;
    for (auto _ : state) {
        f->equation.field = wide ? "48" : "50";
        wide = !wide;
        kadan::ApplyEquationWidth(*f);
        benchmark::DoNotOptimize(f->fig.Shape3[0].width);
    }
}
BENCHMARK(BM_ApplyEquationWidth);

}  // namespace
