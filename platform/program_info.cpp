/*
 * Reports the build's version and desktop id, and answers --version and --help before anything
 * else starts.
 */
#include "platform/program_info.h"

#include "program_config.h"

#include <cstdio>
#include <cstring>

namespace velkin {

QString programVersion()
{
    return QStringLiteral(VELKIN_VERSION);
}

QString desktopId()
{
    return QStringLiteral(VELKIN_DESKTOP_ID);
}

QString versionLine(const QString& program)
{
    return program + QLatin1Char(' ') + programVersion();
}

std::optional<int> answerInfoOption(int argc, char** argv, const QString& program, const QString& usage)
{
    // Only exact arguments count, and whichever of the two comes first decides what is printed.
    for (int i = 1; i < argc; ++i) {
        QString text;
        if (std::strcmp(argv[i], "--version") == 0)
            text = versionLine(program);
        else if (std::strcmp(argv[i], "--help") == 0)
            text = usage;
        else
            continue;
        std::fputs(text.toLocal8Bit().constData(), stdout);
        std::fputc('\n', stdout);
        // The exit code is 1 when standard output cannot be flushed, for example when it has been
        // closed.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return std::nullopt;
}

} // namespace velkin
