/*
 * Checks findSystemGame, which maps a game command to an installed program and its arguments.
 * Lookup goes through a finder function passed in, which returns a program's full path or an empty
 * string, so the tests control which games appear installed without touching the system.
 */
#include "app/command_table.h"
#include "app/system_games.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Finds only the named programs, under /usr/games.
auto installed(const QStringList& programs)
{
    // The list is captured by value; any name outside it yields an empty string, which
    // findSystemGame treats as not installed.
    return [programs](const QString& name) {
        return programs.contains(name) ? QStringLiteral("/usr/games/") + name : QString();
    };
}

TEST(SystemGames, EachCommandStartsItsOwnGame)
{
    const auto finder = installed({QStringLiteral("sol"), QStringLiteral("gnome-mines")});
    const struct {
        QString action;
        const char* program;
        QStringList arguments;
    } cases[] = {
        {action::gameSpider, "/usr/games/sol", {QStringLiteral("--variation"), QStringLiteral("spider")}},
        {action::gameSolitaire, "/usr/games/sol", {QStringLiteral("--variation"), QStringLiteral("klondike")}},
        {action::gameFreeCell, "/usr/games/sol", {QStringLiteral("--variation"), QStringLiteral("freecell")}},
        {action::gameMines, "/usr/games/gnome-mines", {}},
    };
    for (const auto& c : cases) {
        const auto call = findSystemGame(c.action, finder);
        ASSERT_TRUE(call.has_value()) << c.action.toStdString();
        EXPECT_EQ(call->program, QLatin1String(c.program));
        EXPECT_EQ(call->arguments, c.arguments);
    }
}

TEST(SystemGames, FallsBackToTheOtherDesktopsGames)
{
    // With only kpat installed, the spider command falls back to kpat and passes the game type as
    // --gametype instead of --variation.
    const auto call = findSystemGame(action::gameSpider, installed({QStringLiteral("kpat")}));
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->program, QStringLiteral("/usr/games/kpat"));
    EXPECT_EQ(call->arguments, (QStringList{QStringLiteral("--gametype"), QStringLiteral("spider")}));
}

TEST(SystemGames, NothingInstalledOrNoGame)
{
    // sol installed but no hearts program found gives nothing, and a command that is not a game
    // (payout) gives nothing either.
    EXPECT_FALSE(findSystemGame(action::gameHearts, installed({QStringLiteral("sol")})).has_value());
    EXPECT_FALSE(findSystemGame(action::gameMines, installed({})).has_value());
    EXPECT_FALSE(findSystemGame(action::payout, installed({QStringLiteral("sol")})).has_value());
}

} // namespace
