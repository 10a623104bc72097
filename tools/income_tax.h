#pragma once

#include <QStringList>

#include <optional>

namespace velkin {

// Tax on an amount of one kind of income (0 wages above the threshold,
// 1 business income, 2 service fees, 3 author's fees, 4 royalties and
// auctions, 5 interest, dividends and prizes); never negative, in fen;
// nullopt for an amount that is not a finite number.
std::optional<double> getTax(int kind, double amount);

// The income kinds of the tax page, in its order.
const QStringList& incomeKinds();

// The tax on an income of the kind at `position` of incomeKinds(); the
// threshold counts for wages only (position 0). Nullopt for an unknown
// kind or an amount that is not a finite number.
std::optional<double> incomeTax(int position, double income, double threshold);

// The monthly threshold for wages the page starts with.
constexpr double kDefaultTaxThreshold = 5000;

// In a sentence, the rule the tax of the kind at `position` follows.
QString taxRule(int position);

} // namespace velkin
