#pragma once

#include "ui/wizard_step.h"
#include "warnings/warn_records.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// The rule the setting wizard collects page by page until its last page
// saves it.
struct WarnWizardRule {
    QString itemCd;
    QString itemName;
    QString memberName;
    QString memberCd;
    double amount = 0;
    QString remark;
    QString name;
    QString cycleCd = QStringLiteral("ZQ_03");
    QDate begin;
    QDate end;
    bool everyTime = true;
    // Set when the user goes back to a page, which then shows these values
    // instead of its presets.
    bool targetReturned = false; // page 2
    bool nameReturned = false;   // page 3
    bool timeReturned = false;   // page 4
};

// The captions of the two warning ways.
inline const QString kWarnEveryTime = QStringLiteral("科目数据达到阀值后每天都警示提醒");
inline const QString kWarnOnce = QStringLiteral("科目数据达到阀值后只预警一次");

// Where the wizard goes: pages 1 to 5, 0 once it has ended.
class WarnWizardFlow {
public:
    using Step = WizardStep;

    int page() const { return page_; }
    // Moves on; going back marks the page returned to.
    void go(Step step, WarnWizardRule& rule);

private:
    int page_ = 1;
};

// A refused input: the message and the control to put right.
struct WarnCheck {
    enum class Field { None, Item, Member, Amount, Name, End };
    QString message;
    Field field = Field::None;
    bool ok() const { return message.isEmpty(); }
};

// Page 2: an item and a member are chosen, no rule watches them yet, and
// the threshold is a number above 0 (after rounding to the fen). On
// success `amount` holds the threshold.
WarnCheck checkWarnTarget(AppContext& ctx, const QString& itemCd, const QString& memberCd,
                          const QString& amountText, double* amount);

// Page 3's preset name: the item name, "_" and the date.
QString defaultWarnName(const QString& itemName, const QDate& today);

// Page 3: the name keeps something once its blanks are gone.
WarnCheck checkWarnName(const QString& name);

// Pages 4 and the properties dialog: the expiry is not before the start.
WarnCheck checkWarnDates(const QDate& begin, const QDate& end);

// The properties dialog: the rule has an item and a member, a name, sound dates and a
// numeric threshold (0 or less is accepted there). On success `amount`
// holds the threshold.
WarnCheck checkWarnEdit(const QString& itemCd, const QString& memberCd, const QString& name,
                        const QDate& begin, const QDate& end, const QString& amountText, double* amount);

// Page 5's summary lines.
QStringList warnSummary(const WarnWizardRule& rule);

// The rule page 5 inserts.
WarnRule warnRuleOf(const WarnWizardRule& pending);

} // namespace velkin
