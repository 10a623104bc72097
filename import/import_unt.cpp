/*
 * Runs the import dialog, where the user picks a bill file, checks the proposed rows and books
 * them. openFile tries the payment-app readers and then each saved bank format. Otherwise it
 * offers the bank column group, where readBank reads with the chosen columns and saves them as a
 * format. showStatement fills the preview model with item and member names and proposed choices;
 * members and amounts are edited through ChoiceDelegate and items through ImportItemPicker.
 * learnFromRow turns a chosen item into a rule for its counterpart. import passes the model's
 * choices to importRows, then marks what was booked and shows the summary.
 */
#include "import/import_unt.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/money.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "import/bank_formats.h"
#include "import/import_item_picker.h"
#include "import/import_preview.h"
#include "import/import_rule_unt.h"
#include "import/import_rules.h"
#include "import/statement_import.h"
#include "ui/command_ids.h"
#include "ui/qt_file_dialogs.h"
#include "ui/shell_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace velkin {

namespace {

// This is the first entry of every column box; chosenColumn maps it, and no selection at all, to
// an empty column name.
const QString kNoColumn = QStringLiteral("（无）");

// Edits a preview row's member (a list by code) and amount to book; items
// are chosen from the item tree (ImportItemPicker) instead.
class ChoiceDelegate final : public QStyledItemDelegate {
public:
    ChoiceDelegate(AppContext& ctx, QObject* parent) : QStyledItemDelegate(parent), ctx_(ctx) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The amount column keeps Qt's default editor. Every column other than member gets no
        // editor, so item cells change only through the picker.
        if (index.column() == ImportPreviewModel::BookAmount)
            return QStyledItemDelegate::createEditor(parent, option, index);
        if (index.column() != ImportPreviewModel::Member)
            return nullptr;
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("choice_cmb"));
        // The empty first entry lets the member be cleared. Member codes are stored as item data,
        // while the names are shown.
        box->addItem(QString(), QString());
        for (const PickItem& member : pickItems(ctx_, QStringLiteral("CY"), QStringLiteral("4")))
            box->addItem(member.name, member.code);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box)
            return QStyledItemDelegate::setEditorData(editor, index);
        // A code not in the list gives index -1, which leaves the box with nothing selected.
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box)
            return QStyledItemDelegate::setModelData(editor, model, index);
        // With no selection the model keeps its value, so closing an unselected box changes
        // nothing.
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentData(), Qt::EditRole);
    }

private:
    AppContext& ctx_;
};

QComboBox* columnBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(110);
    return box;
}

QString chosenColumn(const QComboBox* box)
{
    // Index 0 is kNoColumn and -1 is an empty box; both mean the column is not used.
    return box->currentIndex() <= 0 ? QString() : box->currentText();
}

QString money(double amount)
{
    return formatMoney(QStringLiteral("￥"), QString::number(amount, 'f', 2));
}

} // namespace

