#include "history/tile_store.h"

#include <algorithm>
#include <cmath>

namespace kadan::undo {

TileStore::TileStore(Form1& form, std::size_t& bytes) : f_(form), bytes_(bytes) {
    const Place& board = f_.kokuban.place;
    boardWidth_ = board.width;
    boardHeight_ = board.height;
    cols_ = (board.width + kRasterTileSize - 1) / kRasterTileSize;
    rows_ = (board.height + kRasterTileSize - 1) / kRasterTileSize;
    const auto tiles = static_cast<std::size_t>(cols_ * rows_);
    openIndex_.assign(tiles, -1);
    pending_.assign(tiles * kPendingPerTile, PendingRef{});
    pendingCount_.assign(tiles, 0);
    // What start-up left on the layer is not known; the first look at a tile tells.
    baseKnown_.assign(tiles, 0);
    base_.assign(tiles, 0);
}

// ----- The open step -----

void TileStore::NoteInk(float x, float y, std::uint32_t colour) {
    if (inked_ || !(x >= 0 && y >= 0 && x < boardWidth_ && y < boardHeight_)) return;
    inked_ = true;
    inkTile_ = static_cast<std::size_t>(static_cast<int>(y) / kRasterTileSize * cols_ +
                                        static_cast<int>(x) / kRasterTileSize);
    inkColour_ = colour;
}

bool TileStore::OpenTilesChanged() {
    // Ink put on a tile that was all of another colour changed it: the usual stroke is known to
    // be a step without reading anything back.
    if (inked_ && openIndex_[inkTile_] >= 0) {
        const std::uint32_t* was =
            openData_.data() +
            openTiles_[static_cast<std::size_t>(openIndex_[inkTile_])].ref.before;
        if (IsUniform(was) && FirstColour(was) != inkColour_) return true;
    }
    for (const OpenTile& t : openTiles_) {
        if (t.cleared) return true;
        const std::uint32_t* was = openData_.data() + t.ref.before;
        RasterView v;
        if (!Layer().ViewArea(AreaOf(t.ref), v) || v.width <= 0 || v.height <= 0) return true;
        if (IsUniform(was)) {
            const std::uint32_t colour = FirstColour(was);
            for (int y = 0; y < v.height; ++y) {
                const std::uint32_t* row = v.first + y * v.stride;
                if (std::any_of(row, row + v.width, [&](std::uint32_t p) { return p != colour; }))
                    return true;
            }
            continue;
        }
        Decode(was, pixels_, codec_);
        if (pixels_.width != v.width || pixels_.height != v.height) return true;
        for (int y = 0; y < v.height; ++y)
            if (!std::equal(v.first + y * v.stride, v.first + y * v.stride + v.width,
                            pixels_.argb.begin() + static_cast<std::ptrdiff_t>(y) * v.width))
                return true;
    }
    return false;
}

void TileStore::CloseInto(Step& step) {
    const std::uint32_t background = PixelOf(f_.kokuban.backColor);
    // Sized once: no growth on the way, and nothing left over to trim.
    std::size_t words = 0;
    for (const OpenTile& t : openTiles_)
        words += TileWords(openData_.data() + t.ref.before) + (t.cleared ? kUniformWords : 0);
    step.data.reserve(words);
    step.tiles.reserve(openTiles_.size());
    for (const OpenTile& t : openTiles_) {
        const std::size_t i = TileIndex(t.ref);
        openIndex_[i] = -1;
        TileRef kept = t.ref;
        const std::uint32_t* was = openData_.data() + t.ref.before;
        kept.before = static_cast<std::uint32_t>(step.data.size());
        step.data.insert(step.data.end(), was, was + TileWords(was));
        if (t.cleared) {
            kept.after = static_cast<std::uint32_t>(step.data.size());
            AppendUniform(step.data, background);
            baseKnown_[i] = 1;
            base_[i] = background;
        } else {
            kept.after = kPending;
            // A step that kept its whole tile had the tile to itself; one that kept its area
            // only left the rest as it found it.
            if (!kept.areaOnly) {
                baseKnown_[i] = kept.uniformBefore ? 1 : 0;
                base_[i] = kept.outside;
            }
        }
        step.tiles.push_back(kept);
    }
    openTiles_.clear();
    openData_.clear();
    inked_ = false;
}

void TileStore::Discard() {
    // The layer is as the befores say: what is known of each tile still holds.
    for (const OpenTile& t : openTiles_) openIndex_[TileIndex(t.ref)] = -1;
    openTiles_.clear();
    openData_.clear();
    inked_ = false;
}

// ----- Steps in the history -----

void TileStore::Adopt(Step& step) {
    for (std::uint32_t j = 0; j < step.tiles.size(); ++j) {
        const TileRef& t = step.tiles[j];
        if (t.after == kPending) AddPending(TileIndex(t), step, j);
    }
}

void TileStore::Forget(Step& step) {
    // Its ink stays in the layer, outside every pending area: the tile's colour is no longer known.
    for (const TileRef& t : step.tiles)
        if (t.after == kPending) {
            RemovePending(TileIndex(t), step);
            baseKnown_[TileIndex(t)] = 0;
        }
}

void TileStore::Restore(Step& step, bool toBefore) {
    for (TileRef& t : step.tiles) {
        // Before the layer gives it up, the after it still holds is kept for redo.
        if (t.after == kPending) Materialize(step, t);
        const std::size_t i = TileIndex(t);
        // The other steps pending here see their tile change under them: they are read first.
        // (Steps after this one are undone, and those before it whole-tile were read when it
        // began; only steps beside it that kept their area remain.)
        MaterializeAll(i);
        const std::uint32_t* tile = step.data.data() + (toBefore ? t.before : t.after);
        WriteTile(t, tile);
        if (t.areaOnly) {
            // What lies around the area is no longer described by pending areas alone.
            baseKnown_[i] = 0;
            continue;
        }
        baseKnown_[i] = IsUniform(tile) ? 1 : 0;
        base_[i] = FirstColour(tile);
    }
}

// ----- Tiles -----

Place TileStore::AreaOf(const TileRef& t) const {
    return t.areaOnly ? Place{t.left, t.top, t.right - t.left, t.bottom - t.top}
                      : TileArea(t.col, t.row);
}

void TileStore::AddPending(std::size_t tile, Step& step, std::uint32_t at) {
    PendingRef* list = pending_.data() + tile * kPendingPerTile;
    if (pendingCount_[tile] == kPendingPerTile) {
        // Many strokes side by side on one tile: the oldest gives up its place and is read.
        Materialize(*list[0].step, list[0].step->tiles[list[0].at]);
    }
    list[pendingCount_[tile]++] = {&step, at};
}

void TileStore::RemovePending(std::size_t tile, const Step& step) {
    PendingRef* list = pending_.data() + tile * kPendingPerTile;
    const int n = pendingCount_[tile];
    for (int k = 0; k < n; ++k) {
        if (list[k].step != &step) continue;
        std::copy(list + k + 1, list + n, list + k);
        --pendingCount_[tile];
        return;
    }
}

void TileStore::MaterializeAll(std::size_t tile) {
    while (pendingCount_[tile] > 0) {
        const PendingRef p = pending_[tile * kPendingPerTile];
        Materialize(*p.step, p.step->tiles[p.at]);
    }
}

bool TileStore::ReachesPending(std::size_t tile, const Area& a) const {
    const PendingRef* list = pending_.data() + tile * kPendingPerTile;
    for (int k = 0; k < pendingCount_[tile]; ++k) {
        const TileRef& t = list[k].step->tiles[list[k].at];
        if (a.left < t.right && t.left < a.right && a.top < t.bottom && t.top < a.bottom)
            return true;
    }
    return false;
}

Place TileStore::TileArea(int col, int row) const {
    const int left = col * kRasterTileSize;
    const int top = row * kRasterTileSize;
    return {left, top, std::min(kRasterTileSize, boardWidth_ - left),
            std::min(kRasterTileSize, boardHeight_ - top)};
}

void TileStore::ExtendToWholeTile(TileRef& t) const {
    const Place area = TileArea(t.col, t.row);
    t.left = static_cast<std::uint16_t>(area.left);
    t.top = static_cast<std::uint16_t>(area.top);
    t.right = static_cast<std::uint16_t>(area.left + area.width);
    t.bottom = static_cast<std::uint16_t>(area.top + area.height);
}

std::uint32_t TileStore::ReadTile(const TileRef& t, std::vector<std::uint32_t>& out,
                                  const Area* paint, std::uint32_t paintColour) {
    const auto at = static_cast<std::uint32_t>(out.size());
    const Place area = t.areaOnly ? Place{t.left, t.top, t.right - t.left, t.bottom - t.top}
                                  : TileArea(t.col, t.row);
    const RasterLayer& layer = Layer();
    RasterView v;
    if (!layer.ViewArea(area, v) || v.width <= 0 || v.height <= 0) {
        AppendUniform(out, PixelOf(f_.kokuban.backColor));
        return at;
    }
    const auto w = static_cast<std::size_t>(v.width);
    if (w * static_cast<std::size_t>(v.height) > kMaxTilePixels) {
        // Finer than any screen needs: the pixels as they are, with no runs.
        out.insert(out.end(), {static_cast<std::uint32_t>(v.width) << 16 |
                                   static_cast<std::uint32_t>(v.height),
                               static_cast<std::uint32_t>(w * v.height), 0u});
        for (int y = 0; y < v.height; ++y)
            out.insert(out.end(), v.first + y * v.stride, v.first + y * v.stride + v.width);
        return at;
    }
    // Where the tile was of one colour, only the part the step drew on needs looking at: the rest
    // is still that colour. Edges are rounded outwards to the layer's pixels.
    auto scaled = [](int boardPixels, int layerSize, int boardSize, bool up) {
        const long n = static_cast<long>(boardPixels) * layerSize;
        return static_cast<int>(up ? (n + boardSize - 1) / boardSize : n / boardSize);
    };
    int x0 = 0, y0 = 0, x1 = v.width, y1 = v.height;
    if (t.uniformBefore && !t.areaOnly) {
        x0 = scaled(t.left - area.left, v.width, area.width, false);
        x1 = scaled(t.right - area.left, v.width, area.width, true);
        y0 = scaled(t.top - area.top, v.height, area.height, false);
        y1 = scaled(t.bottom - area.top, v.height, area.height, true);
    }
    // The painted-over part: strokes keep two board pixels inside their areas, so rounding its
    // edges outwards takes in no pixel of anything drawn beside it.
    int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    if (paint) {
        px0 = scaled(paint->left - area.left, v.width, area.width, false);
        px1 = scaled(paint->right - area.left, v.width, area.width, true);
        py0 = scaled(paint->top - area.top, v.height, area.height, false);
        py1 = scaled(paint->bottom - area.top, v.height, area.height, true);
    }
    // The rows of a tile lie far apart in the layer and mostly out of the cache by now: asking for
    // all of them at once lets the memory fetch them side by side.
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        const std::uint32_t* row = v.first + y * v.stride;
        __builtin_prefetch(row + x0);
        __builtin_prefetch(row + x1 - 1);
    }
    TileEncoder encoder(codec_);
    for (int y = 0; y < v.height; ++y) {
        if (y < y0 || y >= y1 || x0 >= x1) {
            encoder.Span(t.outside, w);
            continue;
        }
        const std::uint32_t* row = v.first + y * v.stride;
        encoder.Span(t.outside, static_cast<std::size_t>(x0));
        if (y >= py0 && y < py1 && px0 < px1) {
            const int a = std::clamp(px0, x0, x1), b = std::clamp(px1, x0, x1);
            encoder.Pixels(row + x0, static_cast<std::size_t>(a - x0));
            encoder.Span(paintColour, static_cast<std::size_t>(b - a));
            encoder.Pixels(row + b, static_cast<std::size_t>(x1 - b));
        } else {
            encoder.Pixels(row + x0, static_cast<std::size_t>(x1 - x0));
        }
        encoder.Span(t.outside, w - static_cast<std::size_t>(x1));
    }
    encoder.Finish(v.width, v.height, out);
    return at;
}

