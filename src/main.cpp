// Kadan: the flower bed and its roads, a teaching aid for quadratic equations.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/qt/lesson_store.h"
#include "ui/qt/print_handout.h"
#include "ui/qt/qt_translations.h"
#include "ui/qt/session.h"

namespace {

constexpr int kUsageError = 2;

// The options QApplication takes out of the command line itself, with what each does. They are
// listed by --help-all only, as Qt programs do.
struct QtOption {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* description;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name", "Qt's window-system plugin to use (xcb, wayland, offscreen)."},
    {"platformpluginpath", "path", "Where to look for window-system plugins."},
    {"platformtheme", "name", "Qt's platform theme to use."},
    {"plugin", "name", "Loads one more Qt plugin (input devices, for example)."},
    {"qwindowgeometry", "geometry", "The window's size and place, as WIDTHxHEIGHT+X+Y."},
    {"qwindowicon", "icon", "The window's icon instead of Kadan's own."},
    {"qwindowtitle", "title", "The window's title instead of Kadan's own."},
    {"session", "id", "Restores a session of the desktop's session manager."},
    {"display", "display", "The X display to use instead of $DISPLAY."},
    {"geometry", "geometry", "The same as -qwindowgeometry."},
    {"style", "style", "Qt's widget style (Fusion, Windows)."},
    {"stylesheet", "file", "A Qt style sheet applied to the controls."},
    {"name", "name", "The application name the X window system reports."},
    {"title", "title", "The same as -qwindowtitle."},
    {"visual", "visual", "On X11, TrueColor to force a true-colour visual."},
    {"qmljsdebugger", "port", "QML debugging; Kadan has no QML and ignores it."},
    {"reverse", nullptr, "Lays the controls out from right to left."},
    {"nograb", nullptr, "Qt never grabs the mouse or the keyboard."},
    {"dograb", nullptr, "Qt may grab the mouse and the keyboard (the default)."},
    {"sync", nullptr, "On X11, runs in synchronous mode, for debugging."},
    {"widgetcount", nullptr, "Prints how many widgets were made and left at the end."},
};

constexpr const char* kDescription =
    "The rectangular flower bed crossed by roads: a quadratic-equation lesson.\n"
    "\n"
    "Keys:\n"
    "  F2             shows and hides the panel 「式」: the area equation, the steps from\n"
    "                 an area S back to the width x (Enter), and that width set (Ctrl+Enter)\n"
    "  F9             shows and hides the strip of touch buttons below the board\n"
    "  F11            full screen on and off\n"
    "  Esc            leaves full screen\n"
    "  Ctrl+Z         undoes the last step (a stroke, a clear, a drag, a road, a width)\n"
    "  Ctrl+Shift+Z   redoes the step undone last\n"
    "  Ctrl+Y         redoes the step undone last\n"
    "  Ctrl+C         copies the board with its notes to the clipboard as an image\n"
    "  Ctrl+S         saves the lesson (the board and its notes) to its file\n"
    "  Ctrl+Shift+S   saves the lesson under a new name\n"
    "  Ctrl+O         opens a lesson file\n"
    "  Ctrl+E         saves the board's picture as a PNG file\n"
    "  Ctrl+P         prints the hand-out (the figure, the notes and the steps)";

void AddQtOptions(QCommandLineParser& parser, bool listed = false) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QtOption& o : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name), QString::fromUtf8(o.description));
        if (o.valueName) option.setValueName(QString::fromLatin1(o.valueName));
        if (!listed) option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// --help-all is ours, not the parser's: QCommandLineParser answers it only from a running
// QApplication, which needs a display.
const QCommandLineOption kHelpAll(QStringLiteral("help-all"),
                                  QStringLiteral("Prints these options and Qt's own, and exits."));

void AddOwnOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("Prints these options and keys, and exits.")));
    parser.addOption(kHelpAll);
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Prints the version and exits.")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("touch"),
                           QStringLiteral("Shows the strip of touch buttons below the board.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("export-pdf"),
        QStringLiteral("Writes the hand-out of the initial board, or of the lesson named, as a PDF "
                       "to OUT, without a window, and exits."),
        QStringLiteral("OUT")));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A lesson (.kadan) to open."),
                                 QStringLiteral("[FILE.kadan]"));
}

// At most one lesson file on the command line.
constexpr qsizetype kMaxFiles = 1;

