// One run of the program's window: the shared session (the form with its raster layer, start-up,
// the history) and the window built from it. Start-up runs with the real raster layer in place and
// before the window exists, so the window is built from the records as start-up left them.
#pragma once

#include <memory>

#include "history/history.h"
#include "ui/form.h"
#include "ui/front_session.h"
#include "ui/qt/main_window.h"
#include "ui/qt/raster_image.h"
#include "ui/qt/text_measurer.h"

namespace kadan::qt {

class Session {
  public:
    // Needs a QApplication.
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    Form1& form() { return front_->form(); }
    RasterImage& raster() { return *raster_; }
    MainWindow& window() { return *window_; }
    History& history() { return front_->history(); }
    FrontSession& front() { return *front_; }

  private:
    FontMetricsMeasurer metrics_;
    RasterImage* raster_ = nullptr;  // the session's
    std::unique_ptr<FrontSession> front_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace kadan::qt
