// Kadan: the flower bed and its roads, a teaching aid for quadratic equations.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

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
        "F11 full screen, Esc back; Ctrl+C copies the board, Ctrl+S saves it as PNG;\n"
        "F2 shows or hides the panel 式 (the area S back to the road width);\n"
        "F9 shows or hides the strip of touch buttons."));
    parser.addOption(
        QCommandLineOption(QStringLiteral("touch"),
                           QStringLiteral("Show the strip of touch buttons below the board.")));
    parser.addHelpOption();
    parser.addVersionOption();
}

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
           !parser.positionalArguments().isEmpty();
}

// The command line of the running application; returns the exit code when the program ends here.
// --help and --version exit from within. Without a window system, Qt's own options are still in
// the arguments and are accepted here.
std::optional<int> HandleCommandLine(bool withQtOptions, bool* touch = nullptr) {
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
    if (touch) *touch = parser.isSet(QStringLiteral("touch"));
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr,
                     "kadan: unexpected argument '%s'\nTry 'kadan --help' for the options.\n",
                     qPrintable(parser.positionalArguments().first()));
        return kUsageError;
    }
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
    bool touch = false;
    if (const auto code = HandleCommandLine(false, &touch)) return *code;

    kadan::qt::Session session;
    session.window().showTouchStripAtStart(touch);
    session.window().show();
    return QApplication::exec();
}
