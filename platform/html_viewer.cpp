/*
 * Asks xdg-mime for the default handler of text/html and reports whether one is named.
 */
#include "platform/html_viewer.h"

#include <QProcess>
#include <QStringList>

namespace velkin {

bool desktopOpensWebPages()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("text/html")});
    if (!query.waitForFinished(3000)) {
        // A query still running after three seconds is killed and reaped, and counts as no
        // handler.
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
           && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace velkin
