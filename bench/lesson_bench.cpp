// Lesson files: saving and opening a board full of ink, the size of a lesson of 20 strokes on
// disk, and what the window's thread spends on the recovery copy at each step. The raster layer
// is the program's own image, at one and at two image pixels per board pixel.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QSize>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "board/board.h"
#include "interaction/interaction.h"
#include "lesson/lesson.h"
#include "ui/form.h"
#include "ui/qt/lesson_store.h"
#include "ui/qt/raster_image.h"

namespace {

using kadan::Form1;

struct Desk {
    explicit Desk(double ratio) : raster(QSize(901, 681), QColor(255, 255, 255), ratio) {
        f.kokuban.raster = &raster;
        kadan::FormLoad(f);
        kadan::ClickControl(f, f.Command5[0]);
    }
    ~Desk() { f.kokuban.raster = &f.nullRaster; }

    void Stroke(float x, float y, int segments, float step) {
        kadan::MouseDown(f, kadan::kLeftButton, 0, x, y);
        for (int k = 1; k <= segments; ++k)
            kadan::MouseMove(f, kadan::kLeftButton, 0, x + step * static_cast<float>(k),
                             y + 6.0f * std::sin(0.5f * static_cast<float>(k)));
        kadan::MouseUp(f, kadan::kLeftButton, 0, x + step * static_cast<float>(segments), y);
    }

    // Handwriting over the whole board: a wavy line every 12 px from top to bottom, in the three
    // pens by turns.
    void FillWithInk() {
        int row = 0;
        for (float y = 10; y < 675; y += 12, ++row) {
            kadan::ClickControl(f, f.Option1[static_cast<std::size_t>(row % 3)]);
            Stroke(5, y, 148, 6.0f);
        }
    }

    Form1 f;
    kadan::qt::RasterImage raster;
};

void BM_SaveFullBoard(benchmark::State& state, double ratio) {
    Desk desk(ratio);
    desk.FillWithInk();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = kadan::SaveLesson(desk.f);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK_CAPTURE(BM_SaveFullBoard, ratio_1, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveFullBoard, ratio_2, 2.0)->Unit(benchmark::kMillisecond);

void BM_OpenFullBoard(benchmark::State& state, double ratio) {
    Desk saved(ratio);
    saved.FillWithInk();
    const std::string file = kadan::SaveLesson(saved.f);
    Desk desk(ratio);
    for (auto _ : state) {
        const kadan::LessonCheck check = kadan::LoadLesson(desk.f, file);
        if (!check.ok) state.SkipWithError(check.message.c_str());
    }
}
BENCHMARK_CAPTURE(BM_OpenFullBoard, ratio_1, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFullBoard, ratio_2, 2.0)->Unit(benchmark::kMillisecond);

// Twenty strokes of handwriting across the board, as a lesson's notes are.
void BM_TwentyStrokesOnDisk(benchmark::State& state) {
    Desk desk(1.0);
    for (int n = 0; n < 20; ++n)
        desk.Stroke(40.0f + 420.0f * static_cast<float>(n % 2), 40.0f + 30.0f * (n / 2), 60, 6.0f);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = kadan::SaveLesson(desk.f).size();
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_TwentyStrokesOnDisk)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window's part of a recovery copy: the board's settings taken and handed over with a shared
// copy of the ink; the writer's thread encodes and writes.
void BM_RecoveryHandOver(benchmark::State& state, double ratio) {
    Desk desk(ratio);
    desk.FillWithInk();
    QTemporaryDir dir;
    kadan::qt::RecoveryWriter writer(kadan::qt::RecoveryPath(dir.path()));
    for (auto _ : state) writer.keep(kadan::CaptureLessonBoard(desk.f), desk.raster.image());
    writer.flush();
}
BENCHMARK_CAPTURE(BM_RecoveryHandOver, ratio_1, 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RecoveryHandOver, ratio_2, 2.0)->Unit(benchmark::kMicrosecond);

}  // namespace
