// The board's picture as a front end last drew it, and what changed since: each front end draws
// the picture this keeps and, after an input, only the areas it names.
#pragma once

#include <cstdint>
#include <vector>

#include "board/picture.h"
#include "ui/form.h"

namespace kadan {

class PictureTracker {
  public:
    // Brings the picture up to `form` at `scale` and gives the device pixels that changed since
    // the last call: none when nothing that shows changed, the whole board the first time, after
    // Forget() and at a new scale.
    const std::vector<PxRect>& Update(const Form1& form, double scale,
                                      const TextMeasurer& measurer);
    // The next Update counts the whole board as changed (the front end's surface was made anew).
    void Forget() { whole_ = true; }
    // The picture of `form` at `scale` now, for a front end that shows the board at a new scale
    // and draws all of it itself.
    void Redraw(const Form1& form, double scale, const TextMeasurer& measurer);

    const Picture& picture() const { return shown_; }
    // Counts the pictures made: a front end that keeps a copy of the picture copies it again
    // when this changed.
    std::uint64_t Generation() const { return generation_; }

  private:
    bool valid_ = false;
    bool whole_ = true;
    std::uint64_t generation_ = 0;
    Picture shown_;
    Picture next_;  // storage for the next picture, swapped in
    // The figure the shown picture was computed from.
    Figure figure_;
    PicturePatch patch_;
    AreaFinder finder_;
    std::vector<PxRect> areas_;
};

}  // namespace kadan
