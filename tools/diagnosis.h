#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velkin {

// One ratio page of the financial diagnosis: its amounts, the last of which
// divides.
struct DiagnosisRatio {
    QString entry;   // page bar entry
    QString caption; // the page's tab
    QString formula; // the formula line
    QStringList fieldLabels;
    QString zeroMessage; // told when the denominator is empty or zero
    // The ratio of the amounts (in field order, denominator not zero).
    std::function<double(const QList<double>&)> ratio;
};

// 诊断二 … 诊断七, in page order.
const QList<DiagnosisRatio>& diagnosisRatios();

// The result text ("30%", "-12.5%") of a ratio page for the amounts, each
// rounded to the fen first; nullopt when the denominator is zero.
std::optional<QString> diagnose(const DiagnosisRatio& page, const QList<double>& amounts);

} // namespace velkin
