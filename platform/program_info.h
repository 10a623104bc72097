#pragma once

#include <QString>

#include <optional>

namespace velkin {

// The release this build belongs to, e.g. "1.1".
QString programVersion();

// The program's reverse-DNS name: its desktop entry, icon and AppStream
// metadata carry it, and desktops match its windows to the entry by it.
QString desktopId();

// What --version prints: "velkin-cli 1.1".
QString versionLine(const QString& program);

// Answers --version and --help (printing `usage`) on standard output and
// returns the exit code, or nothing when neither was asked. Call it before
// the application object exists: both then work without a display.
std::optional<int> answerInfoOption(int argc, char** argv, const QString& program, const QString& usage);

} // namespace velkin
