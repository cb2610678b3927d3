// Plays each state of a states file (tests/web/states.json) on a fresh window, through its
// history as the window's own input goes, and saves the lesson as the desktop saves it:
// NAME.kadan, with the ink of the window's raster layer at the board's own size.
//
//   kadan_lesson_files STATES_JSON OUT_DIR
#include <QDir>
#include <QFile>
#include <QString>
#include <string>

#include "history/history.h"
#include "lesson/lesson.h"
#include "play_states.h"
#include "ui/qt/session.h"

int main(int argc, char* argv[]) {
    using kadan::tools::PointerKind;
    return kadan::tools::PlayStates(
        argc, argv,
        [](kadan::qt::Session& s, const kadan::tools::Step& step) {
            kadan::History& h = s.history();
            if (step.control) h.Click(*step.control);
            for (const kadan::tools::PointerEvent& e : step.pointer) {
                if (e.kind == PointerKind::Down)
                    h.Press(e.buttons, e.x, e.y);
                else if (e.kind == PointerKind::Move)
                    h.Move(e.buttons, e.x, e.y);
                else
                    h.Release(e.buttons, e.x, e.y);
            }
        },
        [](kadan::qt::Session& s, const QDir& out, const QString& name) {
            const std::string bytes = kadan::SaveLesson(s.form());
            QFile lesson(out.filePath(name + QLatin1String(".kadan")));
            return lesson.open(QIODevice::WriteOnly) &&
                   lesson.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                       static_cast<qint64>(bytes.size());
        });
}
