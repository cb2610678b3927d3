#include "ui/picture_tracker.h"

#include <utility>

namespace kadan {

const std::vector<PxRect>& PictureTracker::Update(const Form1& form, double scale,
                                                  const TextMeasurer& measurer) {
    areas_.clear();
    // Most pointer moves change nothing that shows: then the picture stands as it is.
    if (valid_ && shown_.scale == scale && LooksAlike(figure_, form.fig)) {
        if (whole_) areas_.push_back(shown_.board);
        whole_ = false;
        return areas_;
    }
    ComputePicture(form.kokuban, form.fig, scale, measurer, next_);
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
    ComputePicture(form.kokuban, form.fig, scale, measurer, shown_);
    figure_ = form.fig;
    valid_ = true;
    whole_ = false;
    ++generation_;
}

}  // namespace kadan
