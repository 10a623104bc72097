/*
 * Creates the one shared QApplication for window benchmarks, offscreen by default, and gives a
 * benchmark folder that exists on return.
 */
#include "bench/offscreen_app.h"

#include <QApplication>
#include <QDir>

namespace velkin::bench {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static: QApplication keeps argc and argv by reference for its whole life, so they must
    // outlive this call.
    static int argc = 1;
    static char name[] = "velkin_bench";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics may already be gone.
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

QString benchFolder()
{
    QString folder = qEnvironmentVariable("VELKIN_BENCH_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/velkin-bench");
    QDir().mkpath(folder);
    return folder;
}

} // namespace velkin::bench
