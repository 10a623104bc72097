#include "import/import_unt.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/money.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "import/bank_formats.h"
#include "import/import_preview.h"
#include "import/import_rules.h"
#include "import/statement_import.h"
#include "ui/command_ids.h"
#include "ui/qt_file_dialogs.h"
#include "ui/shell_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

const QString kNoColumn = QStringLiteral("（无）");

// Chooses the item (from the row's book) or the member of a preview row,
// by code.
class ChoiceDelegate final : public QStyledItemDelegate {
public:
    ChoiceDelegate(AppContext& ctx, const ImportPreviewModel& model, QObject* parent)
        : QStyledItemDelegate(parent), ctx_(ctx), model_(model)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("choice_cmb"));
        const RowSide side = model_.choices().at(index.row()).row.side;
        try {
            if (index.column() == ImportPreviewModel::Item) {
                for (const ItemOption& option : importItemOptions(ctx_, side))
                    box->addItem(option.path, option.code);
            } else {
                box->addItem(QString(), QString());
                for (const PickItem& member : pickItems(ctx_, QStringLiteral("CY"), QStringLiteral("4")))
                    box->addItem(member.name, member.code);
            }
        } catch (const DbError&) {
            ctx_.prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        }
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentData(), Qt::EditRole);
    }

private:
    AppContext& ctx_;
    const ImportPreviewModel& model_;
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

    bank_grp = new QGroupBox(QStringLiteral("银行账单的各列"), this);
    bank_grp->setObjectName(QStringLiteral("bank_grp"));
    format_cmb = new QComboBox(bank_grp);
    format_cmb->setObjectName(QStringLiteral("format_cmb"));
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
    for (int i = 0; i < cells.size(); ++i) {
        columns->addWidget(new QLabel(cells.at(i).first, bank_grp), i / 4, (i % 4) * 2);
        columns->addWidget(cells.at(i).second, i / 4, (i % 4) * 2 + 1);
    }
    columns->addWidget(read, 0, 8, 2, 1);
    bank_grp->hide();

    preview_grd = new QTableView(this);
    preview_grd->setObjectName(QStringLiteral("preview_grd"));
    preview_grd->setModel(model_);
    preview_grd->setItemDelegate(new ChoiceDelegate(ctx(), *model_, preview_grd));
    preview_grd->setEditTriggers(QAbstractItemView::AllEditTriggers);
    preview_grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    preview_grd->verticalHeader()->setDefaultSectionSize(22);
    preview_grd->horizontalHeader()->setStretchLastSection(true);
    connect(model_, &ImportPreviewModel::itemChosen, this, &Timport_frm::learnFromRow);
    connect(model_, &ImportPreviewModel::ticksChanged, this, &Timport_frm::updateStatus);
    connect(model_, &QAbstractItemModel::dataChanged, this, &Timport_frm::updateStatus);

    learn_chk = new QCheckBox(QStringLiteral("以后同类账单都记入此科目"), this);
    learn_chk->setObjectName(QStringLiteral("learn_chk"));
    learn_chk->setChecked(true);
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
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(learn_chk);
    bottom->addStretch();
    bottom->addWidget(status_lbl);
    bottom->addSpacing(16);
    bottom->addWidget(run);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(kind_lbl);
    layout->addWidget(bank_grp);
    layout->addWidget(preview_grd, 1);
    layout->addWidget(problems_lbl);
    layout->addLayout(bottom);
    resize(1100, 640);
    updateStatus();
}

Timport_frm::~Timport_frm() = default;

void Timport_frm::chooseFile()
{
    const QString path = dialogs_->openFileName(QStringLiteral("导入账单"), QString(),
                                                QStringLiteral("账单文件 (*.csv *.txt);;所有文件 (*)"));
    if (!path.isEmpty())
        openFile(path);
}

void Timport_frm::openFile(const QString& path)
{
    QString error;
    const auto rows = readStatementFile(path, &error);
    if (!rows) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("账单文件无法导入：%1").arg(error));
        return;
    }
    file_edt->setText(path);
    fileRows_ = *rows;
    const StatementContent statement = readPaymentStatement(fileRows_);
    if (statement.kind != StatementKind::Unknown) {
        bank_grp->hide();
        kind_lbl->setText(statement.kind == StatementKind::WeChat ? QStringLiteral("识别为：微信支付账单")
                                                                  : QStringLiteral("识别为：支付宝账单"));
        showStatement(statement, statementSourceName(statement.kind));
        return;
    }
    // A bank's CSV: its columns are the user's to name, once per bank.
    kind_lbl->setText(QStringLiteral("识别为：银行账单。请选择各列所在的位置，然后点击“读取”。"));
    showBankColumns(candidateHeading(fileRows_));
    bank_grp->show();
    model_->setChoices({});
    try {
        const QList<BankFormat> formats = bankFormats(ctx());
        for (int i = 0; i < formats.size(); ++i) {
            if (readBankStatement(fileRows_, formats.at(i)).kind == StatementKind::Bank) {
                format_cmb->setCurrentIndex(i);
                formatChosen(i);
                readBank();
                return;
            }
        }
    } catch (const DbError&) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
    }
}

