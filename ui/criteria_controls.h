#pragma once

#include "data/pick_lists.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace velkin {

// The entry of a criteria list that sets no condition.
inline const QString kAllEntry = QStringLiteral("全部");

// Boxes of a query window's criteria panel.
QDateEdit* criteriaDateBox(QWidget* parent, const char* name);
QLineEdit* criteriaAmountBox(QWidget* parent, const char* name);
QComboBox* criteriaListBox(QWidget* parent, const char* name);
// A year (1899 to 2999) and a month ("1" to "12", the number as item data).
QSpinBox* criteriaYearBox(QWidget* parent, const char* name);
QComboBox* criteriaMonthBox(QWidget* parent, const char* name);
// The two side by side as "<year> 年 <month> 月".
QWidget* yearMonthPicker(QWidget* parent, QSpinBox* year, QComboBox* month);
// Both show the month of `date`.
void showYearMonth(QSpinBox* year, QComboBox* month, const QDate& date);

// A pick list by use followed by "全部", which is selected.
void fillWithAll(QComboBox* box, const QStringList& items);
// The same with the records' keys; "全部" carries no key.
void fillKeyedWithAll(QComboBox* box, const QList<PickItem>& items);
// Chooses the entry of `code`, "全部" when the code is empty or unknown.
void selectKeyOrAll(QComboBox* box, const QString& code);
// Chooses the entry of `code`, first adding it before "全部" as `name` when
// the list leaves it out (a member since disabled); "全部" for no code.
void selectKeyKeeping(QComboBox* box, const QString& code, const QString& name);

// The grid of a criteria panel: labelled boxes in pairs of columns, a
// range as "from 到 to", the buttons stacked at the right.
class CriteriaGrid {
public:
    explicit CriteriaGrid(QWidget* panel);

    void addField(int row, int pair, const QString& label, QWidget* field, int stretch = 2);
    void addRange(int row, int pair, const QString& label, QWidget* from, QWidget* to, int stretch = 3);
    void addButtons(const QList<QPushButton*>& buttons);

private:
    QWidget* panel_;
    QGridLayout* grid_;
    int pairs_ = 0;
};

} // namespace velkin
