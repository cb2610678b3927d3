#include "ui/picture_tracker.h"

#include <utility>

namespace kadan {

const std::vector<PxRect>& PictureTracker::Update(const Form1& form, double scale,
                                                  const TextMeasurer& measurer) {
    areas_.clear();
    // Most pointer moves change nothing that shows, and most others a few objects: those are
    // drawn again in the picture as it stands.
    if (valid_ && !whole_ && shown_.scale == scale &&
        patch_.Update(form.kokuban, figure_, form.fig, measurer, shown_, areas_)) {
        if (!areas_.empty()) ++generation_;
        return areas_;
    }
    patch_.Compute(form.kokuban, form.fig, scale, measurer, next_);
    if (valid_ && !whole_)
        areas_ = finder_.Between(shown_, next_);
    else
        areas_.push_back(next_.board);
    std::swap(shown_, next_);
    figure_ = form.fig;
    valid_ = true;
    whole_ = false;
    ++generation_;
    return areas_;
}

void PictureTracker::Redraw(const Form1& form, double scale, const TextMeasurer& measurer) {
    patch_.Compute(form.kokuban, form.fig, scale, measurer, shown_);
    figure_ = form.fig;
    valid_ = true;
    whole_ = false;
    ++generation_;
}

}  // namespace kadan