void ShowHelp(bool withQtOptions) {
    QCommandLineParser parser;
    AddOwnOptions(parser);
    AddQtOptions(parser, withQtOptions);
    std::fputs(qPrintable(parser.helpText()), stdout);
    std::exit(0);
}

bool AsksForText(const QCommandLineParser& parser) {
    return parser.isSet(QStringLiteral("help")) || parser.isSet(kHelpAll) ||
           parser.isSet(QStringLiteral("version"));
}

// Whether the command line only asks for text (--help, --help-all, --version) or is wrong: then
// the program answers and ends without opening a display, so it also works where there is none.
bool NeedsNoDisplay(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    AddOwnOptions(parser);
    AddQtOptions(parser);
    if (!parser.parse(args)) return true;
    return AsksForText(parser) || parser.positionalArguments().size() > kMaxFiles;
}

// What --export-pdf asks for: the output and the lesson, if any.
struct ExportRequest {
    QString out;
    QString lesson;
};

// --export-pdf on an otherwise sound command line; anything else is left to the usual handling.
std::optional<ExportRequest> ExportAsked(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    AddOwnOptions(parser);
    AddQtOptions(parser);
    if (!parser.parse(args) || !parser.isSet(QStringLiteral("export-pdf"))) return std::nullopt;
    if (AsksForText(parser)) return std::nullopt;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > kMaxFiles) return std::nullopt;
    return ExportRequest{parser.value(QStringLiteral("export-pdf")),
                         positional.isEmpty() ? QString() : positional.first()};
}

// The command line of the running application; returns the exit code when the program ends here.
// --help, --help-all and --version exit from within. Without a window system, Qt's own options
// are still in the arguments and are accepted here. `file` takes the lesson to open, if one is
// named; `touch` whether --touch asks for the strip of touch buttons.
std::optional<int> HandleCommandLine(bool withQtOptions, QString* file = nullptr,
                                     bool* touch = nullptr) {
    QCommandLineParser parser;
    AddOwnOptions(parser);
    if (withQtOptions) AddQtOptions(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "kadan: %s\nTry 'kadan --help' for the options.\n",
                     qPrintable(parser.errorText()));
        return kUsageError;
    }
    if (parser.isSet(kHelpAll)) ShowHelp(true);
    if (parser.isSet(QStringLiteral("help"))) ShowHelp(false);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    if (touch) *touch = parser.isSet(QStringLiteral("touch"));
    const QStringList files = parser.positionalArguments();
    if (files.size() > kMaxFiles) {
        std::fprintf(stderr,
                     "kadan: unexpected argument '%s'\nTry 'kadan --help' for the options.\n",
                     qPrintable(files.at(kMaxFiles)));
        return kUsageError;
    }
    if (file && !files.isEmpty()) *file = files.first();
    return std::nullopt;
}

// The window's icon, drawn from the same SVG as the desktop entry's, at the sizes window
// managers and task bars ask for.
QIcon KadanIcon() {
    QSvgRenderer svg(QStringLiteral(":/kadan/kadan.svg"));
    QIcon icon;
    if (!svg.isValid()) return icon;
    for (const int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("kadan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KADAN_VERSION));
    if (const std::optional<ExportRequest> pdf = ExportAsked(argc, argv)) {
        // The hand-out needs fonts, not a screen: it is made the same with or without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QGuiApplication app(argc, argv);
        return kadan::qt::ExportHandoutPdf(pdf->out, pdf->lesson, kadan::qt::ProgramLessonReader());
    }
    if (NeedsNoDisplay(argc, argv)) {
        const QCoreApplication app(argc, argv);
        return HandleCommandLine(true).value_or(0);
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KADAN_DESKTOP_FILE_NAME));
    QString file;
    bool touch = false;
    if (const auto code = HandleCommandLine(false, &file, &touch)) return *code;
    kadan::qt::InstallQtTranslations();
    QGuiApplication::setWindowIcon(KadanIcon());

    kadan::qt::Session session;
    kadan::qt::MainWindow& window = session.window();
    window.showTouchStripAtStart(touch);
    window.keepLessonsIn(kadan::qt::LessonDataFolder());
    // A lesson named on the command line is the one the teacher asked for; otherwise the one an
    // unclean end left comes back.
    if (file.isEmpty() || !window.openLessonFile(file)) window.restoreRecovery();
    window.show();
    return QApplication::exec();
}
