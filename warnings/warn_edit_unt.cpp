/*
 * Builds the modal dialog that edits one stored warning rule and saves it as an update. The caller
 * hands in the rule with setRule. Opening copies the rule into the widgets, and "取  消" copies it
 * back again. confirm validates the widgets through checkWarnEdit, writes a changed copy with
 * setWarn, and only then replaces the stored rule and accepts. The item and cycle boxes are
 * disabled and confirm never reads them, so a save always keeps the stored item and cycle codes.
 */
#include "warnings/warn_edit_unt.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/money.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "ui/edit_helpers.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Creates a line edit owned by parent and gives it an object name equal to the member it is stored
// in.
QLineEdit* lineBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}


} // namespace

Twarn_edit_frm::Twarn_edit_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Twarn_edit_frm"));
    setPlacement(Placement::OnScreen);
    setWindowTitle(QStringLiteral("财务预警设置"));

    name_edt = lineBox(this, "name_edt");
    name_edt->setMaxLength(200);
    name_edt->setMinimumWidth(300);
    amt_edt = lineBox(this, "amt_edt");
    amt_edt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item_edt = lineBox(this, "item_edt");
    // The item is only shown here. confirm takes the item code from rule_, not from this box.
    item_edt->setEnabled(false);
    begin_dtp = dateBox(this, "begin_dtp");
    end_dtp = dateBox(this, "end_dtp");
    obj_cmb = new QComboBox(this);
    obj_cmb->setObjectName(QStringLiteral("obj_cmb"));

    auto* way = new QGroupBox(QStringLiteral("执行方式"), this);
    way->setObjectName(QStringLiteral("way_grp"));
    cyc_edt = lineBox(way, "cyc_edt");
    // The cycle unit is shown read-only in the same way. confirm keeps rule_.cycleCd.
    cyc_edt->setEnabled(false);
    every_rb = new QRadioButton(kWarnEveryTime, way);
    every_rb->setObjectName(QStringLiteral("every_rb"));
    once_rb = new QRadioButton(kWarnOnce, way);
    once_rb->setObjectName(QStringLiteral("once_rb"));
    auto* wayForm = new QFormLayout(way);
    wayForm->setVerticalSpacing(8);
    wayForm->addRow(QStringLiteral("周期单位："), cyc_edt);
    wayForm->addRow(QString(), every_rb);
    wayForm->addRow(QString(), once_rb);

    auto* form = new QFormLayout;
    form->setVerticalSpacing(10);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("预警名称："), name_edt);
    form->addRow(QStringLiteral("预警阀值："), amt_edt);
    form->addRow(QStringLiteral("科目对象："), item_edt);
    form->addRow(QStringLiteral("开始时间："), begin_dtp);
    form->addRow(QStringLiteral("结束时间："), end_dtp);
    form->addRow(QStringLiteral("预警对象："), obj_cmb);

    ok_btn = dialogButton(this, "ok_btn", QStringLiteral("确  定"));
    cancel_btn = dialogButton(this, "cancel_btn", QStringLiteral("取  消"));
    exit_btn = dialogButton(this, "exit_btn", QStringLiteral("退  出"));
    connect(ok_btn, &QPushButton::clicked, this, &Twarn_edit_frm::confirm);
    connect(cancel_btn, &QPushButton::clicked, this, &Twarn_edit_frm::showStoredRule);
    connect(exit_btn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_btn);
    buttons->addWidget(cancel_btn);
    buttons->addWidget(exit_btn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    // SetFixedSize makes the dialog take exactly its layout's size hint, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(way);
    layout->addLayout(buttons);
}

void Twarn_edit_frm::setRule(const WarnRule& rule)
{
    // This only stores the rule. The widgets are filled later by opening, so a call made after the
    // dialog is shown does not refresh them.
    rule_ = rule;
}

void Twarn_edit_frm::opening()
{
    showStoredRule();
    name_edt->setFocus();
}

void Twarn_edit_frm::showStoredRule()
{
    name_edt->setText(rule_.name);
    // The amount is rounded to two decimals and printed in fixed notation, so 12.5 shows as
    // "12.50".
    amt_edt->setText(QString::number(MyRound(2, rule_.amount), 'f', 2));
    // An empty item code leaves the box empty instead of looking up a full item name.
    item_edt->setText(rule_.itemCd.isEmpty() ? QString() : getFullItem(ctx(), rule_.itemCd));
    begin_dtp->setDate(rule_.begin);
    end_dtp->setDate(rule_.end);
    cyc_edt->setText(getItemName(ctx(), rule_.cycleCd));
    (rule_.everyTime ? every_rb : once_rb)->setChecked(true);
    // The member list is rebuilt on every call, including "取  消". The stored member is selected
    // only after that, because refilling the combo box would lose an earlier selection.
    fillKeyedComboBox(obj_cmb, pickItems(ctx(), QStringLiteral("CY"), QStringLiteral("100")));
    selectKey(obj_cmb, rule_.memberCd);
}

void Twarn_edit_frm::confirm()
{
    // checkWarnEdit writes the parsed threshold into amount, and that value is what gets saved.
    double amount = 0;
    const WarnCheck check = checkWarnEdit(rule_.itemCd, currentKey(obj_cmb), name_edt->text(), begin_dtp->date(),
                                          end_dtp->date(), amt_edt->text(), &amount);
    // On a failed check the message is shown and focus moves to the offending field, if it has
    // one. The dialog stays open.
    if (!check.ok()) {
        ctx().prompter().information(kSystemTitle, check.message);
        if (QWidget* field = fieldWidget(check.field))
            field->setFocus();
        return;
    }
    // The edit is made on a copy, so a failed save leaves rule_ untouched and "取  消" still
    // restores the stored values.
    WarnRule changed = rule_;
    changed.name = name_edt->text();
    changed.amount = amount;
    changed.begin = begin_dtp->date();
    changed.end = end_dtp->date();
    changed.everyTime = every_rb->isChecked();
    changed.memberCd = currentKey(obj_cmb);
    // setWarn reports its own database failures. On false the dialog simply stays open.
    if (!setWarn(ctx(), WriteMode::Update, changed))
        return;
    // setWarn may change changed (it removes blanks from the name), so rule_ ends up holding what
    // was actually stored.
    rule_ = changed;
    accept();
}

QWidget* Twarn_edit_frm::fieldWidget(WarnCheck::Field field)
{
    switch (field) {
    case WarnCheck::Field::Name:
        return name_edt;
    case WarnCheck::Field::End:
        return end_dtp;
    case WarnCheck::Field::Amount:
        return amt_edt;
    case WarnCheck::Field::Member:
        return obj_cmb;
    // Any other field moves no focus.
    default:
        return nullptr;
    }
}

} // namespace velkin
