// The canvas operations the page draws: areas merged as the page drew them, each item that
// meets an area cut to it in stacking order, and the colours and runs named by ids the page
// keeps. The small picture below is worked out by hand.
#include "ui/web/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace d = kadan::web::draw_words;
using kadan::PaintItem;
using kadan::PaintKind;
using kadan::PxRect;
using kadan::web::DrawList;
using kadan::web::MergeAreas;

struct MergeCase {
    const char* what;
    std::vector<PxRect> in;
    std::vector<PxRect> out;
};

TEST(MergeAreasTest, OverlapsBecomeTheirBoundingBox) {
    const MergeCase cases[] = {
        {"apart, in order", {{0, 0, 10, 10}, {20, 0, 5, 5}}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
        {"side by side, not overlapping",
         {{0, 0, 10, 10}, {10, 0, 10, 10}},
         {{0, 0, 10, 10}, {10, 0, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"a road's bands before and after a step",
         {{568, 98, 63, 483}, {578, 98, 63, 483}},
         {{568, 98, 73, 483}}},
        // The third meets the second only; the box they make then meets the first.
        {"a box grown into one passed over",
         {{0, 0, 10, 10}, {20, 0, 10, 20}, {5, 12, 20, 5}},
         {{0, 0, 30, 20}}},
        {"the merged box goes last",
         {{0, 0, 10, 10}, {50, 50, 5, 5}, {8, 8, 4, 4}},
         {{50, 50, 5, 5}, {0, 0, 12, 12}}},
        {"empty ones left out", {{0, 0, 0, 10}, {3, 3, 4, -1}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}},
        {"none", {}, {}},
    };
    for (const MergeCase& c : cases) {
        std::vector<PxRect> out{{9, 9, 9, 9}};
        MergeAreas(c.in, out);
        EXPECT_EQ(out, c.out) << c.what;
    }
}

// A board of 100 x 80: its background, the memo layer, a red rectangle, a one-pixel line and a
// label whose clip is narrower than its box.
kadan::Picture SmallPicture() {
    kadan::Picture p;
    p.board = {0, 0, 100, 80};
    const auto add = [&](PaintKind kind, PxRect rect, kadan::Rgb colour) {
        PaintItem item;
        item.kind = kind;
        item.rect = rect;
        item.color = colour;
        p.items.push_back(item);
        return &p.items.back();
    };
    add(PaintKind::Fill, p.board, {255, 255, 255});
    add(PaintKind::Raster, p.board, {255, 255, 255});
    add(PaintKind::Fill, {10, 10, 30, 20}, {255, 0, 0});
    add(PaintKind::Line, {50, 0, 1, 80}, {0, 0, 0});
    PaintItem* label = add(PaintKind::Text, {18, 28, 46, 16}, {0, 0, 255});
    label->text.text = "χ m";
    label->text.pixelSize = 12;
    label->text.bold = true;
    label->text.x = 21.5;
    label->text.baseline = 40;
    label->text.clip = {20, 30, 40, 12};
    return p;
}

std::vector<int32_t> Operations(const std::vector<int32_t>& words, std::size_t at) {
    return {words.begin() + static_cast<std::ptrdiff_t>(at + words[at + d::kOperationsAt]),
            words.begin() + static_cast<std::ptrdiff_t>(at + words[at + d::kOperationsEnd])};
}

TEST(DrawListTest, EachItemMeetingAnAreaCutToItInOrder) {
    DrawList list;
    std::vector<int32_t> words{7, 7};  // what the list follows
    std::string pool = "ab";
    const std::size_t at = list.Write(SmallPicture(), {{25, 15, 30, 30}}, true, words, pool);
    ASSERT_EQ(at, 2u);
    EXPECT_EQ(words[at + d::kGeneration], list.generation());
    // Colours by id in the order first used: white 0, red 1, black 2, blue 3.
    const std::vector<int32_t> colours(
        words.begin() + static_cast<std::ptrdiff_t>(at + words[at + d::kColoursAt]),
        words.begin() + static_cast<std::ptrdiff_t>(at + words[at + d::kColoursAt] +
                                                    words[at + d::kColourCount] * 2));
    EXPECT_EQ(colours, (std::vector<int32_t>{0, 0xffffff, 1, 0xff0000, 2, 0x000000, 3, 0x0000ff}));
    ASSERT_EQ(words[at + d::kRunCount], 1);
    const int32_t* run = words.data() + at + words[at + d::kRunsAt];
    EXPECT_EQ(run[d::kRunId], 0);
    EXPECT_EQ(run[d::kRunPixelSize], 12);
    EXPECT_EQ(run[d::kRunBold], 1);
    EXPECT_EQ(pool.substr(static_cast<std::size_t>(run[d::kRunTextStart]),
                          static_cast<std::size_t>(run[d::kRunTextLength])),
              "χ m");
    EXPECT_EQ(pool.substr(0, 2), "ab");

    const int fill = static_cast<int>(d::Operation::Fill);
    const std::vector<int32_t> expected = {
        fill,
        0,
        25,
        15,
        30,
        30,  // the background
        static_cast<int>(d::Operation::Memo),
        25,
        15,
        30,
        30,  // the memo layer
        fill,
        1,
        25,
        15,
        15,
        15,  // the red rectangle's right part
        fill,
        2,
        50,
        15,
        1,
        30,  // the line
        // x 21.5 px in 64ths; the clip from column 25 and row 30 to 55 and 42.
        static_cast<int>(d::Operation::Text),
        0,
        3,
        1376,
        40,
        25,
        30,
        55,
        42,
    };
    EXPECT_EQ(Operations(words, at), expected);
}

TEST(DrawListTest, TheLayerWithNoPixelsIsTheBoardsColourAndClipsOutsideTheAreaDrawNothing) {
    DrawList list;
    std::vector<int32_t> words;
    std::string pool;
    // Below the label's clip, though inside its box; and the layer before anything was written
    // (a band too thin to count as covering the background beneath it).
    const std::size_t at = list.Write(SmallPicture(), {{30, 42, 10, 2}}, false, words, pool);
    const int fill = static_cast<int>(d::Operation::Fill);
    const std::vector<int32_t> expected = {fill, 0, 30, 42, 10, 2, fill, 0, 30, 42, 10, 2};
    EXPECT_EQ(Operations(words, at), expected);
    EXPECT_EQ(words[at + d::kRunCount], 0);
    EXPECT_TRUE(pool.empty());
}

// Fills are opaque: what a later fill paints over whole, a fill or a text within its clip, is
// left out, and what only part of one covers, or only several together, stays. The memo layer's
// pixels cover nothing (a page with no layer puts none). Ids: white 0, then as first used.
struct CoverCase {
    const char* what;
    std::vector<PaintItem> items;  // over the white background, on a board of 100 x 80
    bool memoShown;
    std::vector<int32_t> operations;  // for the whole board
};

TEST(DrawListTest, WhatALaterFillCoversWholeIsLeftOut) {
    const int fill = static_cast<int>(d::Operation::Fill);
    const int text = static_cast<int>(d::Operation::Text);
    const int memo = static_cast<int>(d::Operation::Memo);
    const auto item = [](PaintKind kind, PxRect rect, kadan::Rgb colour) {
        PaintItem i;
        i.kind = kind;
        i.rect = rect;
        i.color = colour;
        return i;
    };
    PaintItem label = item(PaintKind::Text, {18, 28, 46, 16}, {0, 0, 255});
    label.text.text = "1";
    label.text.pixelSize = 12;
    label.text.x = 20;
    label.text.baseline = 40;
    label.text.clip = {20, 30, 40, 12};
    const kadan::Rgb red{255, 0, 0}, green{0, 255, 0};
    const CoverCase cases[] = {
        {"the background under a fill of the whole board",
         {item(PaintKind::Fill, {0, 0, 100, 80}, red)},
         false,
         {fill, 1, 0, 0, 100, 80}},
        {"a fill exactly on one before it",
         {item(PaintKind::Fill, {10, 10, 30, 20}, red),
          item(PaintKind::Line, {10, 10, 30, 20}, green)},
         false,
         {fill, 0, 0, 0, 100, 80, fill, 2, 10, 10, 30, 20}},
        {"a fill part over another",
         {item(PaintKind::Fill, {10, 10, 30, 20}, red),
          item(PaintKind::Fill, {10, 10, 30, 19}, green)},
         false,
         {fill, 0, 0, 0, 100, 80, fill, 1, 10, 10, 30, 20, fill, 2, 10, 10, 30, 19}},
        {"two fills that cover one together, neither alone",
         {item(PaintKind::Fill, {10, 10, 20, 10}, red),
          item(PaintKind::Fill, {10, 10, 10, 10}, green),
          item(PaintKind::Fill, {20, 10, 10, 10}, green)},
         false,
         {fill, 0, 0,  0,  100, 80, fill, 1, 10, 10, 20, 10,
          fill, 2, 10, 10, 10,  10, fill, 2, 20, 10, 10, 10}},
        // The clip is what the text may paint: its box reaching past the fill does not count.
        {"a text whose clip a fill covers",
         {label, item(PaintKind::Fill, {20, 30, 40, 12}, red)},
         false,
         {fill, 0, 0, 0, 100, 80, fill, 2, 20, 30, 40, 12}},
        {"a text whose clip a fill covers but for a row",
         {label, item(PaintKind::Fill, {20, 30, 40, 11}, red)},
         false,
         {fill, 0, 0, 0, 100, 80, text, 0, 1, 1280, 40, 20, 30, 60, 42, fill, 2, 20, 30, 40, 11}},
        {"a fill under a text under a fill covering both",
         {item(PaintKind::Fill, {20, 30, 40, 12}, green), label,
          item(PaintKind::Fill, {0, 20, 100, 30}, red)},
         false,
         {fill, 0, 0, 0, 100, 80, fill, 3, 0, 20, 100, 30}},
        {"the memo layer covers nothing",
         {item(PaintKind::Fill, {10, 10, 30, 20}, red),
          item(PaintKind::Raster, {0, 0, 100, 80}, {255, 255, 255})},
         true,
         {fill, 0, 0, 0, 100, 80, fill, 1, 10, 10, 30, 20, memo, 0, 0, 100, 80}},
        {"the layer with no pixels is a fill, and covers",
         {item(PaintKind::Fill, {10, 10, 30, 20}, red),
          item(PaintKind::Raster, {0, 0, 100, 80}, {255, 255, 255})},
         false,
         {fill, 0, 0, 0, 100, 80}},
    };
    for (const CoverCase& c : cases) {
        kadan::Picture p;
        p.board = {0, 0, 100, 80};
        p.items.push_back(item(PaintKind::Fill, p.board, {255, 255, 255}));
        p.items.insert(p.items.end(), c.items.begin(), c.items.end());
        DrawList list;
        std::vector<int32_t> words;
        std::string pool;
        const std::size_t at = list.Write(p, {p.board}, c.memoShown, words, pool);
        EXPECT_EQ(Operations(words, at), c.operations) << c.what;
    }
}

TEST(DrawListTest, ColoursAndRunsAreNamedOnceUntilForgotten) {
    DrawList list;
    const kadan::Picture picture = SmallPicture();
    std::vector<int32_t> words;
    std::string pool;
    std::size_t at = list.Write(picture, {picture.board}, true, words, pool);
    EXPECT_EQ(words[at + d::kColourCount], 4);
    EXPECT_EQ(words[at + d::kRunCount], 1);
    const int32_t first = words[at + d::kGeneration];

    // The page has them now: the next list names none, and uses the same ids.
    const std::vector<int32_t> before = Operations(words, at);
    words.clear();
    at = list.Write(picture, {picture.board}, true, words, pool);
    EXPECT_EQ(words[at + d::kGeneration], first);
    EXPECT_EQ(words[at + d::kColourCount], 0);
    EXPECT_EQ(words[at + d::kRunCount], 0);
    EXPECT_EQ(Operations(words, at), before);

    list.Forget();
    words.clear();
    at = list.Write(picture, {picture.board}, true, words, pool);
    EXPECT_NE(words[at + d::kGeneration], first);
    EXPECT_EQ(words[at + d::kColourCount], 4);
    EXPECT_EQ(words[at + d::kRunCount], 1);
}

// The list of a record that changed nothing: word for word a list with no areas, wherever it
// starts, and the tables as they were.
TEST(DrawListTest, AnEmptyListIsAListOfNoAreas) {
    DrawList list;
    const kadan::Picture picture = SmallPicture();
    std::vector<int32_t> words;
    std::string pool;
    list.Write(picture, {picture.board}, true, words, pool);
    words = {7, 7};
    std::size_t at = list.Write(picture, {}, true, words, pool);
    const std::vector<int32_t> noAreas(words.begin() + static_cast<std::ptrdiff_t>(at),
                                       words.end());
    words = {7, 7};
    at = list.WriteEmpty(words);
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(std::vector<int32_t>(words.begin() + 2, words.end()), noAreas);

    // The page has the colours and the run already: the next list names none of them.
    words.clear();
    at = list.Write(picture, {picture.board}, true, words, pool);
    EXPECT_EQ(words[at + d::kColourCount], 0);
    EXPECT_EQ(words[at + d::kRunCount], 0);
}

TEST(DrawListTest, TablesPastTheirBoundStartAgainFromTheList) {
    DrawList list;
    kadan::Picture picture = SmallPicture();
    std::vector<int32_t> words;
    std::string pool;
    // A readout's text changing at every move: one new run a list.
    int32_t generation = 0;
    for (std::size_t n = 0; n < DrawList::kKeptRuns; ++n) {
        picture.items.back().text.text = std::to_string(n);
        words.clear();
        const std::size_t at = list.Write(picture, {picture.board}, true, words, pool);
        ASSERT_EQ(words[at + d::kRunCount], 1);
        if (n == 0) generation = words[at + d::kGeneration];
        ASSERT_EQ(words[at + d::kGeneration], generation);
        ASSERT_EQ(words[at + words[at + d::kRunsAt] + d::kRunId], static_cast<int32_t>(n));
    }
    // The 257th: the tables are forgotten, and this list names again what it uses, from id 0.
    picture.items.back().text.text = "new";
    words.clear();
    const std::size_t at = list.Write(picture, {picture.board}, true, words, pool);
    EXPECT_NE(words[at + d::kGeneration], generation);
    EXPECT_EQ(words[at + d::kColourCount], 4);
    ASSERT_EQ(words[at + d::kRunCount], 1);
    const int32_t* run = words.data() + at + words[at + d::kRunsAt];
    EXPECT_EQ(run[d::kRunId], 0);
    EXPECT_EQ(pool.substr(static_cast<std::size_t>(run[d::kRunTextStart]), 3), "new");
    EXPECT_EQ(Operations(words, at).back(), 42);  // the text's clip bottom: the text is there
}

}  // namespace