void TileStore::Materialize(Step& step, TileRef& t) {
    const std::size_t had = HeapOf(step.data);
    t.after = ReadTile(t, step.data);
    const std::size_t grew = HeapOf(step.data) - had;
    step.bytes += grew;
    bytes_ += grew;
    const std::size_t i = TileIndex(t);
    RemovePending(i, step);
    // Its ink now lies outside every pending area.
    baseKnown_[i] = 0;
}

void TileStore::WriteTile(const TileRef& t, const std::uint32_t* tile) {
    Decode(tile, pixels_, codec_);
    f_.kokuban.raster->WriteArea(t.areaOnly
                                     ? Place{t.left, t.top, t.right - t.left, t.bottom - t.top}
                                     : TileArea(t.col, t.row),
                                 pixels_);
}

bool TileStore::IsBlank(const std::uint32_t* tile) const {
    return IsUniform(tile) && FirstColour(tile) == PixelOf(f_.kokuban.backColor);
}

TileStore::OpenTile& TileStore::SaveTile(int col, int row, const Area* drawn) {
    const std::size_t i = static_cast<std::size_t>(row * cols_ + col);
    OpenTile t;
    t.ref.col = static_cast<std::uint16_t>(col);
    t.ref.row = static_cast<std::uint16_t>(row);
    t.ref.before = static_cast<std::uint32_t>(openData_.size());
    const int pending = pendingCount_[i];
    const PendingRef* list = pending_.data() + i * kPendingPerTile;
    if (drawn && pending > 0 && baseKnown_[i] && !ReachesPending(i, *drawn)) {
        // Beside earlier ink, on the tile's one colour: nothing to read.
        t.ref.areaOnly = true;
        AppendUniform(openData_, base_[i]);
    } else if (pending == 1 && !list[0].step->tiles[list[0].at].areaOnly) {
        // What the earlier step left is this step's before: read once, kept by both.
        Step& owner = *list[0].step;
        TileRef& earlier = owner.tiles[list[0].at];
        Materialize(owner, earlier);
        const std::uint32_t* words = owner.data.data() + earlier.after;
        openData_.insert(openData_.end(), words, words + TileWords(words));
    } else if (pending == 0 && baseKnown_[i]) {
        AppendUniform(openData_, base_[i]);
    } else {
        MaterializeAll(i);
        ExtendToWholeTile(t.ref);
        ReadTile(t.ref, openData_);
    }
    const std::uint32_t* before = openData_.data() + t.ref.before;
    t.ref.uniformBefore = IsUniform(before);
    t.ref.outside = FirstColour(before);
    // From now on the tile counts as changed only where the step draws.
    t.ref.left = t.ref.right = t.ref.top = t.ref.bottom = 0;
    openIndex_[i] = static_cast<int>(openTiles_.size());
    openTiles_.push_back(t);
    return openTiles_.back();
}

