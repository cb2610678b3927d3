// What the screen costs: painting the whole window and the whole board, repainting what one step of
// a road drag changes, and one memo segment on a fresh raster layer and on one that has taken
// 100,000 strokes. The window runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <random>
#include <string>

#include "bench_application.h"
#include "bench_support.h"
#include "board/picture.h"
#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "ui/form.h"
#include "ui/qt/board_view.h"
#include "ui/qt/figure_changes.h"
#include "ui/qt/figure_geometry.h"
#include "ui/qt/figure_painter.h"
#include "ui/qt/main_window.h"
#include "ui/qt/raster_image.h"
#include "ui/qt/session.h"
#include "ui/qt/text_measurer.h"

namespace {

using kadan::bench::StatusKb;
using kadan::qt::Session;

using kadan::bench::EnsureApplication;

enum class Scene {
    Initial,           // the start-up figure: V0 and H0, readouts hidden
    AllRoadsReadouts,  // all six roads on, both readouts shown
};

void Click(Session& s, kadan::Control& c) {
    if (auto* button = qobject_cast<QAbstractButton*>(s.window().widgetFor(c))) button->click();
}

QPointF BoardToLocal(Session& s, QPointF board) {
    return s.window().board()->boardToLocal().map(board);
}

void SendMouse(Session& s, QEvent::Type type, QPointF board, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QWidget* view = s.window().board();
    const QPointF local = BoardToLocal(s, board);
    QMouseEvent event(type, local, view->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

// Runs what is waiting, as the event loop would: every posted event, then the paint through the
// window's backing store. Sending only the update requests would leave the other posted events
// queued, and the queue that grows with every iteration would make each look-up slower than the
// one before, so that a step timed longer came out slower.
void FlushPaint() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// A shown window with the scene built by clicks on its controls, as a teacher would build it. An
// empty string when it worked, else what went wrong.
std::string Prepare(Session& s, Scene scene) {
    kadan::Form1& f = s.form();
    if (scene == Scene::AllRoadsReadouts) {
        for (int i = 1; i <= 4; ++i) Click(s, f.Check3[i]);
        Click(s, f.Check1);
        Click(s, f.Check2);
        for (int i = 1; i <= 4; ++i)
            if (f.Check3[i].value != 1) return "a road selector box did not switch its road on";
        if (!f.fig.Text1[0].visible || !f.fig.Text2.visible) return "the readouts are not shown";
    }
    s.window().show();
    // The readout texts follow only a move over the board; this one, left of the bed, grabs
    // nothing.
    SendMouse(s, QEvent::MouseMove, {50, 640}, Qt::NoButton, Qt::NoButton);
    if (scene == Scene::AllRoadsReadouts && f.fig.Text2.text.empty())
        return "the area readout has no text";
    QCoreApplication::processEvents();
    return {};
}

int RegionPixels(const QRegion& r) {
    int n = 0;
    for (const QRect& rect : r) n += rect.width() * rect.height();
    return n;
}

// The board's picture at its own size, measured by Qt's fonts.
kadan::Picture PictureOf(const kadan::Board& board, const kadan::Figure& fig) {
    static const kadan::qt::FontMeasurer* measurer = new kadan::qt::FontMeasurer;
    return kadan::ComputePicture(board, fig, 1.0, *measurer);
}

// Paints `area` of the board into `image` as the board's paint event does: one rectangle at a
// time, the items that reach it under its clip.
void PaintArea(QImage& image, const kadan::Picture& pic, const QImage& raster,
               const QRegion& area) {
    QPainter painter(&image);
    for (const QRect& r : area) {
        painter.setClipRect(r);
        kadan::qt::PaintPicture(painter, pic, raster, r);
    }
}

QImage PaintAll(const kadan::Picture& pic, const QImage& raster) {
    QImage image(pic.board.width, pic.board.height, QImage::Format_RGB32);
    PaintArea(image, pic, raster, QRegion(image.rect()));
    return image;
}
QImage PaintAll(const kadan::Form1& f, const QImage& raster) {
    return PaintAll(PictureOf(f.kokuban, f.fig), raster);
}

// ----- The whole window and the whole board -----

void BM_WindowRender(benchmark::State& state, Scene scene) {
    EnsureApplication();
    Session s;
    if (const std::string err = Prepare(s, scene); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    QWidget& w = s.window();
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    w.render(&image);
    // The window's green at its corner, and the whole board where it belongs.
    const kadan::Place& board = s.form().kokuban.place;
    if (image.pixelColor(2, 2) != QColor(128, 255, 128) ||
        image.copy(board.left, board.top, board.width, board.height) !=
            PaintAll(s.form(), s.raster().image())) {
        state.SkipWithError("the rendered window does not show the window and the board");
        return;
    }
    for (auto _ : state) {
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
}
BENCHMARK_CAPTURE(BM_WindowRender, initial, Scene::Initial)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowRender, all_roads_readouts, Scene::AllRoadsReadouts)
    ->Unit(benchmark::kMicrosecond);

// grab() also makes a new pixmap each time, as a screenshot does.
void BM_WindowGrab(benchmark::State& state, Scene scene) {
    EnsureApplication();
    Session s;
    if (const std::string err = Prepare(s, scene); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (auto _ : state) {
        QPixmap shot = s.window().grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}
BENCHMARK_CAPTURE(BM_WindowGrab, initial, Scene::Initial)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowGrab, all_roads_readouts, Scene::AllRoadsReadouts)
    ->Unit(benchmark::kMicrosecond);

void BM_PaintWholeBoard(benchmark::State& state, Scene scene) {
    EnsureApplication();
    Session s;
    if (const std::string err = Prepare(s, scene); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    const kadan::Picture pic = PictureOf(s.form().kokuban, s.form().fig);
    const QRect all = kadan::qt::ToQRect(pic.board);
    QImage image(all.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        kadan::qt::PaintPicture(painter, pic, s.raster().image(), all);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
}
BENCHMARK_CAPTURE(BM_PaintWholeBoard, initial, Scene::Initial)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintWholeBoard, all_roads_readouts, Scene::AllRoadsReadouts)
    ->Unit(benchmark::kMicrosecond);

// ----- One step of a road drag -----

// V0's body is grabbed at (600, 300) and swung between x 600 and 602: well clear of every stop in
// both scenes (V0 spans 570..630, the bed's right edge is at 750, V1 lies to the left).
constexpr QPointF kGrab{600, 300};
constexpr QPointF kSwing{602, 300};

// The board pixels that differ between two paintings.
QRect DifferingPixels(const QImage& a, const QImage& b, int* count) {
    QRect bounds;
    *count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            ++*count;
            bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// A press that grabbed V0's body and one swing out and back through the board widget, with the
// changed area of each half worked out as the board view works it out.
struct RoadStep {
    kadan::Figure back, out;  // the figure at x 600 and at x 602
    kadan::Picture backPicture, outPicture;
    QRegion area;  // what the step out changed
    std::string error;
};

RoadStep GrabAndSwing(Session& s) {
    RoadStep step;
    kadan::Form1& f = s.form();
    SendMouse(s, QEvent::MouseButtonPress, kGrab, Qt::LeftButton, Qt::LeftButton);
    if (f.state.dragMode != kadan::DragCode::BodyV0) {
        step.error = "the press grabbed code " + std::to_string(static_cast<int>(f.state.dragMode));
        return step;
    }
    // The eraser marker follows every move, hidden or not: one move onto the grab point first,
    // so that the swing's two ends are whole figures.
    SendMouse(s, QEvent::MouseMove, kGrab, Qt::NoButton, Qt::LeftButton);
    step.back = f.fig;
    SendMouse(s, QEvent::MouseMove, kSwing, Qt::NoButton, Qt::LeftButton);
    step.out = f.fig;
    step.backPicture = PictureOf(f.kokuban, step.back);
    step.outPicture = PictureOf(f.kokuban, step.out);
    step.area = kadan::qt::ChangedArea(step.backPicture, step.outPicture);
    const kadan::Figure before = f.fig;
    SendMouse(s, QEvent::MouseMove, kGrab, Qt::NoButton, Qt::LeftButton);
    if (step.out.Shape3[0].left != step.back.Shape3[0].left + 2 || !(f.fig == step.back))
        step.error = "the swing did not move V0 by 2 px and back";
    else if (kadan::qt::ChangedArea(PictureOf(f.kokuban, before), PictureOf(f.kokuban, f.fig)) !=
             step.area)
        step.error = "the step back changed another area than the step out";
    return step;
}

// Sizes of the repainted area against the pixels that really changed.
void ReportArea(benchmark::State& state, const RoadStep& step, const QImage& raster) {
    state.counters["area_px"] = RegionPixels(step.area);
    state.counters["area_rects"] = step.area.rectCount();
    state.counters["area_bound_w"] = step.area.boundingRect().width();
    state.counters["area_bound_h"] = step.area.boundingRect().height();
    const QImage back = PaintAll(step.backPicture, raster);
    const QImage out = PaintAll(step.outPicture, raster);
    int changed = 0;
    const QRect bounds = DifferingPixels(back, out, &changed);
    state.counters["changed_px"] = changed;
    state.counters["changed_bound_w"] = bounds.width();
    state.counters["changed_bound_h"] = bounds.height();
}

// Only the painting of the changed area, alternating the two figures of the swing.
void BM_RoadStepPaint(benchmark::State& state, Scene scene) {
    EnsureApplication();
    Session s;
    if (std::string err = Prepare(s, scene); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    const RoadStep step = GrabAndSwing(s);
    if (!step.error.empty()) {
        state.SkipWithError(step.error.c_str());
        return;
    }
    const QImage& raster = s.raster().image();
    QImage image = PaintAll(step.backPicture, raster);
    bool outward = true;
    for (auto _ : state) {
        PaintArea(image, outward ? step.outPicture : step.backPicture, raster, step.area);
        benchmark::DoNotOptimize(image.constBits());
        outward = !outward;
    }
    ReportArea(state, step, raster);
    SendMouse(s, QEvent::MouseButtonRelease, kGrab, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK_CAPTURE(BM_RoadStepPaint, initial, Scene::Initial)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoadStepPaint, all_roads_readouts, Scene::AllRoadsReadouts)
    ->Unit(benchmark::kMicrosecond);

// The step as the board view runs it, without a widget: the rules, the new picture, the changed
// area, the paint.
void BM_RoadStepCycle(benchmark::State& state, Scene scene) {
    EnsureApplication();
    Session s;
    if (std::string err = Prepare(s, scene); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    const RoadStep step = GrabAndSwing(s);
    if (!step.error.empty()) {
        state.SkipWithError(step.error.c_str());
        return;
    }
    kadan::Form1& f = s.form();
    const QImage& raster = s.raster().image();
    kadan::Picture shown = PictureOf(f.kokuban, f.fig);
    QImage image = PaintAll(shown, raster);
    bool outward = true;
    int areaPx = 0;
    for (auto _ : state) {
        const QPointF p = outward ? kSwing : kGrab;
        const kadan::Figure before = f.fig;
        kadan::MouseMove(f, kadan::kLeftButton, 0, static_cast<float>(p.x()),
                         static_cast<float>(p.y()));
        QRegion area;
        if (!kadan::LooksAlike(before, f.fig)) {
            kadan::Picture now = PictureOf(f.kokuban, f.fig);
            area = kadan::qt::ChangedArea(shown, now);
            shown = std::move(now);
        }
        area += s.raster().takeDirty();
        PaintArea(image, shown, raster, area);
        benchmark::DoNotOptimize(image.constBits());
        areaPx = RegionPixels(area);
        outward = !outward;
    }
    if (!outward)
        kadan::MouseMove(f, kadan::kLeftButton, 0, static_cast<float>(kGrab.x()),
                         static_cast<float>(kGrab.y()));
    if (!(f.fig == step.back)) state.SkipWithError("the drag hit a stop");
    state.counters["area_px"] = areaPx;
    SendMouse(s, QEvent::MouseButtonRelease, kGrab, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK_CAPTURE(BM_RoadStepCycle, initial, Scene::Initial)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoadStepCycle, all_roads_readouts, Scene::AllRoadsReadouts)
    ->Unit(benchmark::kMicrosecond);

// Collects the regions the board is asked to paint.
class PaintLog : public QObject {
  public:
    QRegion painted;
    int events = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++events;
        }
        return false;
    }
};

// The whole way of a step: the mouse event into the board widget, the rules, its invalidation, the
// paint event and the window's backing store.
void BM_RoadStepWidget(benchmark::State& state, Scene scene) {
    EnsureApplication();
    Session s;
    if (std::string err = Prepare(s, scene); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    const RoadStep step = GrabAndSwing(s);
    if (!step.error.empty()) {
        state.SkipWithError(step.error.c_str());
        return;
    }
    FlushPaint();
    // One step out with the paint events watched: what the widget really repaints.
    PaintLog log;
    QWidget* view = s.window().board();
    view->installEventFilter(&log);
    SendMouse(s, QEvent::MouseMove, kSwing, Qt::NoButton, Qt::LeftButton);
    FlushPaint();
    view->removeEventFilter(&log);
    if (log.events == 0) {
        state.SkipWithError("the step painted nothing");
        return;
    }
    bool outward = false;
    for (auto _ : state) {
        SendMouse(s, QEvent::MouseMove, outward ? kSwing : kGrab, Qt::NoButton, Qt::LeftButton);
        FlushPaint();
        outward = !outward;
    }
    if (!outward) SendMouse(s, QEvent::MouseMove, kGrab, Qt::NoButton, Qt::LeftButton);
    if (!(s.form().fig == step.back)) state.SkipWithError("the drag hit a stop");
    state.counters["painted_px"] = RegionPixels(log.painted);
    state.counters["painted_rects"] = log.painted.rectCount();
    state.counters["paint_events"] = log.events;
    SendMouse(s, QEvent::MouseButtonRelease, kGrab, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK_CAPTURE(BM_RoadStepWidget, initial, Scene::Initial)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoadStepWidget, all_roads_readouts, Scene::AllRoadsReadouts)
    ->Unit(benchmark::kMicrosecond);

// Where a step's repaint goes. The raster layer is copied under the area's clip; the area is two
// rectangles (the road's column, its label and readout below), and an image drawn under such a
// clip takes the toolkit's general span path instead of a plain copy. Drawing it rectangle by
// rectangle without a clip paints the same pixels.
enum class RasterCopy { UnderRegionClip, RectByRect };

void BM_StepAreaRasterCopy(benchmark::State& state, RasterCopy how) {
    EnsureApplication();
    Session s;
    if (std::string err = Prepare(s, Scene::Initial); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    const RoadStep step = GrabAndSwing(s);
    if (!step.error.empty()) {
        state.SkipWithError(step.error.c_str());
        return;
    }
    // Memo strokes across the area, so that the copies have something to get wrong.
    for (int x = 540; x <= 660; x += 30)
        s.raster().DrawSegment(static_cast<float>(x), 90, static_cast<float>(x + 40), 640,
                               kadan::kPalette[kadan::kPenBlue], 5);
    s.raster().takeDirty();
    const QImage& raster = s.raster().image();
    QImage image(raster.size(), QImage::Format_RGB32);
    const auto copy = [&](QImage& target, RasterCopy way) {
        QPainter painter(&target);
        if (way == RasterCopy::UnderRegionClip) {
            painter.setClipRegion(step.area);
            const QRectF bounds(step.area.boundingRect());
            painter.drawImage(bounds, raster, bounds);
        } else {
            for (const QRect& r : step.area) painter.drawImage(QRectF(r), raster, QRectF(r));
        }
    };
    QImage clipped(raster.size(), QImage::Format_RGB32);
    QImage byRect(raster.size(), QImage::Format_RGB32);
    clipped.fill(Qt::black);
    byRect.fill(Qt::black);
    copy(clipped, RasterCopy::UnderRegionClip);
    copy(byRect, RasterCopy::RectByRect);
    if (clipped != byRect) {
        state.SkipWithError("the two ways of copying the raster layer paint different pixels");
        return;
    }
    for (auto _ : state) {
        copy(image, how);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["area_rects"] = step.area.rectCount();
    SendMouse(s, QEvent::MouseButtonRelease, kGrab, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK_CAPTURE(BM_StepAreaRasterCopy, under_region_clip, RasterCopy::UnderRegionClip)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StepAreaRasterCopy, rect_by_rect, RasterCopy::RectByRect)
    ->Unit(benchmark::kMicrosecond);

// After every event that changes the figure the board works out its picture again, measuring the
// captions through the font cache.
void BM_ComputePicture(benchmark::State& state, Scene scene) {
    EnsureApplication();
    Session s;
    if (std::string err = Prepare(s, scene); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    const kadan::Form1& f = s.form();
    std::size_t items = 0;
    for (auto _ : state) {
        const kadan::Picture pic = PictureOf(f.kokuban, f.fig);
        items = pic.items.size();
        benchmark::DoNotOptimize(pic.items.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK_CAPTURE(BM_ComputePicture, initial, Scene::Initial)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputePicture, all_roads_readouts, Scene::AllRoadsReadouts)
    ->Unit(benchmark::kMicrosecond);

// A step of the memo pen the whole way, as the road step above: the red pen's segment into the
// raster layer and the repaint of its padded rectangle (the eraser marker stays hidden).
void BM_PenStepWidget(benchmark::State& state) {
    EnsureApplication();
    Session s;
    if (std::string err = Prepare(s, Scene::Initial); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    kadan::Form1& f = s.form();
    Click(s, f.Command5[0]);
    const QPointF from{300, 250};
    const QPointF to{302, 252};
    SendMouse(s, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    if (f.state.memoMode != 1 || f.state.penDown != 1) {
        state.SkipWithError("the memo pen did not go down");
        return;
    }
    FlushPaint();
    PaintLog log;
    QWidget* view = s.window().board();
    view->installEventFilter(&log);
    SendMouse(s, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    FlushPaint();
    view->removeEventFilter(&log);
    if (log.events == 0) {
        state.SkipWithError("the pen step painted nothing");
        return;
    }
    bool outward = false;
    for (auto _ : state) {
        SendMouse(s, QEvent::MouseMove, outward ? to : from, Qt::NoButton, Qt::LeftButton);
        FlushPaint();
        outward = !outward;
    }
    state.counters["painted_px"] = RegionPixels(log.painted);
    state.counters["painted_rects"] = log.painted.rectCount();
    SendMouse(s, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_PenStepWidget)->Unit(benchmark::kMicrosecond);

// ----- The memo layer -----

constexpr int kPenWidth = 5;
constexpr int kManySegments = 100000;

// A pen stroke's typical step: a few pixels, in red.
void DrawProbeSegment(kadan::qt::RasterImage& raster) {
    raster.DrawSegment(400, 300, 403, 302, kadan::kPalette[kadan::kPenRed], kPenWidth);
}

// One layer of the board's size for both memo benchmarks, cleared before each run, so that the
// fresh and the well-used layer are the same image and differ only in what was drawn on it.
kadan::qt::RasterImage& BoardRaster() {
    static kadan::qt::RasterImage* raster = [] {
        const kadan::Form1 layout;
        const kadan::Board& board = layout.kokuban;
        return new kadan::qt::RasterImage(
            QSize(board.place.width, board.place.height),
            QColor(board.backColor.r, board.backColor.g, board.backColor.b));
    }();
    return *raster;
}

void BM_MemoSegment(benchmark::State& state, int segmentsBefore) {
    EnsureApplication();
    kadan::qt::RasterImage& raster = BoardRaster();
    raster.Clear();
    const double hwmBefore = StatusKb("VmHWM");
    const double rssBefore = StatusKb("VmRSS");
    // Strokes all over the board in the pen's four colours, the eraser's white among them.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> x(0, static_cast<float>(raster.size().width()));
    std::uniform_real_distribution<float> y(0, static_cast<float>(raster.size().height()));
    std::uniform_real_distribution<float> step(-12, 12);
    const int pens[] = {kadan::kPenRed, kadan::kPenBlue, kadan::kPenBlack, kadan::kPenEraser};
    std::uniform_int_distribution<int> pen(0, 3);
    for (int i = 0; i < segmentsBefore; ++i) {
        const float x1 = x(rng);
        const float y1 = y(rng);
        raster.DrawSegment(x1, y1, x1 + step(rng), y1 + step(rng), kadan::kPalette[pens[pen(rng)]],
                           kPenWidth);
    }
    raster.takeDirty();
    const double hwmAfter = StatusKb("VmHWM");
    const double rssAfter = StatusKb("VmRSS");
    for (auto _ : state) {
        DrawProbeSegment(raster);
        benchmark::DoNotOptimize(raster.image().constBits());
    }
    if (raster.takeDirty().isEmpty()) state.SkipWithError("the segment dirtied nothing");
    state.counters["segments_before"] = segmentsBefore;
    state.counters["hwm_kB_before"] = hwmBefore;
    state.counters["hwm_kB_after"] = hwmAfter;
    state.counters["rss_kB_before"] = rssBefore;
    state.counters["rss_kB_after"] = rssAfter;
    state.counters["rss_kB_growth"] = rssAfter - rssBefore;
}
BENCHMARK_CAPTURE(BM_MemoSegment, empty_layer, 0);
BENCHMARK_CAPTURE(BM_MemoSegment, after_100000, kManySegments);

}  // namespace
