// Kadan: the flower bed and its roads, a teaching aid for quadratic equations.
#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

#include "ui/qt/session.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kadan"));
    QApplication::setApplicationVersion(QStringLiteral(KADAN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("kadan"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The rectangular flower bed crossed by roads: a quadratic-equation lesson."));
    parser.addHelpOption();
    parser.addVersionOption();
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "kadan: %s\nTry 'kadan --help' for the options.\n",
                     qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr,
                     "kadan: unexpected argument '%s'\nTry 'kadan --help' for the options.\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }

    kadan::qt::Session session;
    session.window().show();
    return QApplication::exec();
}