void TileStore::SaveWholeTile(OpenTile& t) {
    const std::size_t i = TileIndex(t.ref);
    MaterializeAll(i);
    // The tile as it is, but where this step drew: there it was the tile's one colour.
    const Area drawn{t.ref.left, t.ref.top, t.ref.right, t.ref.bottom};
    TileRef whole = t.ref;
    whole.areaOnly = false;
    whole.uniformBefore = false;
    ExtendToWholeTile(whole);
    t.ref.before = ReadTile(whole, openData_, &drawn, t.ref.outside);
    const std::uint32_t* before = openData_.data() + t.ref.before;
    t.ref.areaOnly = false;
    t.ref.uniformBefore = IsUniform(before);
    t.ref.outside = FirstColour(before);
}

void TileStore::SaveTilesUnder(double left, double top, double right, double bottom) {
    if (!(left <= right && top <= bottom)) return;
    if (right < 0 || bottom < 0 || left >= boardWidth_ || top >= boardHeight_) return;
    const int l = static_cast<int>(std::max(left, 0.0));
    const int tp = static_cast<int>(std::max(top, 0.0));
    const int r = static_cast<int>(std::min(std::ceil(right), static_cast<double>(boardWidth_)));
    const int b = static_cast<int>(std::min(std::ceil(bottom), static_cast<double>(boardHeight_)));
    for (int row = tp / kRasterTileSize; row <= (b - 1) / kRasterTileSize; ++row)
        for (int col = l / kRasterTileSize; col <= (r - 1) / kRasterTileSize; ++col) {
            const std::size_t i = static_cast<std::size_t>(row * cols_ + col);
            const Place area = TileArea(col, row);
            const Area here{std::max(area.left, l), std::max(area.top, tp),
                            std::min(area.left + area.width, r),
                            std::min(area.top + area.height, b)};
            OpenTile& t = openIndex_[i] < 0 ? SaveTile(col, row, &here)
                                            : openTiles_[static_cast<std::size_t>(openIndex_[i])];
            t.cleared = false;
            TileRef& ref = t.ref;
            const bool empty = ref.right <= ref.left;
            const Area grown =
                empty ? here
                      : Area{std::min<int>(ref.left, here.left), std::min<int>(ref.top, here.top),
                             std::max<int>(ref.right, here.right),
                             std::max<int>(ref.bottom, here.bottom)};
            // An area-only tile keeps its area clear of earlier ink, or it keeps the whole tile.
            if (ref.areaOnly && !empty && ReachesPending(i, grown)) SaveWholeTile(t);
            auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
            ref.left = u16(grown.left);
            ref.top = u16(grown.top);
            ref.right = u16(grown.right);
            ref.bottom = u16(grown.bottom);
        }
}

void TileStore::SaveInkedTiles() {
    // Only tiles that hold ink are saved: a clear of a board with a few notes costs a few tiles.
    // A clear changes every pixel of the tiles it saves, and leaves them background.
    const std::uint32_t background = PixelOf(f_.kokuban.backColor);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * cols_ + c);
            if (openIndex_[i] < 0) {
                if (pendingCount_[i] == 0 && baseKnown_[i] && base_[i] == background) continue;
                const std::size_t mark = openData_.size();
                const OpenTile& t = SaveTile(c, r, nullptr);
                if (IsBlank(openData_.data() + t.ref.before)) {
                    openTiles_.pop_back();
                    openData_.resize(mark);
                    openIndex_[i] = -1;
                    baseKnown_[i] = 1;
                    base_[i] = background;
                    continue;
                }
            }
            OpenTile& t = openTiles_[static_cast<std::size_t>(openIndex_[i])];
            if (t.ref.areaOnly) SaveWholeTile(t);
            ExtendToWholeTile(t.ref);
            t.cleared = true;
        }
}

}  // namespace kadan::undo
