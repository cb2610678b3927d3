// What undo costs: a memo stroke through the history against the same stroke straight through the
// rules, undoing a clear of a well-written board, and the memory a whole lesson leaves behind. The
// raster layer is the program's own image, at one and at two image pixels per board pixel.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QSize>
#include <chrono>
#include <cmath>
#include <memory>

#include "bench_support.h"
#include "board/board.h"
#include "history/history.h"
#include "interaction/interaction.h"
#include "ui/form.h"
#include "ui/qt/raster_image.h"

namespace {

using kadan::Form1;
using kadan::History;
using kadan::bench::StatusKb;

constexpr int kSegmentsPerStroke = 40;
constexpr float kSegmentLength = 6.0f;
// Strokes per board: rows of three, 30 px apart, fill it from top to bottom.
constexpr int kStrokesPerBoard = 66;

// A board's form with the program's raster layer, memo mode on.
struct Desk {
    explicit Desk(double ratio) : raster(QSize(901, 681), QColor(255, 255, 255), ratio) {
        f.kokuban.raster = &raster;
        kadan::FormLoad(f);
        history = std::make_unique<History>(f);
        history->Click(f.Command5[0]);
    }
    ~Desk() { f.kokuban.raster = &f.nullRaster; }

    Form1 f;
    kadan::qt::RasterImage raster;
    std::unique_ptr<History> history;
};

// Handwriting: a wavy line of short segments, the n-th stroke of a board in its own place.
struct StrokePath {
    explicit StrokePath(int n)
        : x(40.0f + 280.0f * static_cast<float>(n % 3)),
          y(40.0f + 28.0f * static_cast<float>(n / 3 % 22)) {}
    float At(int k) const { return y + 8.0f * std::sin(0.7f * static_cast<float>(k)); }
    float x, y;
};

template <class Press, class Move, class Release>
void DrawStroke(int n, Press press, Move move, Release release) {
    const StrokePath p(n);
    press(p.x, p.At(0));
    for (int k = 1; k <= kSegmentsPerStroke; ++k)
        move(p.x + kSegmentLength * static_cast<float>(k), p.At(k));
    release(p.x + kSegmentLength * kSegmentsPerStroke, p.At(kSegmentsPerStroke));
}

void RecordedStroke(Desk& d, int n) {
    History& h = *d.history;
    DrawStroke(
        n, [&](float x, float y) { h.Press(kadan::kLeftButton, x, y); },
        [&](float x, float y) { h.Move(kadan::kLeftButton, x, y); },
        [&](float x, float y) { h.Release(kadan::kLeftButton, x, y); });
}

void PlainStroke(Desk& d, int n) {
    Form1& f = d.f;
    DrawStroke(
        n, [&](float x, float y) { kadan::MouseDown(f, kadan::kLeftButton, 0, x, y); },
        [&](float x, float y) { kadan::MouseMove(f, kadan::kLeftButton, 0, x, y); },
        [&](float x, float y) { kadan::MouseUp(f, kadan::kLeftButton, 0, x, y); });
}

// The same strokes, one straight through the rules and one through the history, taken in turn
// so that both see the same machine: one pair of strokes of 40 segments per iteration, over boards
// that fill up and are wiped every 66 strokes (the wipe not timed). The counters give the time of
// one segment each way (pen step, refresh and the segment drawn into the layer) and what the
// history adds to it.
void BM_StrokeRecording(benchmark::State& state, double ratio) {
    using Clock = std::chrono::steady_clock;
    Desk rules(ratio), recorded(ratio);
    Clock::duration rulesTime{}, historyTime{};
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PlainStroke(rules, n);
        const auto t1 = Clock::now();
        RecordedStroke(recorded, n);
        const auto t2 = Clock::now();
        rulesTime += t1 - t0;
        historyTime += t2 - t1;
        if (++n % kStrokesPerBoard == 0) {
            state.PauseTiming();
            rules.history->Click(rules.f.Command5[1]);
            recorded.history->Click(recorded.f.Command5[1]);
            state.ResumeTiming();
        }
    }
    if (recorded.history->UndoCount() == 0) state.SkipWithError("no step recorded");
    const double segments = static_cast<double>(state.iterations()) * kSegmentsPerStroke;
    const double rulesNs = std::chrono::duration<double, std::nano>(rulesTime).count() / segments;
    const double historyNs =
        std::chrono::duration<double, std::nano>(historyTime).count() / segments;
    state.counters["rules_ns_per_segment"] = rulesNs;
    state.counters["history_ns_per_segment"] = historyNs;
    state.counters["added_percent"] = 100.0 * (historyNs - rulesNs) / rulesNs;
}
BENCHMARK_CAPTURE(BM_StrokeRecording, ratio_1, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StrokeRecording, ratio_2, 2.0)->Unit(benchmark::kMicrosecond);

// Undo of "ﾒﾓｸﾘｱ" on a board written full (66 strokes across it); the redo between is not timed.
void BM_UndoClear(benchmark::State& state, double ratio) {
    Desk d(ratio);
    for (int n = 0; n < kStrokesPerBoard; ++n) RecordedStroke(d, n);
    d.history->Click(d.f.Command5[1]);
    const std::size_t clearBytes = d.history->Bytes();
    for (auto _ : state) {
        if (!d.history->Undo()) state.SkipWithError("nothing to undo");
        state.PauseTiming();
        d.raster.takeDirty();
        d.history->Redo();
        state.ResumeTiming();
    }
    state.counters["history_kB"] = static_cast<double>(clearBytes) / 1024.0;
}
BENCHMARK_CAPTURE(BM_UndoClear, ratio_1, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoClear, ratio_2, 2.0)->Unit(benchmark::kMillisecond);

