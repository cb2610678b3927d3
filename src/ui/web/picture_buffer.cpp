#include "ui/web/picture_buffer.h"

#include <utility>

namespace kadan::web {
namespace {

void Append(std::vector<int32_t>& out, const PxRect& r) {
    out.insert(out.end(), {r.left, r.top, r.width, r.height});
}

}  // namespace

void PictureBuffer::Build(const Form1& form, double scale, const TextMeasurer& measurer) {
    areas_.assign(1, 0);
    // Most pointer moves change nothing that shows: then the picture stands as it is.
    if (valid_ && shown_.scale == scale && LooksAlike(figure_, form.fig)) return;
    ComputePicture(form.kokuban, form.fig, scale, measurer, next_);
    if (valid_) {
        for (const PxRect& a : ChangedAreas(shown_, next_)) Append(areas_, a);
    } else {
        Append(areas_, next_.board);
    }
    areas_[0] = static_cast<int32_t>((areas_.size() - 1) / 4);
    std::swap(shown_, next_);
    figure_ = form.fig;
    valid_ = true;
    Flatten();
}

void PictureBuffer::Flatten() {
    items_.clear();
    text_.clear();
    items_.push_back(static_cast<int32_t>(shown_.items.size()));
    for (const PaintItem& item : shown_.items) {
        items_.push_back(static_cast<int32_t>(item.kind));
        Append(items_, item.rect);
        items_.push_back(static_cast<int32_t>(PackedRgb(item.color)));
        items_.push_back(item.stroke);
        const TextRun& t = item.text;
        items_.push_back(static_cast<int32_t>(text_.size()));
        items_.push_back(static_cast<int32_t>(t.text.size()));
        text_ += t.text;
        items_.push_back(t.pixelSize);
        items_.push_back(t.bold ? 1 : 0);
        items_.push_back(static_cast<int32_t>(t.hAlign));
        items_.push_back(static_cast<int32_t>(t.vAlign));
        Append(items_, t.clip);
    }
}

}  // namespace kadan::web
