// Kadan: the flower bed and its roads, a teaching aid for quadratic equations.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <optional>

#include "ui/qt/session.h"

namespace {

constexpr int kUsageError = 2;

// --help and --version print and end; asked for alone, they need no display.
bool AsksOnlyForText(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "-?", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

// The command line of the running application; returns the exit code when the program ends here.
// --help and --version exit from within.
std::optional<int> HandleCommandLine() {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The rectangular flower bed crossed by roads: a quadratic-equation lesson.\n"
        "F11 full screen, Esc back; Ctrl+C copies the board, Ctrl+S saves it as PNG."));
    parser.addHelpOption();
    parser.addVersionOption();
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
    if (AsksOnlyForText(argc, argv)) {
        const QCoreApplication app(argc, argv);
        return HandleCommandLine().value_or(0);
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(KADAN_DESKTOP_FILE_NAME));
    if (const auto code = HandleCommandLine()) return *code;

    kadan::qt::Session session;
    session.window().show();
    return QApplication::exec();
}
