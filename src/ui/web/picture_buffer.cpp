#include "ui/web/picture_buffer.h"

namespace kadan::web {

void PictureBuffer::Build(const Form1&, double) {
    words_.clear();
    text_.clear();
}

}  // namespace kadan::web
