// What a hand-out costs: the PDF of a board full of ink, written to a file as --export-pdf and
// "print to file" write it, with the panel's steps shown. The ink is 4,000 strokes of the pen's
// colours over the whole board from a fixed seed, kept at 1 and at 2 image pixels per board pixel
// (a window on a dense screen). Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names
// another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include "bench_application.h"
#include "board/board.h"
#include "interaction/equation_panel.h"
#include "ui/form.h"
#include "ui/qt/fonts.h"
#include "ui/qt/print_handout.h"
#include "ui/qt/qt_color.h"
#include "ui/qt/raster_image.h"

namespace {

using kadan::bench::EnsureApplication;

void FillWithInk(kadan::RasterLayer& raster, int width, int height) {
    std::mt19937 random(20261224);
    std::uniform_real_distribution<float> x(0, static_cast<float>(width));
    std::uniform_real_distribution<float> y(0, static_cast<float>(height));
    const kadan::Rgb colours[] = {{255, 0, 0}, {0, 0, 255}, {0, 0, 0}};
    for (int i = 0; i < 4000; ++i) {
        const float x1 = x(random), y1 = y(random);
        raster.DrawSegment(x1, y1, x1 + x(random) / 8, y1 + y(random) / 8, colours[i % 3], 5);
    }
}

void BM_HandoutPdfFullOfInk(benchmark::State& state) {
    EnsureApplication();
    kadan::qt::InstallFontSubstitutions();
    kadan::Form1 form;
    const kadan::Board& board = form.kokuban;
    kadan::qt::RasterImage raster(QSize(board.place.width, board.place.height),
                                  kadan::qt::ToQColor(board.backColor),
                                  static_cast<qreal>(state.range(0)));
    form.kokuban.raster = &raster;
    kadan::FormLoad(form);
    FillWithInk(raster, board.place.width, board.place.height);
    form.equation.field = "48";
    kadan::ShowEquationSteps(form);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("handout.pdf"));
    for (auto _ : state) {
        const QString failed = kadan::qt::WriteHandoutPdf(form, raster.image(), path);
        if (!failed.isEmpty()) state.SkipWithError(failed.toUtf8().constData());
    }
    state.counters["pdf_kB"] = static_cast<double>(QFileInfo(path).size()) / 1024.0;
    form.kokuban.raster = &form.nullRaster;
}
BENCHMARK(BM_HandoutPdfFullOfInk)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
