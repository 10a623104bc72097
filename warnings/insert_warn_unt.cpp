/*
 * Shows the entry-time warning as a small fixed-size dialog of three read-only lines and a check
 * box. checkInsertWarn asks insertWarn about the expenditure with item type "ZC" and runs the
 * dialog only when a warning comes back. showWarning must fill the dialog before exec, since
 * confirm silences the item that the stored warning names.
 */
#include "warnings/insert_warn_unt.h"

#include "data/app_context.h"
#include "data/money.h"
#include "ui/edit_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

QLineEdit* shownBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFrame(false);
    // Frameless and read-only, the boxes read as plain text.
    box->setMinimumWidth(360);
    return box;
}

QString money(double amount)
{
    // Example: 1234.5 becomes the text 1234.50 before formatMoney adds the ￥ sign.
    return formatMoney(QStringLiteral("￥"), QString::number(MyRound(2, amount), 'f', 2));
}

} // namespace

Tinsert_warn_frm::Tinsert_warn_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Tinsert_warn_frm"));
    setWindowTitle(QStringLiteral("录入预警"));
    auto* group = new QGroupBox(QStringLiteral("温馨提示："), this);
    consum_amt_edt = shownBox(group, "consum_amt_edt");
    warn_amt_edt = shownBox(group, "warn_amt_edt");
    rate_edt = shownBox(group, "rate_edt");
    auto* texts = new QVBoxLayout(group);
    texts->addWidget(new QLabel(QStringLiteral("尊敬的用户："), group));
    texts->addWidget(consum_amt_edt);
    texts->addWidget(warn_amt_edt);
    texts->addWidget(rate_edt);

    remind_chk = new QCheckBox(QStringLiteral("知道了，这个月不要再提醒"), this);
    remind_chk->setObjectName(QStringLiteral("remind_chk"));
    QPushButton* ok = dialogButton(this, "ok_btn", QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Tinsert_warn_frm::confirm);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(remind_chk);
    bottom->addStretch(1);
    bottom->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    // The dialog takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(group);
    layout->addLayout(bottom);
}

void Tinsert_warn_frm::showWarning(const InsertWarning& warning)
{
    warning_ = warning;
    // The check box is cleared on each call, so a reused dialog never silences by default.
    remind_chk->setChecked(false);
    consum_amt_edt->setText(QStringLiteral("您该科目已产生") + money(warning.total));
    // userRule chooses the wording: a threshold of the member's rule or last month's total.
    warn_amt_edt->setText((warning.userRule ? QStringLiteral("，预警阀值为") : QStringLiteral("，上月共产生"))
                          + money(warning.limit));
    rate_edt->setText((warning.userRule ? QStringLiteral("已经超出了预警阀值的") : QStringLiteral("已经超出了上月总额的"))
                      + warning.rate);
}

void Tinsert_warn_frm::confirm()
{
    // A failed save is reported inside setInsertWarn and leaves the dialog open.
    if (remind_chk->isChecked()
        && !setInsertWarn(ctx(), WriteMode::Insert, warning_.itemCd, 0, ctx().clock().today()))
        return;
    accept();
}

void checkInsertWarn(AppContext& ctx, QWidget* parent, const QString& itemCd, const QString& memberCd, double amount)
{
    const std::optional<InsertWarning> warning = insertWarn(ctx, itemCd, QStringLiteral("ZC"), memberCd, amount);
    if (!warning)
        return;
    Tinsert_warn_frm dialog(ctx, parent);
    dialog.showWarning(*warning);
    centreOnScreen(&dialog);
    dialog.exec();
}

} // namespace velkin
