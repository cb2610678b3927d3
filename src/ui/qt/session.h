// One run of the program's window: the form, its raster layer and the window built from them.
// Start-up runs here, with the real raster layer in place and before the window exists, so the
// window is built from the records as start-up left them.
#pragma once

#include <memory>

#include "history/history.h"
#include "ui/form.h"
#include "ui/qt/main_window.h"
#include "ui/qt/raster_image.h"

namespace kadan::qt {

class Session {
  public:
    // Needs a QApplication.
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    Form1& form() { return form_; }
    RasterImage& raster() { return *raster_; }
    MainWindow& window() { return *window_; }
    History& history() { return *history_; }

  private:
    Form1 form_;
    std::unique_ptr<RasterImage> raster_;
    std::unique_ptr<History> history_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace kadan::qt