// A lesson of 1,000 strokes and 50 clears (20 strokes between clears), all through the history:
// resident memory before and after, and what the history holds.
void BM_LessonMemory(benchmark::State& state, double ratio) {
    for (auto _ : state) {
        const double rssBefore = StatusKb("VmRSS");
        Desk d(ratio);
        int n = 0;
        for (int clear = 0; clear < 50; ++clear) {
            for (int s = 0; s < 20; ++s) RecordedStroke(d, n++);
            d.history->Click(d.f.Command5[1]);
        }
        const double rssAfter = StatusKb("VmRSS");
        state.counters["rss_kB_before"] = rssBefore;
        state.counters["rss_kB_after"] = rssAfter;
        state.counters["rss_kB_growth"] = rssAfter - rssBefore;
        state.counters["history_MiB"] = static_cast<double>(d.history->Bytes()) / (1 << 20);
        state.counters["steps_kept"] = static_cast<double>(d.history->UndoCount());
        state.counters["steps_dropped"] = static_cast<double>(d.history->Dropped());
    }
}
BENCHMARK_CAPTURE(BM_LessonMemory, ratio_1, 1.0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LessonMemory, ratio_2, 2.0)->Iterations(1)->Unit(benchmark::kMillisecond);

// A dense lesson: strokes that zig-zag over the whole board, up and down, 8 px apart from left to
// right, so that every tile holds ink of every stroke; each stroke starts a little to the right
// of the one before, and "ﾒﾓｸﾘｱ" wipes the board after every `strokesPerClear` strokes; 200
// strokes in all. The counters say what the history holds and what each kind of step costs.
constexpr int kZigZagStrokes = 200;
constexpr float kZigZagPitch = 8.0f;
constexpr float kZigZagSegment = 40.0f;

void ZigZagStroke(History& h, float offset) {
    float x = 6.0f + offset, y = 6.0f;
    h.Press(kadan::kLeftButton, x, y);
    constexpr int kSegments = static_cast<int>(670.0f / kZigZagSegment);
    for (int leg = 0; x + kZigZagPitch < 896.0f; ++leg) {
        const float toY = leg % 2 == 0 ? 676.0f : 6.0f;
        const float fromX = x, fromY = y;
        for (int k = 1; k <= kSegments; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(kSegments);
            x = fromX + kZigZagPitch * t;
            y = fromY + (toY - fromY) * t;
            h.Move(kadan::kLeftButton, x, y);
        }
    }
    h.Release(kadan::kLeftButton, x, y);
}

void BM_ZigZagLesson(benchmark::State& state, double ratio) {
    const int strokesPerClear = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Desk d(ratio);
        History& h = *d.history;
        double strokeBytes = 0, clearBytes = 0;
        int clears = 0;
        for (int n = 0; n < kZigZagStrokes; ++n) {
            std::size_t was = h.Bytes();
            ZigZagStroke(h, 2.0f * static_cast<float>(n % strokesPerClear));
            strokeBytes += static_cast<double>(h.Bytes() - was);
            if ((n + 1) % strokesPerClear == 0) {
                was = h.Bytes();
                h.Click(d.f.Command5[1]);
                clearBytes += static_cast<double>(h.Bytes() - was);
                ++clears;
            }
        }
        state.counters["history_MiB"] = static_cast<double>(h.Bytes()) / (1 << 20);
        state.counters["steps_kept"] = static_cast<double>(h.UndoCount());
        state.counters["steps_dropped"] = static_cast<double>(h.Dropped());
        // Before anything was dropped the growth is the step's own cost (and what reading the
        // step before it added).
        if (h.Dropped() == 0) {
            state.counters["stroke_kB"] = strokeBytes / kZigZagStrokes / 1024.0;
            if (clears > 0) state.counters["clear_kB"] = clearBytes / clears / 1024.0;
        }
    }
}
BENCHMARK_CAPTURE(BM_ZigZagLesson, ratio_1, 1.0)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZigZagLesson, ratio_2, 2.0)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What one step of each kind holds, as counted against the bound: a drag, a road switched on, a
// handwritten stroke on a clean part of the board and one beside the line above it, "ﾒﾓｸﾘｱ" of a
// board written full, and a stroke of the zig-zag lesson with its clear.
void BM_StepCosts(benchmark::State& state, double ratio) {
    for (auto _ : state) {
        Desk d(ratio);
        History& h = *d.history;
        Form1& f = d.f;
        auto cost = [&](const char* name, auto&& step) {
            const std::size_t was = h.Bytes();
            step();
            state.counters[name] = static_cast<double>(h.Bytes() - was);
        };
        h.Click(f.Command5[0]);  // memo mode off, for the drag
        cost("drag_B", [&] {
            h.Press(kadan::kLeftButton, 590, 250);
            h.Move(kadan::kLeftButton, 600, 250);
            h.Release(kadan::kLeftButton, 600, 250);
        });
        cost("road_on_B", [&] { h.Click(f.Check3[1]); });
        h.Click(f.Command5[0]);
        cost("stroke_B", [&] { RecordedStroke(d, 0); });
        cost("stroke_below_B", [&] { RecordedStroke(d, 3); });
        for (int n = 1; n < kStrokesPerBoard; ++n)
            if (n != 3) RecordedStroke(d, n);
        cost("clear_full_board_B", [&] { h.Click(f.Command5[1]); });
        cost("zigzag_stroke_B", [&] { ZigZagStroke(h, 0); });
        cost("zigzag_clear_B", [&] { h.Click(f.Command5[1]); });
    }
}
BENCHMARK_CAPTURE(BM_StepCosts, ratio_1, 1.0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepCosts, ratio_2, 2.0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
