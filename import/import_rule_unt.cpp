/*
 * Lets the user edit the import rules: a read-only grid lists each rule's book, matched field,
 * keyword, item path and member, and a form beside it shows the current rule. Selecting a row
 * fills the form through showCurrent. The item is held in itemCd_ and picked through
 * ImportItemPicker, while book, field, keyword and member live in their widgets. Save, move and
 * delete each act on the rule number of the current row, call the rule functions, and then reload,
 * which rereads all rules and reselects a rule by its number.
 */
#include "import/import_rule_unt.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "import/import_item_picker.h"
#include "import/import_preview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velkin {

namespace {

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Auto-default is off so pressing Enter in the form doesn't click one of the dialog's buttons.
    b->setAutoDefault(false);
    return b;
}

QString fieldName(const QString& field)
{
    // Any field other than goods is shown as the counterpart field.
    return field == QLatin1String("goods") ? QStringLiteral("商品说明") : QStringLiteral("交易对方");
}

} // namespace

Timport_rule_frm::Timport_rule_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Timport_rule_frm"));
    setWindowTitle(QStringLiteral("导入规则"));

    rules_grd = new QTableWidget(0, 5, this);
    rules_grd->setObjectName(QStringLiteral("rules_grd"));
    rules_grd->setHorizontalHeaderLabels({QStringLiteral("账本"), QStringLiteral("匹配"), QStringLiteral("关键字"),
                                          QStringLiteral("记入科目"), QStringLiteral("家庭成员")});
    rules_grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    rules_grd->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is only a list; changes are made in the form.
    rules_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rules_grd->horizontalHeader()->setStretchLastSection(true);
    rules_grd->verticalHeader()->setDefaultSectionSize(22);
    connect(rules_grd, &QTableWidget::currentCellChanged, this, &Timport_rule_frm::showCurrent);

    book_cmb = new QComboBox(this);
    book_cmb->setObjectName(QStringLiteral("book_cmb"));
    book_cmb->addItem(QStringLiteral("支出"), QStringLiteral("payout"));
    book_cmb->addItem(QStringLiteral("收入"), QStringLiteral("income"));
    // activated fires only on a user choice, not on the setCurrentIndex calls in showCurrent; an
    // item belongs to one book, so changing the book drops it.
    connect(book_cmb, &QComboBox::activated, this, [this] {
        itemCd_.clear();
        showItem();
    });
    field_cmb = new QComboBox(this);
    field_cmb->setObjectName(QStringLiteral("field_cmb"));
    field_cmb->addItem(fieldName(QStringLiteral("counterpart")), QStringLiteral("counterpart"));
    field_cmb->addItem(fieldName(QStringLiteral("goods")), QStringLiteral("goods"));
    keyword_edt = new QLineEdit(this);
    keyword_edt->setObjectName(QStringLiteral("keyword_edt"));
    item_btn = button(this, QString(), "item_btn");
    connect(item_btn, &QPushButton::clicked, this, &Timport_rule_frm::chooseItem);
    member_cmb = new QComboBox(this);
    member_cmb->setObjectName(QStringLiteral("member_cmb"));
    // A blank first entry with an empty code stands for no member; findData lookups that fail fall
    // back to it.
    member_cmb->addItem(QString(), QString());
    for (const PickItem& member : pickItems(ctx, QStringLiteral("CY"), QStringLiteral("4")))
        member_cmb->addItem(member.name, member.code);

    auto* save = button(this, QStringLiteral("保存修改"), "save_btn");
    auto* up = button(this, QStringLiteral("上移"), "up_btn");
    auto* down = button(this, QStringLiteral("下移"), "down_btn");
    auto* remove = button(this, QStringLiteral("删除"), "delete_btn");
    auto* close = button(this, QStringLiteral("关闭"), "close_btn");
    connect(save, &QPushButton::clicked, this, &Timport_rule_frm::saveRule);
    connect(up, &QPushButton::clicked, this, [this] { moveRule(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveRule(1); });
    connect(remove, &QPushButton::clicked, this, &Timport_rule_frm::deleteRule);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("账本："), book_cmb);
    form->addRow(QStringLiteral("匹配："), field_cmb);
    form->addRow(QStringLiteral("关键字："), keyword_edt);
    form->addRow(QStringLiteral("记入科目："), item_btn);
    form->addRow(QStringLiteral("家庭成员："), member_cmb);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(save);
    side->addSpacing(12);
    side->addWidget(up);
    side->addWidget(down);
    side->addWidget(remove);
    side->addStretch();
    side->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(rules_grd, 1);
    layout->addLayout(side);
    resize(860, 480);

    // Paths of both books label the item column and button; on a database failure the dialog still
    // opens and shows bare codes.
    try {
        for (RowSide book : {RowSide::Payout, RowSide::Income})
            for (const ItemOption& option : importItemOptions(ctx, book))
                itemPaths_.insert(option.code, option.path);
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
    }
    reload();
}

