#include "ui/web/picture_buffer.h"

namespace kadan::web {
namespace {

void Append(std::vector<int32_t>& out, const PxRect& r) {
    out.insert(out.end(), {r.left, r.top, r.width, r.height});
}

}  // namespace

void PictureBuffer::Flatten(const Picture& picture) {
    items_.clear();
    text_.clear();
    items_.push_back(static_cast<int32_t>(picture.items.size()));
    for (const PaintItem& item : picture.items) {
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