Timport_frm::Timport_frm(ShellServices& shell, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell),
      ownDialogs_(std::make_unique<QtFileDialogs>(shell.context().prompter(), this)), dialogs_(ownDialogs_.get()),
      model_(new ImportPreviewModel(this))
{
    // The dialog opens with only the file row, the kind label, the preview and the buttons
    // visible. The bank controls and the problems label stay hidden until a file calls for them.
    setObjectName(QStringLiteral("Timport_frm"));
    setWindowTitle(QStringLiteral("导入账单"));

    file_edt = new QLineEdit(this);
    file_edt->setObjectName(QStringLiteral("file_edt"));
    file_edt->setReadOnly(true);
    file_edt->setPlaceholderText(QStringLiteral("微信支付、支付宝或银行导出的CSV账单文件"));
    auto* choose = new QPushButton(QStringLiteral("选择文件…"), this);
    choose->setObjectName(QStringLiteral("file_btn"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &Timport_frm::chooseFile);
    kind_lbl = new QLabel(this);
    kind_lbl->setObjectName(QStringLiteral("kind_lbl"));
    kind_lbl->setWordWrap(true);
    bank_btn = new QPushButton(QStringLiteral("按银行账单读取…"), this);
    bank_btn->setObjectName(QStringLiteral("bank_btn"));
    bank_btn->setAutoDefault(false);
    // This button is shown only when a file looks like a table but is not recognised.
    bank_btn->hide();
    connect(bank_btn, &QPushButton::clicked, this, &Timport_frm::readAsBank);

    bank_grp = new QGroupBox(QStringLiteral("银行账单的各列"), this);
    bank_grp->setObjectName(QStringLiteral("bank_grp"));
    format_cmb = new QComboBox(bank_grp);
    format_cmb->setObjectName(QStringLiteral("format_cmb"));
    // The box is editable so a new format name can be typed. activated fires only on the user's
    // choice, so selectFormat calls formatChosen itself.
    format_cmb->setEditable(true);
    format_cmb->setMinimumWidth(140);
    connect(format_cmb, &QComboBox::activated, this, &Timport_frm::formatChosen);
    date_cmb = columnBox(bank_grp, "date_cmb");
    amount_cmb = columnBox(bank_grp, "amount_cmb");
    debit_cmb = columnBox(bank_grp, "debit_cmb");
    credit_cmb = columnBox(bank_grp, "credit_cmb");
    counterpart_cmb = columnBox(bank_grp, "counterpart_cmb");
    remark_cmb = columnBox(bank_grp, "remark_cmb");
    trans_cmb = columnBox(bank_grp, "trans_cmb");
    auto* read = new QPushButton(QStringLiteral("读取"), bank_grp);
    read->setObjectName(QStringLiteral("read_btn"));
    read->setAutoDefault(false);
    connect(read, &QPushButton::clicked, this, &Timport_frm::readBank);
    auto* columns = new QGridLayout(bank_grp);
    const QList<QPair<QString, QWidget*>> cells = {
        {QStringLiteral("格式名称："), format_cmb},   {QStringLiteral("交易日期："), date_cmb},
        {QStringLiteral("金额（带正负）："), amount_cmb}, {QStringLiteral("支出金额："), debit_cmb},
        {QStringLiteral("收入金额："), credit_cmb},   {QStringLiteral("交易对方："), counterpart_cmb},
        {QStringLiteral("摘要/备注："), remark_cmb},  {QStringLiteral("流水号："), trans_cmb},
    };
    // Each grid row holds four label-and-box pairs. Cell i goes to row i / 4, with its label at
    // column (i % 4) * 2 and its box beside it, so 交易对方 (i = 5) sits in row 1, columns 2 and 3.
    // The read button takes column 8 across both rows.
    for (int i = 0; i < cells.size(); ++i) {
        columns->addWidget(new QLabel(cells.at(i).first, bank_grp), i / 4, (i % 4) * 2);
        columns->addWidget(cells.at(i).second, i / 4, (i % 4) * 2 + 1);
    }
    columns->addWidget(read, 0, 8, 2, 1);
    bank_grp->hide();

    preview_grd = new QTableView(this);
    preview_grd->setObjectName(QStringLiteral("preview_grd"));
    preview_grd->setModel(model_);
    preview_grd->setItemDelegate(new ChoiceDelegate(ctx(), preview_grd));
    // Any trigger opens the member or amount editor, so a single click is enough.
    preview_grd->setEditTriggers(QAbstractItemView::AllEditTriggers);
    preview_grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    preview_grd->setContextMenuPolicy(Qt::CustomContextMenu);
    preview_grd->verticalHeader()->setDefaultSectionSize(22);
    // Widths from the first rows: measuring every row of a large bill
    // would keep the window waiting.
    preview_grd->horizontalHeader()->setResizeContentsPrecision(200);
    preview_grd->horizontalHeader()->setStretchLastSection(true);
    connect(preview_grd, &QAbstractItemView::clicked, this, &Timport_frm::rowActivated);
    connect(preview_grd, &QWidget::customContextMenuRequested, this, &Timport_frm::showRowMenu);
    // Each item the model reports as chosen goes to learnFromRow, which may turn it into a rule.
    connect(model_, &ImportPreviewModel::itemChosen, this, &Timport_frm::learnFromRow);
    connect(model_, &ImportPreviewModel::ticksChanged, this, &Timport_frm::updateStatus);
    // Both tick changes and edits refresh the totals in the status line.
    connect(model_, &QAbstractItemModel::dataChanged, this, &Timport_frm::updateStatus);

    learn_chk = new QCheckBox(QStringLiteral("以后同类账单都记入此科目"), this);
    learn_chk->setObjectName(QStringLiteral("learn_chk"));
    learn_chk->setChecked(true);
    auto* rules = new QPushButton(QStringLiteral("导入规则…"), this);
    rules->setObjectName(QStringLiteral("rules_btn"));
    rules->setAutoDefault(false);
    connect(rules, &QPushButton::clicked, this, &Timport_frm::editRules);
    problems_lbl = new QLabel(this);
    problems_lbl->setObjectName(QStringLiteral("problems_lbl"));
    problems_lbl->setStyleSheet(QStringLiteral("color: #a00000;"));
    problems_lbl->setWordWrap(true);
    problems_lbl->hide();
    status_lbl = new QLabel(this);
    status_lbl->setObjectName(QStringLiteral("status_lbl"));

    auto* run = new QPushButton(QStringLiteral("导入"), this);
    run->setObjectName(QStringLiteral("import_btn"));
    run->setAutoDefault(false);
    connect(run, &QPushButton::clicked, this, &Timport_frm::import);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close_btn"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("账单文件："), this));
    fileRow->addWidget(file_edt, 1);
    fileRow->addWidget(choose);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kind_lbl, 1);
    kindRow->addWidget(bank_btn);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(learn_chk);
    bottom->addWidget(rules);
    bottom->addStretch();
    bottom->addWidget(status_lbl);
    bottom->addSpacing(16);
    bottom->addWidget(run);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(kindRow);
    layout->addWidget(bank_grp);
    layout->addWidget(preview_grd, 1);
    layout->addWidget(problems_lbl);
    layout->addLayout(bottom);
    resize(1180, 640);
    // This fills the status line with zero counts before any file is open.
    updateStatus();
}

