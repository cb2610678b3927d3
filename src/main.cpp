// Kadan: the flower bed and its roads, a teaching aid for quadratic equations.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "ui/qt/lesson_store.h"
#include "ui/qt/session.h"

namespace {

constexpr int kUsageError = 2;

// The options QApplication takes out of the command line itself.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "display", "geometry",
    "style",        "stylesheet",         "name",          "title",   "visual",
    "qmljsdebugger"};
constexpr const char* kQtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

void AddQtOptions(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char* name : kQtOptionsWithValue)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kQtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString()));
}

void AddOwnOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "The rectangular flower bed crossed by roads: a quadratic-equation lesson.\n"
        "F11 full screen, Esc back; Ctrl+S saves the lesson, Ctrl+Shift+S under a new name,\n"
        "Ctrl+O opens one; Ctrl+C copies the board, Ctrl+E saves it as PNG."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A lesson (.kadan) to open."),
                                 QStringLiteral("[FILE.kadan]"));
}

// At most one lesson file on the command line.
constexpr qsizetype kMaxFiles = 1;

// Whether the command line only asks for text (--help, --version) or is wrong: then the program
// answers and ends without opening a display, so it also works where there is none.
bool NeedsNoDisplay(int argc, char* argv[]) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    AddOwnOptions(parser);
    AddQtOptions(parser);
    if (!parser.parse(args)) return true;
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")) ||
           parser.positionalArguments().size() > kMaxFiles;
}

// The command line of the running application; returns the exit code when the program ends here.
// --help and --version exit from within. Without a window system, Qt's own options are still in
// the arguments and are accepted here. `file` takes the lesson to open, if one is named.
std::optional<int> HandleCommandLine(bool withQtOptions, QString* file = nullptr) {
    QCommandLineParser parser;
    AddOwnOptions(parser);
    if (withQtOptions) AddQtOptions(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "kadan: %s\nTry 'kadan --help' for the options.\n",
                     qPrintable(parser.errorText()));
        return kUsageError;
    }
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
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

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("kadan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KADAN_VERSION));
    if (NeedsNoDisplay(argc, argv)) {
        const QCoreApplication app(argc, argv);
        return HandleCommandLine(true).value_or(0);
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KADAN_DESKTOP_FILE_NAME));
    QString file;
    if (const auto code = HandleCommandLine(false, &file)) return *code;

    kadan::qt::Session session;
    kadan::qt::MainWindow& window = session.window();
    window.keepLessonsIn(kadan::qt::LessonDataFolder());
    // A lesson named on the command line is the one the teacher asked for; otherwise the one an
    // unclean end left comes back.
    if (file.isEmpty() || !window.openLessonFile(file)) window.restoreRecovery();
    window.show();
    return QApplication::exec();
}
