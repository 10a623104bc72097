/*
 * The dialog for adding a finance item under a parent picked in the item selection dialog, which
 * reports back through setSelectedItem. save checks the typed values with checkNewItem and inserts
 * an enabled item whose type comes from the parent code, then emits saved. When the check fails,
 * save shows the message, focuses the named box and may emit clashFound. The continue button
 * clears the fields after a save, the exit-save button closes, and the import button only emits
 * importRequested.
 */
#include "masterdata/item_add_unt.h"

#include "ui/shell_services.h"
#include "data/app_context.h"
#include "data/prompter.h"
#include "ui/edit_helpers.h"
#include "masterdata/item_records.h"
#include "masterdata/item_rules.h"
#include "masterdata/item_sel_target_link.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// This name links the dialog as a selection target and is sent with each request, so the chosen
// parent comes back here.
const QString kTargetName = QStringLiteral("item_add_frm");
// These defaults return to the weight list and the maximum box after every save-and-continue; a
// maximum of 0 means no limit, as the label says.
const QString kPresetWeight = QStringLiteral("0");
const QString kPresetMaximum = QStringLiteral("0");

} // namespace

Titem_add_frm::Titem_add_frm(ShellServices& shell, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Titem_add_frm"));
    setWindowTitle(QStringLiteral("新增科目"));

    item_full_name_edt = new QLineEdit(this);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    // Read-only, so the parent can only come from the selection dialog, opened by clicking this
    // box or the button.
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setMinimumWidth(260);
    sel_btn = dialogButton(this, "sel_btn", QStringLiteral("选择"));
    onClick(item_full_name_edt, [this] { chooseParent(); });
    connect(sel_btn, &QPushButton::clicked, this, &Titem_add_frm::chooseParent);
    auto* parentRow = new QHBoxLayout;
    parentRow->addWidget(item_full_name_edt, 1);
    parentRow->addWidget(sel_btn);

    item_name_edt = new QLineEdit(this);
    item_name_edt->setObjectName(QStringLiteral("item_name_edt"));
    item_name_edt->setMaxLength(40);

    sort_cmb = new QComboBox(this);
    sort_cmb->setObjectName(QStringLiteral("sort_cmb"));
    fillWeightList(sort_cmb);
    sort_cmb->setCurrentText(kPresetWeight);

    max_value_edt = new QLineEdit(kPresetMaximum, this);
    max_value_edt->setObjectName(QStringLiteral("max_value_edt"));
    auto* maxRow = new QHBoxLayout;
    maxRow->addWidget(max_value_edt, 1);
    maxRow->addWidget(new QLabel(QStringLiteral("0表示不受限制"), this));

    remark_mem = remarkBox(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("父科目："), parentRow);
    form->addRow(QStringLiteral("科目名称："), item_name_edt);
    form->addRow(QStringLiteral("排序权重："), sort_cmb);
    form->addRow(QStringLiteral("录入最大值："), maxRow);
    form->addRow(QStringLiteral("备注："), remark_mem);

    save_btn = dialogButton(this, "save_btn", QStringLiteral("存盘继续"));
    save_exit_btn = dialogButton(this, "save_exit_btn", QStringLiteral("存盘退出"));
    load_btn = dialogButton(this, "load_btn", QStringLiteral("导     入"));
    exit_btn = dialogButton(this, "exit_btn", QStringLiteral("退     出"));
    connect(save_btn, &QPushButton::clicked, this, &Titem_add_frm::saveAndContinue);
    connect(save_exit_btn, &QPushButton::clicked, this, &Titem_add_frm::saveAndClose);
    connect(load_btn, &QPushButton::clicked, this, &Titem_add_frm::importRequested);
    connect(exit_btn, &QPushButton::clicked, this, &Titem_add_frm::askToClose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {save_btn, save_exit_btn, load_btn, exit_btn})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Registers this dialog as the receiver of selections made for kTargetName.
    linkItemSelTarget(shell_, kTargetName, this, this);
}

void Titem_add_frm::setSelectedItem(const QString& code, const QString& fullName)
{
    // parentCd_ is what save checks and writes; the box only shows the full name, repeated in the
    // tooltip for long paths.
    parentCd_ = code;
    item_full_name_edt->setText(fullName);
    item_full_name_edt->setToolTip(fullName);
}

void Titem_add_frm::chooseParent()
{
    // The answer does not come back from this call but later, through setSelectedItem.
    setToItemSel(shell_, {kTargetName, QString(), QString(), QStringLiteral("all")}, this);
}

QString Titem_add_frm::save()
{
    const ItemCheck check = checkNewItem(ctx(), parentCd_, item_name_edt->text(), max_value_edt->text(),
                                         sort_cmb->currentText());
    if (!check.ok()) {
        ctx().prompter().information(kSystemTitle, check.message);
        // The failing field is mapped to its box; a field with no box here leaves the focus where
        // it is.
        QWidget* focus = check.focus == ItemCheck::Field::Parent     ? static_cast<QWidget*>(item_full_name_edt)
                         : check.focus == ItemCheck::Field::Name     ? item_name_edt
                         : check.focus == ItemCheck::Field::MaxValue ? static_cast<QWidget*>(max_value_edt)
                         : check.focus == ItemCheck::Field::Weight   ? sort_cmb
                                                                     : nullptr;
        if (focus)
            focus->setFocus();
        // A nonempty clash code names the existing item of that name. It is emitted even though
        // nothing was saved.
        if (!check.clashCode.isEmpty())
            emit clashFound(check.clashCode);
        return QString();
    }
    ItemRecord item;
    item.name = item_name_edt->text();
    item.parentCd = parentCd_;
    // The type is derived, not chosen: a parent coded "AB01" puts the item in type "AB".
    item.typeCd = parentCd_.left(2);
    // The maximum and the weight are taken from the check, which has already converted the typed
    // text.
    item.maxValue = check.maxValue;
    item.weight = check.weight;
    item.remark = remark_mem->toPlainText();
    item.enableFlag = 1;
    if (!setItem(ctx(), WriteMode::Insert, item))
        return QString();
    // The emitted and returned code is item.code as setItem leaves it. An empty return from save
    // means nothing was written.
    emit saved(item.code);
    return item.code;
}

QString Titem_add_frm::saveAndContinue()
{
    const QString code = save();
    if (!code.isEmpty()) {
        // Fields clear only after a save. The parent is cleared too, so every further item needs
        // its parent chosen again.
        clearFields();
        item_name_edt->setFocus();
    }
    return code;
}

QString Titem_add_frm::saveAndClose()
{
    const QString code = save();
    if (!code.isEmpty())
        accept();
    return code;
}

void Titem_add_frm::clearFields()
{
    // Going through setSelectedItem clears the parent code, the box and its tooltip together.
    setSelectedItem(QString(), QString());
    item_name_edt->clear();
    sort_cmb->setCurrentText(kPresetWeight);
    max_value_edt->setText(kPresetMaximum);
    remark_mem->clear();
}

void Titem_add_frm::askToClose()
{
    // Closing without saving always asks first; a no answer keeps the dialog open with its
    // contents.
    if (ctx().prompter().question(kSystemTitle, QStringLiteral("您确认要关闭当前窗口吗？")))
        reject();
}

} // namespace velkin
