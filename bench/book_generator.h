#pragma once

#include <QString>

namespace velkin {
class Database;
}

namespace velkin::bench {

// What a generated book holds: `ledgerRows` expenditure and income rows
// (about four fifths expenditure) spread over ten years up to `lastDay`,
// over three login accounts, six members and the seeded items, with bank
// movements and usage hits besides.
struct BookSize {
    int ledgerRows = 10'000;
    int bankRows = 0; // default: ledgerRows / 10
};

// The bank movements a book of that size holds.
int bankRowsOf(const BookSize& size);

// Fills an installed (schema and seed) book. Deterministic for a given size.
void generateBook(Database& db, const BookSize& size, const QString& lastDay = QStringLiteral("2026-12-13"));

// A generated book under `folder` (an appDir), made once and reused by later
// runs: generating a million rows takes a while. Returns the appDir.
QString cachedBookDir(const QString& folder, const BookSize& size);

} // namespace velkin::bench