Timport_frm::~Timport_frm() = default;

void Timport_frm::chooseFile()
{
    const QString path = dialogs_->openFileName(QStringLiteral("导入账单"), QString(),
                                                QStringLiteral("账单文件 (*.csv *.txt);;所有文件 (*)"));
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty())
        openFile(path);
}

void Timport_frm::clearPreview()
{
    // Drops the previous file's bytes and source and empties the preview. openFile calls this
    // first, so a file that fails to read leaves only its path and an empty preview.
    fileBytes_.clear();
    source_.clear();
    bank_grp->hide();
    bank_btn->hide();
    kind_lbl->clear();
    problems_lbl->hide();
    model_->setChoices({});
}

void Timport_frm::openFile(const QString& path)
{
    clearPreview();
    file_edt->setText(path);
    QString error;
    std::optional<QByteArray> bytes = readStatementFile(path, &error);
    if (!bytes) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("账单文件无法导入：%1").arg(error));
        return;
    }
    // The bytes are kept for readAsBank and readBank, which read them again with other columns.
    fileBytes_ = std::move(*bytes);
    StatementContent statement = readPaymentStatement(fileBytes_);
    if (statement.kind != StatementKind::Unknown) {
        // Only a bank's CSV is read again (with other columns): a payment
        // app's bill is not held beside its rows.
        fileBytes_.clear();
        // Any recognised kind other than WeChat is labelled as Alipay.
        kind_lbl->setText(statement.kind == StatementKind::WeChat ? QStringLiteral("识别为：微信支付账单")
                                                                  : QStringLiteral("识别为：支付宝账单"));
        const QString source = statementSourceName(statement.kind);
        showStatement(std::move(statement), source);
        return;
    }
    // A bank's CSV whose columns the user named before is read with them.
    try {
        // Saved formats are tried in the order bankFormats gives. The first one that reads the
        // file as a bank statement is used, and its columns are put into the boxes.
        for (const BankFormat& format : bankFormats(ctx())) {
            StatementContent bank = readBankStatement(fileBytes_, format);
            if (bank.kind == StatementKind::Bank) {
                showBankColumns(candidateHeading(fileBytes_));
                selectFormat(format.name);
                bank_grp->show();
                kind_lbl->setText(QStringLiteral("识别为：银行账单（%1）").arg(format.name));
                showStatement(std::move(bank), statementSourceName(StatementKind::Bank, format.name));
                return;
            }
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
        return;
    }
    // Only a file with a possible heading row can be read as a bank bill, so only then is the bank
    // button shown.
    const bool table = !candidateHeading(fileBytes_).isEmpty();
    kind_lbl->setText(table ? QStringLiteral("未识别为微信支付或支付宝账单。如果这是银行导出的CSV账单，"
                                             "请点击“按银行账单读取…”，再选择各列所在的位置。")
                            : QStringLiteral("未识别出账单。"));
    bank_btn->setVisible(table);
    ctx().prompter().information(
        kSystemTitle, QStringLiteral("无法识别账单：请选择微信支付或支付宝导出的CSV账单文件%1")
                          .arg(table ? QStringLiteral("；银行导出的CSV账单请点击“按银行账单读取…”")
                                     : QStringLiteral("，或银行导出的CSV账单文件")));
}

