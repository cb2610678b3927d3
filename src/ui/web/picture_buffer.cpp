#include "ui/web/picture_buffer.h"

#include <cmath>
#include <utility>

namespace kadan::web {
namespace {

void Append(std::vector<int32_t>& out, const PxRect& r) {
    out.insert(out.end(), {r.left, r.top, r.width, r.height});
}

}  // namespace

void PictureBuffer::Build(const Form1& form, double scale, const TextMeasurer& measurer) {
    areas_.assign(kListHeaderWords, 0);
    // Most pointer moves change nothing that shows: then the picture stands as it is.
    if (valid_ && shown_.scale == scale && LooksAlike(figure_, form.fig)) return;
    ComputePicture(form.kokuban, form.fig, scale, measurer, next_);
    if (valid_) {
        for (const PxRect& a : ChangedAreas(shown_, next_)) Append(areas_, a);
    } else {
        Append(areas_, next_.board);
    }
    areas_[0] = static_cast<int32_t>((areas_.size() - kListHeaderWords) / kAreaWords);
    std::swap(shown_, next_);
    figure_ = form.fig;
    valid_ = true;
    Flatten();
}

void PictureBuffer::Flatten() {
    text_.clear();
    items_.assign(kListHeaderWords, 0);
    const auto append = [this](const PaintItem& item) {
        const std::size_t at = items_.size();
        items_.resize(at + kItemWords, 0);
        int32_t* w = items_.data() + at;
        const TextRun& t = item.text;
        w[kItemKind] = static_cast<int32_t>(item.kind);
        w[kItemLeft] = item.rect.left;
        w[kItemTop] = item.rect.top;
        w[kItemWidth] = item.rect.width;
        w[kItemHeight] = item.rect.height;
        w[kItemColor] = static_cast<int32_t>(PackedRgb(item.color));
        w[kItemStroke] = item.stroke;
        w[kItemTextStart] = static_cast<int32_t>(text_.size());
        w[kItemTextLength] = static_cast<int32_t>(t.text.size());
        w[kItemPixelSize] = t.pixelSize;
        w[kItemBold] = t.bold ? 1 : 0;
        w[kItemTextX] = static_cast<int32_t>(std::lround(t.x * 64));
        w[kItemBaseline] = t.baseline;
        w[kItemClipLeft] = t.clip.left;
        w[kItemClipTop] = t.clip.top;
        w[kItemClipWidth] = t.clip.width;
        w[kItemClipHeight] = t.clip.height;
        text_ += t.text;
        ++items_[0];
    };
    for (const PaintItem& item : shown_.items) {
        if (item.kind != PaintKind::Circle) {
            append(item);
            continue;
        }
        // The circle's pixels are the rules' own: the page fills them as one-row lines.
        CircleSpans(item.rect, item.stroke, spans_);
        PaintItem row;
        row.kind = PaintKind::Line;
        row.object = item.object;
        row.color = item.color;
        for (const PixelSpan& span : spans_) {
            row.rect = {span.x0, span.row, span.x1 - span.x0, 1};
            append(row);
        }
    }
}

}  // namespace kadan::web
