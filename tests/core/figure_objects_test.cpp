// The walk over the figure's members: it must reach every member once, or a member would be left
// out of what the history counts a step's cost by and of whether two figures look alike; and each
// member changed on its own is seen, and taken back and brought again, by the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "board/board.h"
#include "board/picture.h"
#include "history/history.h"
#include "pixel_raster.h"
#include "ui/form.h"

namespace {

using kadan::Figure;

std::size_t RoundUp(std::size_t n, std::size_t align) {
    return (n + align - 1) / align * align;
}

TEST(FigureObjects, TheWalkReachesEveryMemberOnce) {
    const Figure g;
    struct Span {
        std::size_t offset, size, align;
    };
    std::vector<Span> spans;
    kadan::ForEachObject(
        [&](const auto& m) {
            const auto* at = reinterpret_cast<const unsigned char*>(&m);
            spans.push_back(
                {static_cast<std::size_t>(at - reinterpret_cast<const unsigned char*>(&g)),
                 sizeof m, alignof(std::decay_t<decltype(m)>)});
        },
        g);
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.offset < b.offset; });
    // Laid end to end with no more padding than their alignment asks for, the members walked fill
    // the figure: one left out leaves a gap, one walked twice overlaps.
    std::size_t end = 0;
    for (const Span& s : spans) {
        EXPECT_EQ(s.offset, RoundUp(end, s.align)) << "a member before offset " << s.offset;
        end = s.offset + s.size;
    }
    EXPECT_EQ(RoundUp(end, alignof(Figure)), sizeof(Figure)) << "a member at the end";
}

// Makes one object show, and changes it where every figure object can be changed: its width (of a
// rectangle, a circle, a line, a text box) or, for a label, its place.
template <class T>
void ChangeObject(T& o) {
    o.visible = true;
    if constexpr (requires { o.width; })
        o.width += 3;
    else
        o.left += 7;
}

template <class T>
void ChangeFirst(T& member) {
    if constexpr (std::is_same_v<T, kadan::LineFamily>)
        ChangeObject(member(0));
    else if constexpr (requires { member.size(); })
        ChangeObject(member[0]);
    else
        ChangeObject(member);
}

TEST(FigureObjects, EachMemberChangedAloneIsAStepUndoneAndRedone) {
    std::size_t members = 0;
    const Figure empty;
    kadan::ForEachObject([&](const auto&) { ++members; }, empty);
    ASSERT_GT(members, 0u);
    for (std::size_t k = 0; k < members; ++k) {
        SCOPED_TRACE(k);
        kadan::testing::PixelRaster raster{901, 681};
        kadan::Form1 f;
        f.kokuban.raster = &raster;
        kadan::FormLoad(f);
        kadan::History h(f);
        const Figure before = f.fig;
        h.Perform([k](kadan::Form1& form) {
            std::size_t i = 0;
            kadan::ForEachObject(
                [&](auto& member) {
                    if (i++ == k) ChangeFirst(member);
                },
                form.fig);
        });
        const Figure after = f.fig;
        ASSERT_FALSE(after == before) << "the change changed nothing";
        EXPECT_FALSE(kadan::LooksAlike(before, after));
        ASSERT_EQ(h.UndoCount(), 1u);
        ASSERT_TRUE(h.Undo());
        EXPECT_TRUE(f.fig == before);
        ASSERT_TRUE(h.Redo());
        EXPECT_TRUE(f.fig == after);
    }
}

}  // namespace