void Timport_frm::readAsBank()
{
    // The button hides once used, and the column boxes take the file's heading names.
    bank_btn->hide();
    kind_lbl->setText(QStringLiteral("银行账单：请选择各列所在的位置，然后点击“读取”。"));
    showBankColumns(candidateHeading(fileBytes_));
    bank_grp->show();
}

void Timport_frm::showBankColumns(const QStringList& heading)
{
    // Every box starts with kNoColumn, and empty heading names are skipped.
    for (QComboBox* box : {date_cmb, amount_cmb, debit_cmb, credit_cmb, counterpart_cmb, remark_cmb, trans_cmb}) {
        box->clear();
        box->addItem(kNoColumn);
        for (const QString& name : heading)
            if (!name.isEmpty())
                box->addItem(name);
    }
    // The format list follows the order of bankFormats. formatChosen relies on this when it maps a
    // box index back to a format.
    format_cmb->clear();
    try {
        for (const BankFormat& format : bankFormats(ctx()))
            format_cmb->addItem(format.name);
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
    }
    // No format is selected until the user or selectFormat picks one.
    format_cmb->setCurrentIndex(-1);
}

void Timport_frm::selectFormat(const QString& name)
{
    // A name not in the list gives -1, and formatChosen then changes nothing.
    const int index = format_cmb->findText(name);
    format_cmb->setCurrentIndex(index);
    formatChosen(index);
}

void Timport_frm::formatChosen(int index)
{
    try {
        // The formats are read again and indexed the same way the box was filled.
        const QList<BankFormat> formats = bankFormats(ctx());
        if (index < 0 || index >= formats.size())
            return;
        const BankFormat& f = formats.at(index);
        const auto select = [](QComboBox* box, const QString& name) {
            // A column the current heading lacks falls back to index 0, kNoColumn. A format naming
            // "支出" for a file without that column leaves the debit box unused.
            box->setCurrentIndex(std::max(0, box->findText(name)));
        };
        select(date_cmb, f.dateColumn);
        select(amount_cmb, f.amountColumn);
        select(debit_cmb, f.debitColumn);
        select(credit_cmb, f.creditColumn);
        select(counterpart_cmb, f.counterpartColumn);
        select(remark_cmb, f.remarkColumn);
        select(trans_cmb, f.transactionColumn);
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
    }
}

void Timport_frm::readBank()
{
    BankFormat format;
    format.name = format_cmb->currentText().trimmed();
    format.dateColumn = chosenColumn(date_cmb);
    format.amountColumn = chosenColumn(amount_cmb);
    format.debitColumn = chosenColumn(debit_cmb);
    format.creditColumn = chosenColumn(credit_cmb);
    format.counterpartColumn = chosenColumn(counterpart_cmb);
    format.remarkColumn = chosenColumn(remark_cmb);
    format.transactionColumn = chosenColumn(trans_cmb);
    // A date column is required. Amounts come either from one signed column or from both debit and
    // credit, so date and debit alone are refused.
    if (format.dateColumn.isEmpty()
        || (format.amountColumn.isEmpty() && (format.debitColumn.isEmpty() || format.creditColumn.isEmpty()))) {
        ctx().prompter().information(kSystemTitle,
                                     QStringLiteral("请选择交易日期所在的列，以及金额所在的列（或支出、收入金额两列）"));
        return;
    }
    // The name is checked after the columns, and focus moves to the format box so a name can be
    // typed.
    if (format.name.isEmpty()) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("请为这种银行账单格式起个名字，例如“工商银行”"));
        format_cmb->setFocus();
        return;
    }
    // The format is tried on the file before it is saved, so a mapping whose columns are not found
    // is never stored.
    StatementContent statement = readBankStatement(fileBytes_, format);
    if (statement.kind != StatementKind::Bank) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("账单中找不到所选的列，请重新选择"));
        return;
    }
    try {
        saveBankFormat(ctx(), format);
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
        // If the format cannot be saved, the rows are not shown.
        return;
    }
    showStatement(std::move(statement), statementSourceName(StatementKind::Bank, format.name));
}

