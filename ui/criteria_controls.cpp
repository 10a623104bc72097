/*
 * Builds the boxes and grid layout of query windows' criteria panels, and fills combo boxes so
 * that their last entry is "全部". The selection helpers depend on that layout: they treat the last
 * index as "全部", so they must follow fillWithAll or fillKeyedWithAll and nothing may be appended
 * after that entry. CriteriaGrid places label and field pairs in column pairs and puts the buttons
 * in the first column past the widest pair, so addButtons has to be called after all fields.
 */
#include "ui/criteria_controls.h"

#include "ui/edit_helpers.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace velkin {

QDateEdit* criteriaDateBox(QWidget* parent, const char* name)
{
    return dateBox(parent, name);
}

QLineEdit* criteriaAmountBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Amounts are typed as text, at most 16 characters.
    box->setMaxLength(16);
    return box;
}

QComboBox* criteriaListBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QSpinBox* criteriaYearBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1899, 2999);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(80);
    return box;
}

QComboBox* criteriaMonthBox(QWidget* parent, const char* name)
{
    QComboBox* box = criteriaListBox(parent, name);
    // Item index is month − 1 and item data is the month number, which showYearMonth relies on.
    for (int month = 1; month <= 12; ++month)
        box->addItem(QString::number(month), month);
    return box;
}

QWidget* yearMonthPicker(QWidget* parent, QSpinBox* year, QComboBox* month)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(year);
    row->addWidget(new QLabel(QStringLiteral("年"), box));
    row->addWidget(month);
    row->addWidget(new QLabel(QStringLiteral("月"), box));
    return box;
}

void showYearMonth(QSpinBox* year, QComboBox* month, const QDate& date)
{
    // A year outside 1899 to 2999 is clamped by the spin box to the nearer limit.
    year->setValue(date.year());
    // March (3) selects index 2; this holds only for a box filled by criteriaMonthBox.
    month->setCurrentIndex(date.month() - 1);
}

void fillWithAll(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    box->addItem(kAllEntry);
    // "全部" is the last entry and starts out selected, so a new list sets no condition.
    box->setCurrentIndex(box->count() - 1);
}

void fillKeyedWithAll(QComboBox* box, const QList<PickItem>& items)
{
    fillKeyedComboBox(box, items);
    box->addItem(kAllEntry, QString());
    box->setCurrentIndex(box->count() - 1);
}

void selectKeyOrAll(QComboBox* box, const QString& code)
{
    // An empty code never reaches selectKey; when selectKey reports no match, the last entry,
    // "全部", is chosen.
    if (code.isEmpty() || !selectKey(box, code))
        box->setCurrentIndex(box->count() - 1);
}

void selectKeyKeeping(QComboBox* box, const QString& code, const QString& name)
{
    // When the code is empty or already in the list, selectKeyOrAll settles the choice, which
    // calls selectKey a second time.
    if (code.isEmpty() || selectKey(box, code)) {
        selectKeyOrAll(box, code);
        return;
    }
    // Inserting before "全部" keeps it last: with five entries plus "全部" (count 6) the new item goes
    // to index 5, the count becomes 7, and index 5 (count − 2) is selected.
    box->insertItem(box->count() - 1, name, code);
    box->setCurrentIndex(box->count() - 2);
}

CriteriaGrid::CriteriaGrid(QWidget* panel) : panel_(panel), grid_(new QGridLayout(panel))
{
    grid_->setContentsMargins(8, 6, 8, 6);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(6);
}

void CriteriaGrid::addField(int row, int pair, const QString& label, QWidget* field, int stretch)
{
    auto* l = new QLabel(label, panel_);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each pair uses two columns: pair 0 puts its label in column 0 and its field in column 1, and
    // pair 2 uses columns 4 and 5.
    grid_->addWidget(l, row, 2 * pair);
    grid_->addWidget(field, row, 2 * pair + 1);
    // A column's stretch only grows, so rows sharing a pair keep the largest stretch asked for.
    grid_->setColumnStretch(2 * pair + 1, std::max(stretch, grid_->columnStretch(2 * pair + 1)));
    // pairs_ becomes the highest pair index plus one, which addButtons uses to find its column.
    pairs_ = std::max(pairs_, pair + 1);
}

void CriteriaGrid::addRange(int row, int pair, const QString& label, QWidget* from, QWidget* to, int stretch)
{
    auto* range = new QWidget(panel_);
    auto* layout = new QHBoxLayout(range);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(from, 1);
    layout->addWidget(new QLabel(QStringLiteral("到"), range));
    layout->addWidget(to, 1);
    addField(row, pair, label, range, stretch);
}

void CriteriaGrid::addButtons(const QList<QPushButton*>& buttons)
{
    auto* column = new QHBoxLayout;
    for (QPushButton* b : buttons)
        column->addWidget(b);
    // The buttons span rows 0 and 1 in the first column after the pairs: with pairs 0 and 1 used,
    // pairs_ is 2 and they go in column 4.
    grid_->addLayout(column, 0, 2 * pairs_, 2, 1);
    // The empty column after the buttons takes the spare width.
    grid_->setColumnStretch(2 * pairs_ + 1, 1);
}

} // namespace velkin
