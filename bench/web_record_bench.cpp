// The page's record of a move as the rules write it: the session's input, then the record with
// the canvas operations that draw it (ui/web/change_buffer.h), for a road dragged to and fro with
// both readouts shown, and the record alone, written again from the same input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "ui/front_session.h"
#include "ui/web/change_buffer.h"
#include "ui/web/page_raster.h"

namespace {

// Every code point half the pixel size wide: the page's own measuring is the browser's.
class HalfSizeMeasurer final : public kadan::TextMeasurer {
  public:
    kadan::TextSize Measure(std::string_view text, std::string_view, int pixelSize,
                            bool) const override {
        int codePoints = 0;
        for (unsigned char c : text) codePoints += (c & 0xC0) != 0x80 ? 1 : 0;
        const int width = codePoints * (pixelSize / 2);
        return {width, pixelSize + 2, static_cast<double>(width), static_cast<double>(pixelSize),
                2.0};
    }
};

struct PageSession {
    HalfSizeMeasurer measurer;
    kadan::web::PageRaster* raster = nullptr;
    kadan::FrontSession session{[this](const kadan::Board& b) {
                                    auto layer = std::make_unique<kadan::web::PageRaster>(
                                        b.place.width, b.place.height, b.backColor);
                                    raster = layer.get();
                                    return layer;
                                },
                                measurer};
    kadan::web::ChangeBuffer buffer;

    PageSession() {
        raster->SetScale(1.0);
        session.SetDeviceScale(1.0);
        Write(session.AfterInput(), true);
        kadan::Form1& f = session.form();
        const auto& all = session.controls();
        for (const kadan::Control* c : {&f.Check1, &f.Check2})
            Write(session.Click(
                static_cast<int>(std::find(all.begin(), all.end(), c) - all.begin())));
    }
    const int32_t* Write(const kadan::ChangeRecord& r, bool whole = false) {
        return buffer.Write(
            r, session, *raster, [](const kadan::Control& c) { return c.name; },
            [](const kadan::PanelLayout&) { return std::string(); }, false, whole);
    }
    const kadan::ChangeRecord& Mouse(kadan::PointerAction action, float x) {
        kadan::PointerEvent e;
        e.action = action;
        e.button = kadan::kLeftButton;
        e.x = x;
        e.y = 250;
        return session.Pointer(e);
    }
};

// V0 pressed and swung 10 px to and fro: one move, and its record, a pass.
void BM_RoadStepWithItsRecord(benchmark::State& state) {
    PageSession page;
    page.Write(page.Mouse(kadan::PointerAction::Down, 600));
    int k = 0;
    for (auto _ : state) {
        const int32_t* words =
            page.Write(page.Mouse(kadan::PointerAction::Move, (++k & 1) ? 610.0f : 600.0f));
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(BM_RoadStepWithItsRecord);

// The record of one road step written again and again: the areas merged, the operations cut.
void BM_RoadStepRecordAlone(benchmark::State& state) {
    PageSession page;
    page.Write(page.Mouse(kadan::PointerAction::Down, 600));
    const kadan::ChangeRecord record = page.Mouse(kadan::PointerAction::Move, 610);
    for (auto _ : state) benchmark::DoNotOptimize(page.Write(record));
}
BENCHMARK(BM_RoadStepRecordAlone);

}  // namespace