void Timport_frm::showStatement(StatementContent&& statement, const QString& source)
{
    // A reader error empties the preview and leaves source_ unchanged.
    if (!statement.error.isEmpty()) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("账单文件无法导入：%1").arg(statement.error));
        model_->setChoices({});
        return;
    }
    source_ = source;
    // The problems are copied before statement is moved into previewChoices.
    const QStringList problems = statement.problems;
    int itemWidth = 0;
    try {
        QHash<QString, QString> items;
        // Item paths of both sides go into one table keyed by code, and the widest path in the
        // table's font is kept for the item column.
        for (RowSide side : {RowSide::Payout, RowSide::Income}) {
            for (const ItemOption& option : importItemOptions(ctx(), side)) {
                items.insert(option.code, option.path);
                itemWidth = std::max(itemWidth, preview_grd->fontMetrics().horizontalAdvance(option.path));
            }
        }
        QHash<QString, QString> members;
        for (const PickItem& member : pickItems(ctx(), QStringLiteral("CY"), QStringLiteral("4")))
            members.insert(member.code, member.name);
        // The names are given to the model before the choices that refer to them.
        model_->setNames(items, members);
        model_->setChoices(previewChoices(ctx(), std::move(statement), source));
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
        return;
    }
    // This measures only the first 200 rows, as set in the constructor, so the item column is
    // widened separately below.
    preview_grd->resizeColumnsToContents();
    // The item column fits the longest item name, whatever the first rows hold.
    const int margin = 2 * preview_grd->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, preview_grd) + 12;
    preview_grd->setColumnWidth(ImportPreviewModel::Item,
                                std::max(preview_grd->columnWidth(ImportPreviewModel::Item), itemWidth + margin));
    // At most five problems are listed, but the count covers them all.
    problems_lbl->setVisible(!problems.isEmpty());
    problems_lbl->setText(QStringLiteral("有%1行无法识别，不会导入：%2")
                              .arg(problems.size())
                              .arg(problems.mid(0, 5).join(QStringLiteral("；"))));
}

void Timport_frm::rowActivated(const QModelIndex& index)
{
    // Only editable item cells open the picker; cells the model marks read-only do nothing.
    if (index.column() == ImportPreviewModel::Item && (model_->flags(index) & Qt::ItemIsEditable))
        pickItem(index.row());
}

void Timport_frm::pickItem(int row)
{
    // Rows outside the model are ignored.
    if (row < 0 || row >= model_->rowCount())
        return;
    const ImportChoice& c = model_->choices().at(row);
    try {
        // The picker offers only items of the row's side and starts at the row's current item.
        ImportItemPicker picker(ctx(), importItemOptions(ctx(), c.row.side), this);
        picker.setCurrentItem(c.itemCd);
        if (picker.exec() != QDialog::Accepted)
            return;
        // The chosen item reaches the model through setData, like any other edit.
        model_->setData(model_->index(row, ImportPreviewModel::Item), picker.chosenItem());
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
    }
}

void Timport_frm::showRowMenu(const QPoint& at)
{
    const QModelIndex index = preview_grd->indexAt(at);
    // No menu appears over empty space or over rows of neither side.
    if (!index.isValid() || model_->choices().at(index.row()).row.side == RowSide::Neither)
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("选择记入科目…"), this, [this, row = index.row()] { pickItem(row); });
    menu.addAction(QStringLiteral("标记为本人账户间转账（不记账）"), this,
                   [this, row = index.row()] { model_->markOwnTransfer(row); });
    menu.exec(preview_grd->viewport()->mapToGlobal(at));
}

void Timport_frm::editRules()
{
    Timport_rule_frm rules(ctx(), this);
    rules.exec();
}

