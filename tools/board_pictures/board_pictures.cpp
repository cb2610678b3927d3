// Plays each state of a states file (tests/web/states.json) on a fresh window and writes what the
// desktop's board shows: NAME.png, the board at its own size painted offscreen by the program's
// own painting code, and NAME.json, the device rectangles of its text runs, where two builds with
// different text rasterisers may differ.
//
//   kadan_board_pictures STATES_JSON OUT_DIR
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "play_states.h"
#include "text_rects.h"
#include "ui/qt/board_view.h"
#include "ui/qt/session.h"

int main(int argc, char* argv[]) {
    using kadan::tools::PointerKind;
    return kadan::tools::PlayStates(
        argc, argv,
        // Straight to the rules, each step one change of the board.
        [](kadan::qt::Session& s, const kadan::tools::Step& step) {
            kadan::Form1& f = s.form();
            s.window().board()->applyChange([&] {
                if (step.control) kadan::ClickControl(f, *step.control);
                for (const kadan::tools::PointerEvent& e : step.pointer) {
                    if (e.kind == PointerKind::Down)
                        kadan::MouseDown(f, e.buttons, 0, e.x, e.y);
                    else if (e.kind == PointerKind::Move)
                        kadan::MouseMove(f, e.buttons, 0, e.x, e.y);
                    else
                        kadan::MouseUp(f, e.buttons, 0, e.x, e.y);
                }
            });
        },
        [](kadan::qt::Session& s, const QDir& out, const QString& name) {
            if (!s.window().board()->boardImage().save(out.filePath(name + ".png"))) return false;
            QFile rects(out.filePath(name + ".json"));
            return rects.open(QIODevice::WriteOnly) &&
                   rects.write(QJsonDocument(kadan::tools::TextRects(s.form()))
                                   .toJson(QJsonDocument::Compact)) >= 0;
        });
}
