/*
 * Rebuilds the word list and the text pool from a picture on each call, reusing their storage.
 * Items are appended in the picture's order and counted in the first word as they go. Growing
 * either buffer can move it, so pointers from items() and text() must be fetched again after
 * Flatten.
 */
#include "ui/web/picture_buffer.h"

#include <cmath>

namespace kadan::web {
void PictureBuffer::Flatten(const Picture& picture) {
    text_.clear();
    items_.assign(kListHeaderWords, 0);
    const auto append = [this](const PaintItem& item) {
        const std::size_t at = items_.size();
        items_.resize(at + kItemWords, 0);
        // Taken after the resize, which may have moved the words.
        int32_t* w = items_.data() + at;
        const TextRun& t = item.text;
        w[kItemKind] = static_cast<int32_t>(item.kind);
        w[kItemLeft] = item.rect.left;
        w[kItemTop] = item.rect.top;
        w[kItemWidth] = item.rect.width;
        w[kItemHeight] = item.rect.height;
        w[kItemColor] = static_cast<int32_t>(PackedRgb(item.color));
        w[kItemStroke] = item.stroke;
        // Read before this item's text is added, so it is the text's first byte.
        w[kItemTextStart] = static_cast<int32_t>(text_.size());
        w[kItemTextLength] = static_cast<int32_t>(t.text.size());
        w[kItemPixelSize] = t.pixelSize;
        w[kItemBold] = t.bold ? 1 : 0;
        // 10.5 px is stored as 672.
        w[kItemTextX] = static_cast<int32_t>(std::lround(t.x * 64));
        w[kItemBaseline] = t.baseline;
        w[kItemClipLeft] = t.clip.left;
        w[kItemClipTop] = t.clip.top;
        w[kItemClipWidth] = t.clip.width;
        w[kItemClipHeight] = t.clip.height;
        text_ += t.text;
        ++items_[0];
    };
    for (const PaintItem& item : picture.items) {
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
            // x1 is exclusive: a span from 3 to 7 is 4 px wide.
            row.rect = {span.x0, span.row, span.x1 - span.x0, 1};
            append(row);
        }
    }
}

}  // namespace kadan::web
