#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velkin {

// A program to start, with its arguments.
struct ProgramCall {
    QString program;
    QStringList arguments;
};

// The installed card or puzzle game that a 系统游戏 command starts: the
// first of its candidates (GNOME, then KDE games) that `findExecutable`
// finds; nullopt when none is installed or the action is not a game.
std::optional<ProgramCall> findSystemGame(
    const QString& actionId, const std::function<QString(const QString&)>& findExecutable);

// Starts the game detached; false (the caller shows "系统游戏不存在！")
// when it is not installed or does not start.
bool startSystemGame(const QString& actionId);

} // namespace velkin
