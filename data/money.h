#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace velkin {

// x rounded to n decimals, half away from zero. The scaled value is first
// written with 15 significant digits, so 2.345 (stored as 2.34499...) still
// rounds to 2.35.
double MyRound(int n, double x);

// Capital numeral of one digit ("7" gives "柒"); anything else gives "".
QString upperN(const QString& digit);

// Amount in capital numerals (大写金额), e.g. 1005.05 gives "壹仟零伍元零伍分".
// Amounts of 10^12 yuan or more give "超出了最大数额，无法转换".
QString convertAMT(double x);

// With symbol "￥": display text of a number text ("1234" gives "￥1,234.00").
// With any other symbol: a displayed amount back to a plain number text
// ("￥1,234.00" gives "1234").
QString formatMoney(const QString& symbol, const QString& text);

// Key check of amount boxes on the box's whole text before the key: digits,
// backspace ('\b') and one "." after something pass; at most two decimals
// and thirteen integer digits. True when the key is accepted.
bool moneyValidCheck(const QString& textBefore, QChar key);

// The text an amount box may hold, whatever way it got there (keys, an
// input method, a paste, a drop): empty, or text that could have been typed
// key by key under moneyValidCheck; with `signAllowed` (a box for amounts
// below 0) it may begin with one "-". Full-width digits, points and minus
// signs count as their plain forms. Gives the text in plain form with
// leading zeros dropped ("015" gives "15", "-015" gives "-15"), or nullopt
// when the text is no such amount.
std::optional<QString> amountBoxText(const QString& text, bool signAllowed = false);

} // namespace velkin
