/*
 * Shows a tool window that lists the items booked in one book, most frequent first. Each time it
 * is shown it lists today's items, and choosing a period adds that period's items below them.
 * setLedger stores a pointer to the book, and every show and period choice reads it, so the book
 * must outlive the window; until setLedger is called, the payout book is used.
 */
#include "ledger/insert_hint_unt.h"

#include "ledger/entry_hints.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

Tinsert_hint_frm::Tinsert_hint_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("insert_hint_frm"));
    setWindowTitle(QStringLiteral("录入提示"));
    setWindowFlag(Qt::Tool);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);

    cyc_cmb = new QComboBox(this);
    cyc_cmb->setObjectName(QStringLiteral("cyc_cmb"));
    // Each period's day count is stored as item data, and showPeriod reads it back as the days
    // argument.
    for (const HintPeriod& period : hintPeriods())
        cyc_cmb->addItem(period.caption, period.days);
    connect(cyc_cmb, &QComboBox::activated, this, &Tinsert_hint_frm::showPeriod);

    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("exit_btn"));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("周期："), this));
    bottom->addWidget(cyc_cmb, 1);
    bottom->addSpacing(24);
    bottom->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(bottom);
    resize(420, 460);
}

void Tinsert_hint_frm::setLedger(const LedgerSide& side)
{
    side_ = &side;
}

void Tinsert_hint_frm::showEvent(QShowEvent* event)
{
    // The choice is cleared so that the combo box matches the text below, which holds only today's
    // items.
    cyc_cmb->setCurrentIndex(-1);
    // This is a zero-day window; without a caption, hintText shows only the today part.
    Memo1->setPlainText(hintText(getHintText(ctx(), *side_, 0)));
    ModalDialog::showEvent(event);
    centreOnScreen(this);
}

void Tinsert_hint_frm::showPeriod(int index)
{
    // A negative index names no item, so nothing is loaded.
    if (index < 0)
        return;
    const HintLists lists = getHintText(ctx(), *side_, cyc_cmb->itemData(index).toInt());
    Memo1->setPlainText(hintText(lists, cyc_cmb->itemText(index)));
}

} // namespace velkin