void Timport_frm::learnFromRow(int row)
{
    // The choice is taken by value because applyToCounterpart below changes the model's list while
    // c is still read.
    const ImportChoice c = model_->choices().at(row);
    // Nothing is learned when the box is unchecked, when the row has no counterpart to serve as
    // keyword, or when it has no item.
    if (!learn_chk->isChecked() || c.row.counterpart.isEmpty() || c.itemCd.isEmpty())
        return;
    try {
        // The rule keeps its default field, counterpart. Its keyword is the whole counterpart, and
        // its book comes from the row's side.
        ImportRule rule;
        rule.keyword = c.row.counterpart;
        rule.itemCd = c.itemCd;
        rule.memberCd = c.memberCd;
        rule.book = importBookOf(c.row.side);
        learnImportRule(ctx(), rule);
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
        // When saving fails, other rows of that counterpart are left as they were.
        return;
    }
    // Rows with the same counterpart and side take the item and member at once.
    model_->applyToCounterpart(c.row.counterpart, c.row.side, c.itemCd, c.memberCd);
}

void Timport_frm::updateStatus()
{
    const ImportPreviewModel::Totals t = model_->tickedTotals();
    QString text = QStringLiteral("共%1笔，勾选支出%2笔 %3，收入%4笔 %5")
                       .arg(t.rows)
                       .arg(t.payouts)
                       .arg(money(t.payoutTotal))
                       .arg(t.incomes)
                       .arg(money(t.incomeTotal));
    if (!t.leftOut.isEmpty())
        text += QStringLiteral("；不记账：%1").arg(leftOutText(t.leftOut));
    status_lbl->setText(text);
}

void Timport_frm::import()
{
    // This is a copy, because the model is reset below while these choices are still matched to
    // their rows.
    const QList<ImportChoice> choices = model_->choices();
    ImportOutcome outcome;
    {
        // The progress dialog lives only for the run, so it is gone before any message appears.
        ProgressDialog progress(this, QStringLiteral("正在导入账单，请稍候……"));
        // Only the file name, without its folder, is kept with the batch.
        outcome = importRows(ctx(), source_, choices, &progress, QFileInfo(file_edt->text()).fileName());
    }
    switch (outcome.result) {
    case ImportOutcome::Result::NothingTicked:
        ctx().prompter().information(kSystemTitle, QStringLiteral("没有勾选要导入的账单"));
        return;
    case ImportOutcome::Result::ItemMissing:
        ctx().prompter().information(kSystemTitle, QStringLiteral("第%1笔账单还没有选择记入的科目，请先选择")
                                                       .arg(outcome.firstMissingItem + 1));
        preview_grd->setCurrentIndex(model_->index(outcome.firstMissingItem, ImportPreviewModel::Item));
        preview_grd->setFocus();
        return;
    case ImportOutcome::Result::Failed:
        return; // reported by the writer; the preview stays as it was
    case ImportOutcome::Result::Imported:
        break;
    }
    // What was booked now reads "已导入".
    QList<StatementRow> rows;
    rows.reserve(choices.size());
    // rows keeps the order of choices, so index i below refers to the same row in both lists.
    for (const ImportChoice& c : choices)
        rows << c.row;
    try {
        // Re-reading the records marks both the rows just booked and those skipped as already
        // booked, and each of them is unticked.
        markImported(ctx(), source_, rows);
        QList<ImportChoice> updated = choices;
        for (qsizetype i = 0; i < updated.size(); ++i) {
            if (rows.at(i).skipReason == skip::imported) {
                updated[i].row.skipReason = skip::imported;
                updated[i].ticked = false;
            }
        }
        model_->setChoices(updated);
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e);
    }
    const QString summary = importSummary(outcome);
    if (outcome.bankEntries.isEmpty()) {
        ctx().prompter().information(kSystemTitle, summary);
        return;
    }
    // The bank movements belong to what was just booked: asked in one box.
    if (ctx().prompter().question(kSystemTitle,
                                  summary + QStringLiteral("\n\n有%1笔账单是银行卡支付的，您需要为它们录入存蓄帐务数据吗?")
                                                .arg(outcome.bankEntries.size()))) {
        accept();
        shell_.runCommand(action::bank);
    }
}

} // namespace velkin
