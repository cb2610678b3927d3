// The memo layer's resolutions: the whole ratio kept for a device scale, nearest-pixel scaling,
// and the page's layer through the history when the scale changes between a stroke and its undo.
#include "ui/raster_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "board/board.h"
#include "history/history.h"
#include "ui/web/page_raster.h"

namespace kadan {
namespace {

TEST(RasterRatio, WholeAtOrAboveTheDeviceScaleFromOneToFour) {
    const struct {
        double scale;
        int ratio;
    } cases[] = {{1.0, 1},
                 {0.5, 1},
                 {1.0001, 2},
                 {1.1637, 2},
                 {1.5, 2},
                 {2.0, 2},
                 // A product on a whole number stays there, also a hair above it.
                 {1.5 * 2.0, 3},
                 {3.0000000001, 3},
                 {3.2, 4},
                 {6.0, 4},
                 {std::nan(""), 1}};
    for (const auto& c : cases) EXPECT_EQ(RasterRatioFor(c.scale), c.ratio) << c.scale;
}

TEST(ScaleNearest, DoublesEveryPixelIntoABlock) {
    const std::vector<std::uint32_t> from{1, 2, 3, 4, 5, 6};  // 3 x 2
    std::vector<std::uint32_t> to(6 * 4);
    ScaleNearest({from.data(), 3, 2, 3}, to.data(), 6, 4, 6);
    const std::vector<std::uint32_t> want{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3,
                                          4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6};
    EXPECT_EQ(to, want);
}

TEST(ScaleNearest, ThreeHalvesTakesThePixelUnderEachCentre) {
    // 2 pixels to 3: centres 0.5, 1.5, 2.5 of 3 are 1/3, 1, 5/3 of 2: pixels 0, 1, 1.
    const std::vector<std::uint32_t> from{7, 8};
    std::vector<std::uint32_t> to(3);
    ScaleNearest({from.data(), 2, 1, 2}, to.data(), 3, 1, 3);
    EXPECT_EQ(to, (std::vector<std::uint32_t>{7, 8, 8}));
    // Shrinking halves: 4 to 2 takes pixels 1 and 3.
    const std::vector<std::uint32_t> wide{1, 2, 3, 4};
    std::vector<std::uint32_t> narrow(2);
    ScaleNearest({wide.data(), 4, 1, 4}, narrow.data(), 2, 1, 2);
    EXPECT_EQ(narrow, (std::vector<std::uint32_t>{2, 4}));
}

// The page's layer under the history: strokes at one scale, undone and redone at another.
class PageLayerUndo : public testing::Test {
  public:
    void SetUp() override {
        f.kokuban.raster = &raster;
        FormLoad(f);
        h = std::make_unique<History>(f);
        h->Click(f.Command5[0]);  // memo mode
    }
    void TearDown() override {
        h.reset();
        f.kokuban.raster = &f.nullRaster;
    }
    void Stroke(std::vector<std::pair<float, float>> points) {
        h->Press(kLeftButton, points[0].first, points[0].second);
        for (std::size_t i = 1; i < points.size(); ++i)
            h->Move(kLeftButton, points[i].first, points[i].second);
        h->Release(kLeftButton, points.back().first, points.back().second);
    }
    // The whole layer at its own ratio.
    std::vector<std::uint32_t> Layer() const {
        RasterView v;
        if (!raster.ViewArea({0, 0, 901, 681}, v)) return {};
        std::vector<std::uint32_t> out;
        for (int y = 0; y < v.height; ++y)
            out.insert(out.end(), v.first + y * v.stride, v.first + y * v.stride + v.width);
        return out;
    }
    static std::vector<std::uint32_t> Enlarged(const std::vector<std::uint32_t>& layer, int k) {
        std::vector<std::uint32_t> out(layer.size() * static_cast<std::size_t>(k * k));
        for (int y = 0; y < 681 * k; ++y)
            for (int x = 0; x < 901 * k; ++x)
                out[static_cast<std::size_t>(y) * 901 * k + x] =
                    layer[static_cast<std::size_t>(y / k) * 901 + x / k];
        return out;
    }

    Form1 f;
    web::PageRaster raster{f.kokuban.place.width, f.kokuban.place.height, f.kokuban.backColor};
    std::unique_ptr<History> h;
};

TEST_F(PageLayerUndo, StrokesComeBackExactlyAtEveryLaterScale) {
    // Slanting strokes that cross, over many tiles and their edges, below the bed.
    Stroke({{100, 600}, {205, 633}, {310, 661}});
    const std::vector<std::uint32_t> first = Layer();
    Stroke({{120, 665}, {197, 630}, {293, 597}});
    const std::vector<std::uint32_t> both = Layer();
    ASSERT_NE(first, both);

    // An iPad's landscape window at device pixel ratio 2: 2.327 device pixels per board pixel,
    // kept at 3; then portrait, 1.617, which keeps 3.
    raster.SetScale(2 * 1180.0 / 1014);
    ASSERT_EQ(raster.ratio(), 3);
    EXPECT_EQ(Layer(), Enlarged(both, 3));
    raster.SetScale(2 * 820.0 / 1014);
    ASSERT_EQ(raster.ratio(), 3);
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(Layer(), Enlarged(first, 3)) << "undone after the change of scale";
    ASSERT_TRUE(h->Redo());
    EXPECT_EQ(Layer(), Enlarged(both, 3)) << "redone";
    ASSERT_TRUE(h->Undo());
    ASSERT_TRUE(h->Undo());
    EXPECT_EQ(Layer(), std::vector<std::uint32_t>(901 * 3 * 681 * 3, 0xffffffffu));
}

TEST_F(PageLayerUndo, ShownPixelsFollowTheLayerInTheCanvasBytes) {
    // A red stroke along y = 620 from x 200 to 400, 5 board px wide: rows 618..622.
    Stroke({{200, 620}, {400, 620}});
    raster.SetScale(1.5);  // the layer at 2, shown at 1.5: 1352 x 1022
    raster.TakeChanged();
    ASSERT_EQ(raster.shownWidth(), 1352);
    ASSERT_EQ(raster.shownHeight(), 1022);
    const std::uint32_t* shown = raster.shown();
    ASSERT_NE(shown, nullptr);
    const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * 1352 + x]; };
    // Bytes R, G, B, A = ff 00 00 ff read as a little-endian word.
    EXPECT_EQ(at(450, 930), 0xff0000ffu);  // board (300, 620)
    EXPECT_EQ(at(450, 920), 0xffffffffu);  // board (300, 613.3)
    // A stroke drawn now changes only the shown pixels around it, and brings them up to date.
    Stroke({{600, 660}, {610, 660}});
    const PxRect changed = raster.TakeChanged();
    EXPECT_TRUE(changed.Contains(905, 990));  // board (603.3, 660)
    EXPECT_LT(changed.width, 40);
    EXPECT_EQ(at(905, 990), 0xff0000ffu);
}

}  // namespace
}  // namespace kadan