void Timport_rule_frm::reload(int current)
{
    try {
        rules_ = importRules(ctx());
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
        // On failure the grid keeps what it showed before.
        return;
    }
    // Blocks currentCellChanged while the rows are rebuilt; showCurrent runs once at the end
    // instead.
    const QSignalBlocker quiet(rules_grd);
    rules_grd->setRowCount(int(rules_.size()));
    // Falls back to the first row when no rule has the number current.
    int currentRow = rules_.isEmpty() ? -1 : 0;
    for (int row = 0; row < rules_.size(); ++row) {
        const ImportRule& rule = rules_.at(row);
        const QStringList texts = {rule.book == QLatin1String("income") ? QStringLiteral("收入") : QStringLiteral("支出"),
                                   fieldName(rule.field), rule.keyword,
                                   itemPaths_.value(rule.itemCd, rule.itemCd),
                                   member_cmb->itemText(std::max(0, member_cmb->findData(rule.memberCd)))};
        for (int column = 0; column < texts.size(); ++column)
            rules_grd->setItem(row, column, new QTableWidgetItem(texts.at(column)));
        if (rule.number == current)
            currentRow = row;
    }
    rules_grd->resizeColumnsToContents();
    if (currentRow >= 0)
        rules_grd->setCurrentCell(currentRow, 0);
    showCurrent();
}

int Timport_rule_frm::currentNumber() const
{
    const int row = rules_grd->currentRow();
    // 0 stands for no current rule; saveRule, moveRule and deleteRule all stop on it.
    return row >= 0 && row < rules_.size() ? rules_.at(row).number : 0;
}

void Timport_rule_frm::showCurrent()
{
    const int row = rules_grd->currentRow();
    // With no rule current, keyword and item are cleared but the combos keep their last values.
    if (row < 0 || row >= rules_.size()) {
        keyword_edt->clear();
        itemCd_.clear();
        showItem();
        return;
    }
    const ImportRule& rule = rules_.at(row);
    // Codes missing from a combo fall back to its first entry.
    book_cmb->setCurrentIndex(std::max(0, book_cmb->findData(rule.book)));
    field_cmb->setCurrentIndex(std::max(0, field_cmb->findData(rule.field)));
    keyword_edt->setText(rule.keyword);
    member_cmb->setCurrentIndex(std::max(0, member_cmb->findData(rule.memberCd)));
    itemCd_ = rule.itemCd;
    showItem();
}

void Timport_rule_frm::showItem()
{
    item_btn->setText(itemCd_.isEmpty() ? QStringLiteral("（请选择）") : itemPaths_.value(itemCd_, itemCd_));
}

void Timport_rule_frm::chooseItem()
{
    // Anything other than income in the combo picks the payout book.
    const RowSide book = book_cmb->currentData().toString() == QLatin1String("income") ? RowSide::Income
                                                                                       : RowSide::Payout;
    try {
        ImportItemPicker picker(ctx(), importItemOptions(ctx(), book), this);
        picker.setCurrentItem(itemCd_);
        // Cancelling leaves the current item unchanged.
        if (picker.exec() != QDialog::Accepted)
            return;
        itemCd_ = picker.chosenItem();
        showItem();
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
    }
}

void Timport_rule_frm::saveRule()
{
    const int number = currentNumber();
    // Nothing selected, so nothing is saved and no message is shown.
    if (number == 0)
        return;
    if (keyword_edt->text().trimmed().isEmpty()) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("关键字不能为空，请正确输入！"));
        keyword_edt->setFocus();
        return;
    }
    if (itemCd_.isEmpty()) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("请选择记入的科目"));
        return;
    }
    // rule.book stays empty: updateImportRule takes the book from the chosen item, not from
    // book_cmb.
    ImportRule rule;
    rule.number = number;
    rule.field = field_cmb->currentData().toString();
    rule.keyword = keyword_edt->text();
    rule.itemCd = itemCd_;
    rule.memberCd = member_cmb->currentData().toString();
    try {
        // false means another rule of the same book and field already has this trimmed keyword.
        if (!updateImportRule(ctx(), rule)) {
            ctx().prompter().information(kSystemTitle, QStringLiteral("已经有相同关键字的规则，请重新输入！"));
            keyword_edt->setFocus();
            return;
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
        return;
    }
    // Reloading by number keeps the saved rule selected.
    reload(number);
}

void Timport_rule_frm::moveRule(int step)
{
    const int number = currentNumber();
    if (number == 0)
        return;
    try {
        // moveImportRule ignores a move past either end; the reload still reselects the same rule,
        // now at its new row.
        moveImportRule(ctx(), number, step);
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
        return;
    }
    reload(number);
}

void Timport_rule_frm::deleteRule()
{
    const int number = currentNumber();
    if (number == 0) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("没有要删除的记录！"));
        return;
    }
    if (!ctx().prompter().question(kSystemTitle, QStringLiteral("您确认要删除这条导入规则吗？")))
        return;
    // Taken before the delete, while rules_ still holds the old list used below.
    const int row = rules_grd->currentRow();
    try {
        deleteImportRule(ctx(), number);
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
        return;
    }
    // Selects the rule after the deleted one, else the one before, else the first row; deleting
    // row 2 of 5 selects the old row 3, which then sits at row 2.
    reload(row + 1 < rules_.size() ? rules_.at(row + 1).number : row > 0 ? rules_.at(row - 1).number : 0);
}

} // namespace velkin
