// Kadan: the flower bed and its roads, a teaching aid for quadratic equations.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "ui/qt/print_handout.h"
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
        "F11 full screen, Esc back; Ctrl+C copies the board, Ctrl+S saves it as PNG; Ctrl+P "
        "prints the hand-out."));
    parser.addOption(QCommandLineOption(
        QStringLiteral("export-pdf"),
        QStringLiteral("Write the hand-out of the initial board, or of LESSON, as a PDF to OUT, "
                       "without a window."),
        QStringLiteral("OUT")));
    parser.addPositionalArgument(QStringLiteral("LESSON"),
                                 QStringLiteral("With --export-pdf: the lesson file to print."),
                                 QStringLiteral("[LESSON]"));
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
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")))
        return std::nullopt;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) return std::nullopt;
    return ExportRequest{parser.value(QStringLiteral("export-pdf")),
                         positional.isEmpty() ? QString() : positional.first()};
}

// The command line of the running application; returns the exit code when the program ends here.
// --help and --version exit from within. Without a window system, Qt's own options are still in
// the arguments and are accepted here.
std::optional<int> HandleCommandLine(bool withQtOptions) {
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
    if (const auto code = HandleCommandLine(false)) return *code;

    kadan::qt::Session session;
    session.window().show();
    return QApplication::exec();
}