void Timport_frm::showBankColumns(const QStringList& heading)
{
    for (QComboBox* box : {date_cmb, amount_cmb, debit_cmb, credit_cmb, counterpart_cmb, remark_cmb, trans_cmb}) {
        box->clear();
        box->addItem(kNoColumn);
        for (const QString& name : heading)
            if (!name.isEmpty())
                box->addItem(name);
    }
    format_cmb->clear();
    try {
        for (const BankFormat& format : bankFormats(ctx()))
            format_cmb->addItem(format.name);
    } catch (const DbError&) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
    }
    format_cmb->setCurrentIndex(-1);
}

void Timport_frm::formatChosen(int index)
{
    try {
        const QList<BankFormat> formats = bankFormats(ctx());
        if (index < 0 || index >= formats.size())
            return;
        const BankFormat& f = formats.at(index);
        const auto select = [](QComboBox* box, const QString& name) {
            box->setCurrentIndex(std::max(0, box->findText(name)));
        };
        select(date_cmb, f.dateColumn);
        select(amount_cmb, f.amountColumn);
        select(debit_cmb, f.debitColumn);
        select(credit_cmb, f.creditColumn);
        select(counterpart_cmb, f.counterpartColumn);
        select(remark_cmb, f.remarkColumn);
        select(trans_cmb, f.transactionColumn);
    } catch (const DbError&) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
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
    if (format.dateColumn.isEmpty()
        || (format.amountColumn.isEmpty() && (format.debitColumn.isEmpty() || format.creditColumn.isEmpty()))) {
        ctx().prompter().information(kSystemTitle,
                                     QStringLiteral("请选择交易日期所在的列，以及金额所在的列（或支出、收入金额两列）"));
        return;
    }
    if (format.name.isEmpty()) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("请为这种银行账单格式起个名字，例如“工商银行”"));
        format_cmb->setFocus();
        return;
    }
    const StatementContent statement = readBankStatement(fileRows_, format);
    if (statement.kind != StatementKind::Bank) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("账单中找不到所选的列，请重新选择"));
        return;
    }
    try {
        saveBankFormat(ctx(), format);
    } catch (const DbError&) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return;
    }
    showStatement(statement, statementSourceName(StatementKind::Bank, format.name));
}

void Timport_frm::showStatement(const StatementContent& statement, const QString& source)
{
    source_ = source;
    try {
        QHash<QString, QString> items;
        for (RowSide side : {RowSide::Payout, RowSide::Income})
            for (const ItemOption& option : importItemOptions(ctx(), side))
                items.insert(option.code, option.path);
        QHash<QString, QString> members;
        for (const PickItem& member : pickItems(ctx(), QStringLiteral("CY"), QStringLiteral("4")))
            members.insert(member.code, member.name);
        model_->setNames(items, members);
        model_->setChoices(previewChoices(ctx(), statement, source));
    } catch (const DbError&) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return;
    }
    preview_grd->resizeColumnsToContents();
    problems_lbl->setVisible(!statement.problems.isEmpty());
    problems_lbl->setText(QStringLiteral("有%1行无法识别，不会导入：%2")
                              .arg(statement.problems.size())
                              .arg(statement.problems.mid(0, 5).join(QStringLiteral("；"))));
}

void Timport_frm::learnFromRow(int row)
{
    const ImportChoice c = model_->choices().at(row);
    if (!learn_chk->isChecked() || c.row.counterpart.isEmpty() || c.itemCd.isEmpty())
        return;
    try {
        learnImportRule(ctx(), {0, QStringLiteral("counterpart"), c.row.counterpart, c.itemCd, c.memberCd});
    } catch (const DbError&) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
        return;
    }
    model_->applyToCounterpart(c.row.counterpart, c.row.side, c.itemCd, c.memberCd);
}

void Timport_frm::updateStatus()
{
    const ImportPreviewModel::Totals t = model_->tickedTotals();
    status_lbl->setText(QStringLiteral("共%1笔，勾选支出%2笔 %3，收入%4笔 %5")
                            .arg(t.rows)
                            .arg(t.payouts)
                            .arg(money(t.payoutTotal))
                            .arg(t.incomes)
                            .arg(money(t.incomeTotal)));
}

void Timport_frm::import()
{
    const QList<ImportChoice> choices = model_->choices();
    ImportOutcome outcome;
    {
        ProgressDialog progress(this, QStringLiteral("正在导入账单，请稍候……"));
        outcome = importRows(ctx(), source_, choices, &progress);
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
    ctx().prompter().information(kSystemTitle, importSummary(outcome));
    // What was booked now reads "已导入".
    QList<StatementRow> rows;
    for (const ImportChoice& c : choices)
        rows << c.row;
    try {
        markImported(ctx(), source_, rows);
        QList<ImportChoice> updated = choices;
        for (qsizetype i = 0; i < updated.size(); ++i) {
            updated[i].row.skipReason = rows.at(i).skipReason;
            if (rows.at(i).skipReason == skip::imported)
                updated[i].ticked = false;
        }
        model_->setChoices(updated);
    } catch (const DbError&) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("数据库异常！请联系软件开发者"));
    }
    if (!outcome.bankEntries.isEmpty()
        && ctx().prompter().question(kSystemTitle,
                                     QStringLiteral("有%1笔账单是银行卡支付的，您需要为它们录入存蓄帐务数据吗?")
                                         .arg(outcome.bankEntries.size()))) {
        accept();
        shell_.runCommand(action::bank);
    }
}

} // namespace velkin
