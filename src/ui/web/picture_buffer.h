// The board's picture flattened for the page: 32-bit words the script walks in order, with the
// texts of the text runs in one UTF-8 string beside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

namespace kadan::web {

class PictureBuffer {
  public:
    void Build(const Form1& form, double scale);
    int size() const { return static_cast<int>(words_.size()); }
    const int32_t* words() const { return words_.data(); }
    const char* text() const { return text_.c_str(); }

  private:
    std::vector<int32_t> words_;
    std::string text_;
};

}  // namespace kadan::web
