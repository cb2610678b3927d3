// The widgets' benchmarks need an application, the toolkit-free ones beside them do not: it is
// made on first use, whichever benchmark comes first, and deliberately outlives main, since
// destroying it during static destruction would race Qt's own globals.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace kadan::bench {

inline void EnsureApplication() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kadan_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    benchmark::DoNotOptimize(app);
}

}  // namespace kadan::bench
