#pragma once

#include <QDate>
#include <QStringList>

namespace velkin {

// The festival lists the calendar shows, as "key=names" entries (several
// names in one entry separated by a blank).
struct FestivalLists {
    // Key MMDD of the solar calendar.
    QStringList solar;
    // Key MMDD of the lunar calendar; "0100" is the eve of the new year.
    QStringList lunar;
    // Key MMnd: in month MM the n-th (1..4, 5 = the last) weekday d
    // (0 = Sunday).
    QStringList week;
};

// The program's lists.
const FestivalLists& festivalLists();

// The names of the festivals on a solar date: solar ones, then lunar ones,
// then weekday ones.
QStringList festivalsOn(const QDate& date, const FestivalLists& lists = festivalLists());

} // namespace velkin
