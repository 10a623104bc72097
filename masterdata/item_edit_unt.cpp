/*
 * A dialog for editing one finance item. load stores an ItemRow and shows it, and cancel shows the
 * stored values again. confirm checks the typed values with checkItemEdit, updates the item with
 * its code, parent and type unchanged, closes and emits saved. Ticking the disable box asks
 * disableRefusal first and unticks the box when a refusal comes back.
 */
#include "masterdata/item_edit_unt.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "ui/edit_helpers.h"
#include "masterdata/item_records.h"
#include "masterdata/item_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velkin {

Titem_edit_frm::Titem_edit_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Titem_edit_frm"));
    setWindowTitle(QStringLiteral("修改科目"));

    const auto lineEdit = [this](const char* name, bool readOnly) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        return edit;
    };
    item_name_edt = lineEdit("item_name_edt", false);
    item_name_edt->setMaxLength(40);
    item_name_edt->setMinimumWidth(260);
    // Parent and type are shown read-only; confirm writes them back from the row, not from these
    // boxes.
    parent_name_edt = lineEdit("parent_name_edt", true);
    type_name_edt = lineEdit("type_name_edt", true);
    max_value_edt = lineEdit("max_value_edt", false);

    sort_cmb = new QComboBox(this);
    sort_cmb->setObjectName(QStringLiteral("sort_cmb"));
    // Editable without insertion, so a weight missing from the list can be typed and is read
    // through currentText without being added.
    sort_cmb->setEditable(true);
    sort_cmb->setInsertPolicy(QComboBox::NoInsert);
    fillWeightList(sort_cmb);

    remark_mem = remarkBox(this);

    enable_chk = new QCheckBox(QStringLiteral("禁用该科目，不再显示该科目"), this);
    enable_chk->setObjectName(QStringLiteral("enable_chk"));
    connect(enable_chk, &QCheckBox::toggled, this, &Titem_edit_frm::disableToggled);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("科目名称："), item_name_edt);
    form->addRow(QStringLiteral("父科目："), parent_name_edt);
    form->addRow(QStringLiteral("科目类型："), type_name_edt);
    form->addRow(QStringLiteral("排序权重："), sort_cmb);
    form->addRow(QStringLiteral("录入最大值："), max_value_edt);
    form->addRow(QStringLiteral("备注："), remark_mem);
    form->addRow(QString(), enable_chk);

    ok_btn = dialogButton(this, "ok_btn", QStringLiteral("确  定"));
    cancel_btn = dialogButton(this, "cancel_btn", QStringLiteral("取  消"));
    exit_btn = dialogButton(this, "exit_btn", QStringLiteral("退  出"));
    connect(ok_btn, &QPushButton::clicked, this, &Titem_edit_frm::confirm);
    connect(cancel_btn, &QPushButton::clicked, this, &Titem_edit_frm::showValues);
    connect(exit_btn, &QPushButton::clicked, this, &Titem_edit_frm::askToClose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ok_btn, cancel_btn, exit_btn})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void Titem_edit_frm::load(const ItemRow& row)
{
    row_ = row;
    showValues();
}

void Titem_edit_frm::showValues()
{
    item_name_edt->setText(row_.name);
    parent_name_edt->setText(row_.parentName);
    type_name_edt->setText(row_.typeName);
    sort_cmb->setCurrentText(row_.weight);
    max_value_edt->setText(row_.maxValue);
    remark_mem->setPlainText(row_.remark);
    // toggled is blocked while the box is set from the row, so showing an already disabled item
    // does not run the disable check.
    const QSignalBlocker quiet(enable_chk);
    // Any flag other than 1 shows as disabled.
    enable_chk->setChecked(row_.enableFlag != 1);
}

void Titem_edit_frm::disableToggled(bool checked)
{
    // Only ticking is checked; unticking, which enables the item, goes through unchecked.
    if (!checked)
        return;
    const QString refusal = disableRefusal(ctx(), row_.code);
    // An empty refusal lets the tick stand.
    if (refusal.isEmpty())
        return;
    ctx().prompter().information(kSystemTitle, refusal);
    // Signals are blocked while the tick is undone, so no toggled(false) is sent.
    const QSignalBlocker quiet(enable_chk);
    enable_chk->setChecked(false);
}

bool Titem_edit_frm::confirm()
{
    // The check gets the stored code, parent and name beside the typed name, maximum and weight.
    const ItemCheck check = checkItemEdit(ctx(), row_.code, row_.parentCd, row_.name, item_name_edt->text(),
                                          max_value_edt->text(), sort_cmb->currentText());
    if (!check.ok()) {
        ctx().prompter().information(kSystemTitle, check.message);
        if (check.focus == ItemCheck::Field::Name)
            item_name_edt->setFocus();
        else if (check.focus == ItemCheck::Field::MaxValue || check.focus == ItemCheck::Field::Weight)
            max_value_edt->setFocus();
        if (!check.clashCode.isEmpty())
            emit clashFound(check.clashCode);
        return false;
    }
    ItemRecord item;
    item.code = row_.code;
    item.name = item_name_edt->text();
    item.parentCd = row_.parentCd;
    item.typeCd = row_.typeCd;
    item.maxValue = check.maxValue;
    item.weight = check.weight;
    item.remark = remark_mem->toPlainText();
    // Ticked means disabled: the item is stored as 0, otherwise as 1.
    item.enableFlag = enable_chk->isChecked() ? 0 : 1;
    if (!setItem(ctx(), WriteMode::Update, item))
        return false;
    // accept runs before saved is emitted, so receivers of saved find the dialog already closed.
    accept();
    emit saved(item.code);
    return true;
}

void Titem_edit_frm::askToClose()
{
    // Closing without saving always asks first; a no answer keeps the edits in the boxes.
    if (ctx().prompter().question(kSystemTitle, QStringLiteral("您确定要关闭该窗口吗？")))
        reject();
}

} // namespace velkin
