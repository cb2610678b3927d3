#include "ui/qt/session.h"

#include "ui/qt/fonts.h"
#include "ui/qt/qt_color.h"

namespace kadan::qt {

Session::Session() {
    InstallFontSubstitutions();
    front_ = std::make_unique<FrontSession>(
        [this](const Board& board) {
            auto raster = std::make_unique<RasterImage>(
                QSize(board.place.width, board.place.height), ToQColor(board.backColor));
            raster_ = raster.get();
            return raster;
        },
        metrics_);
    window_ = std::make_unique<MainWindow>(*front_, *raster_);
}

Session::~Session() {
    // The window goes first: it refers to the form and the raster layer.
    window_.reset();
    front_.reset();
}

}  // namespace kadan::qt
