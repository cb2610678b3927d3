#include "ui/web/picture_buffer.h"

#include <utility>

namespace kadan::web {
namespace {

int32_t Packed(Rgb c) {
    return (c.r << 16) | (c.g << 8) | c.b;
}

void Append(std::vector<int32_t>& out, const PxRect& r) {
    out.insert(out.end(), {r.left, r.top, r.width, r.height});
}

}  // namespace

void PictureBuffer::Build(const Form1& form, double scale, const TextMeasurer& measurer) {
    Picture now = ComputePicture(form, scale, measurer);
    std::vector<PxRect> areas;
    if (last_) {
        areas = ChangedAreas(*last_, now);
    } else {
        areas.push_back(now.board);
    }

    words_.clear();
    text_.clear();
    words_.push_back(static_cast<int32_t>(now.items.size()));
    words_.push_back(static_cast<int32_t>(areas.size()));
    for (const PxRect& a : areas) Append(words_, a);
    for (const PaintItem& item : now.items) {
        words_.push_back(static_cast<int32_t>(item.kind));
        Append(words_, item.rect);
        words_.push_back(Packed(item.color));
        words_.push_back(item.stroke);
        const TextRun& t = item.text;
        words_.push_back(static_cast<int32_t>(text_.size()));
        words_.push_back(static_cast<int32_t>(t.text.size()));
        text_ += t.text;
        words_.push_back(t.pixelSize);
        words_.push_back(t.bold ? 1 : 0);
        words_.push_back(static_cast<int32_t>(t.hAlign));
        words_.push_back(static_cast<int32_t>(t.vAlign));
        Append(words_, t.clip);
    }
    last_ = std::move(now);
}

}  // namespace kadan::web
