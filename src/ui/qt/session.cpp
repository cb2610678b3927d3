#include "ui/qt/session.h"

#include "board/board.h"
#include "ui/qt/fonts.h"
#include "ui/qt/qt_color.h"

namespace kadan::qt {

Session::Session() {
    InstallFontSubstitutions();
    const Board& board = form_.kokuban;
    raster_ = std::make_unique<RasterImage>(QSize(board.place.width, board.place.height),
                                            ToQColor(board.backColor));
    form_.kokuban.raster = raster_.get();
    FormLoad(form_);
    history_ = std::make_unique<History>(form_);
    window_ = std::make_unique<MainWindow>(form_, *raster_, *history_);
}

Session::~Session() {
    // The window goes first: it refers to the form and the raster layer.
    window_.reset();
    form_.kokuban.raster = &form_.nullRaster;
}

}  // namespace kadan::qt
