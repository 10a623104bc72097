/*
 * Maps a 系统游戏 action to the first installed program among its candidates and starts it detached.
 * findSystemGame takes the executable lookup as a parameter, and startSystemGame supplies
 * QStandardPaths::findExecutable as that lookup.
 */
#include "app/system_games.h"

#include "app/command_table.h"

#include <QProcess>
#include <QStandardPaths>

namespace velkin {

namespace {

struct GameCandidates {
    QString actionId;
    QList<ProgramCall> candidates;
};

ProgramCall aisleriot(const char* variation)
{
    return {QStringLiteral("sol"), {QStringLiteral("--variation"), QLatin1String(variation)}};
}

ProgramCall kpat(const char* gameType)
{
    return {QStringLiteral("kpat"), {QStringLiteral("--gametype"), QLatin1String(gameType)}};
}

const QList<GameCandidates>& games()
{
    // Candidates are tried in the listed order, sol before kpat, each with the variation or game
    // type that opens the named game.
    static const QList<GameCandidates> table = {
        {action::gameHearts, {{QStringLiteral("gnome-hearts"), {}}}},
        {action::gameSpider, {aisleriot("spider"), kpat("spider")}},
        {action::gameSolitaire, {aisleriot("klondike"), kpat("klondike")}},
        {action::gameFreeCell, {aisleriot("freecell"), kpat("freecell")}},
        {action::gameMines, {{QStringLiteral("gnome-mines"), {}}, {QStringLiteral("kmines"), {}}}},
    };
    return table;
}

} // namespace

std::optional<ProgramCall> findSystemGame(
    const QString& actionId, const std::function<QString(const QString&)>& findExecutable)
{
    for (const GameCandidates& game : games()) {
        if (game.actionId != actionId)
            continue;
        for (const ProgramCall& call : game.candidates) {
            const QString path = findExecutable(call.program);
            if (!path.isEmpty())
                return ProgramCall{path, call.arguments};
        }
    }
    return std::nullopt;
}

bool startSystemGame(const QString& actionId)
{
    const auto call = findSystemGame(actionId, [](const QString& name) {
        return QStandardPaths::findExecutable(name);
    });
    return call && QProcess::startDetached(call->program, call->arguments);
}

} // namespace velkin
