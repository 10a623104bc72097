#include "ledger/ledger_qry_unt.h"

#include "masterdata/item_sel_target_link.h"

#include "ui/shell_services.h"
#include "data/app_context.h"
#include "data/data_access.h"
#include "data/pick_lists.h"
#include "data/text_utils.h"
#include "ledger/ledger_search.h"
#include "ledger/ledger_status.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace velkin {

namespace {

const QString kAll = QStringLiteral("全部");

ListWindowConfig configOf(const LedgerSide& side)
{
    ListWindowConfig c;
    c.caption = side.queryCaption;
    c.tableName = side.fieldTable;
    c.moduleCd = side.queryModule;
    c.exportPrefix = side.exportPrefix();
    c.memo = ledgerMemoLayout(side.word);
    c.multiSelect = true;
    return c;
}

QDateEdit* dateBox(QWidget* parent, const char* name)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaxLength(16);
    return box;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A pick list by use followed by "全部", which is selected.
void fillWithAll(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    box->addItem(kAll);
    box->setCurrentIndex(box->count() - 1);
}

} // namespace

Tledger_qry_frm::Tledger_qry_frm(ShellServices& shell, const LedgerSide& side, QWidget* parent)
    : LedgerListWindow(shell, side, configOf(side), parent)
{
    setObjectName(side.windowName("qry_frm"));

    addEditButton(QStringLiteral("修改"));
    addDeleteButton();
    addSeparator();
    addRefreshButton();
    addNavigationButtons();
    addSeparator();
    addViewButton(QStringLiteral("浏览"));
    addArrangeButton();
    addExportButton();
    addZoomButtons();
    addSeparator();
    addExitButton();
    setCriteriaPanel(buildCriteriaPanel());
    // One status panel: the search's count and total.
    if (auto* second = findChild<QLabel*>(QStringLiteral("status_panel1")))
        second->hide();

    last_ = startingCriteria();
    linkItemSelTarget(shell, objectName(), this, this);
}

QWidget* Tledger_qry_frm::buildCriteriaPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("criteria_pnl"));
    begin_dtp = dateBox(panel, "begin_dtp");
    end_dtp = dateBox(panel, "end_dtp");
    begin_amt_edt = amountBox(panel, "begin_amt_edt");
    end_amt_edt = amountBox(panel, "end_amt_edt");
    item_full_name_edt = new QLineEdit(panel);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setCursor(Qt::PointingHandCursor);
    item_full_name_edt->installEventFilter(this);
    obj_cmb = new QComboBox(panel);
    obj_cmb->setObjectName(QStringLiteral("obj_cmb"));
    finance_way_cmb = new QComboBox(panel);
    finance_way_cmb->setObjectName(QStringLiteral("finance_way_cmb"));
    remark_edt = new QLineEdit(panel);
    remark_edt->setObjectName(QStringLiteral("remark_edt"));
    remark_edt->setMaxLength(200);
    go_btn = button(panel, QStringLiteral("查询"), "go_btn");
    reset_btn = button(panel, QStringLiteral("重置"), "reset_btn");
    clear_btn = button(panel, QStringLiteral("清空"), "clear_btn");
    connect(go_btn, &QPushButton::clicked, this, &Tledger_qry_frm::search);
    connect(reset_btn, &QPushButton::clicked, this, &Tledger_qry_frm::resetCriteria);
    connect(clear_btn, &QPushButton::clicked, this, &Tledger_qry_frm::clearCriteria);
    connect(remark_edt, &QLineEdit::returnPressed, this, &Tledger_qry_frm::search);

    const auto label = [panel](const QString& text) {
        auto* l = new QLabel(text, panel);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto pair = [&](QWidget* from, QWidget* to) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(from, 1);
        row->addWidget(new QLabel(QStringLiteral("到"), panel));
        row->addWidget(to, 1);
        return row;
    };
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(label(QStringLiteral("时间段：从")), 0, 0);
    grid->addLayout(pair(begin_dtp, end_dtp), 0, 1);
    grid->addWidget(label(QStringLiteral("金额：从")), 1, 0);
    grid->addLayout(pair(begin_amt_edt, end_amt_edt), 1, 1);
    grid->addWidget(label(QStringLiteral("科目：")), 0, 2);
    grid->addWidget(item_full_name_edt, 0, 3);
    grid->addWidget(label(QStringLiteral("备注关键字：")), 1, 2);
    grid->addWidget(remark_edt, 1, 3);
    grid->addWidget(label(QStringLiteral("帐务对象：")), 0, 4);
    grid->addWidget(obj_cmb, 0, 5);
    grid->addWidget(label(QStringLiteral("财务方式：")), 1, 4);
    grid->addWidget(finance_way_cmb, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(go_btn);
    buttons->addWidget(reset_btn);
    buttons->addWidget(clear_btn);
    grid->addLayout(buttons, 0, 6, 2, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 2);
    grid->setColumnStretch(7, 1);
    return panel;
}

void Tledger_qry_frm::init()
{
    const LedgerCriteria first = initialQueryCriteria(context(), side());
    openStatement(connectSqlStr(context(), side(), QStringLiteral("1"), first),
                  connectSqlStr(context(), side(), QStringLiteral("0"), first));
    setView(context().settings().GetIniValue(QStringLiteral("viewModule"), QStringLiteral("viewModule")));

    fillWithAll(obj_cmb, SetDataToComboBox(context(), QStringLiteral("CY"), side().queryModule, QString(), QString()));
    fillWithAll(finance_way_cmb,
                SetDataToComboBox(context(), QStringLiteral("CWFS"), side().queryModule, QString(), QString()));
    showCriteria(startingCriteria());
}

Tledger_qry_frm::Criteria Tledger_qry_frm::startingCriteria() const
{
    const QDate today = context().clock().today();
    return Criteria{today.addDays(-1), today, QStringLiteral("0"), QStringLiteral("0"),
                    side().itemType, side().word, kAll, QString()};
}

void Tledger_qry_frm::openStatement(const SqlStatement& list, const SqlStatement& totals)
{
    // The totals count the same rows from the index alone.
    openList(list.sql, list.params, totals.params == list.params ? totals.sql : QString(),
             list.seek);
    totals_ = totals;
    refreshStatus();
}

void Tledger_qry_frm::refreshStatus()
{
    if (totals_)
        setStatusText(0, searchStatusText(context(), *totals_, list()));
}

void Tledger_qry_frm::showCriteria(const Criteria& criteria)
{
    begin_dtp->setDate(criteria.begin);
    end_dtp->setDate(criteria.end);
    begin_amt_edt->setText(criteria.minText);
    end_amt_edt->setText(criteria.maxText);
    itemCd_ = criteria.itemCd;
    item_full_name_edt->setText(criteria.itemName);
    obj_cmb->setCurrentIndex(std::max(0, obj_cmb->findText(criteria.memberName)));
    remark_edt->setText(criteria.remark);
}

void Tledger_qry_frm::search()
{
    const CriteriaCheck check = checkCriteria(
        context().prompter(),
        CriteriaInput{begin_dtp->date(), end_dtp->date(), begin_amt_edt->text(), end_amt_edt->text()});
    switch (check.focus) {
    case CriteriaCheck::Focus::Begin:
        begin_dtp->setFocus(Qt::OtherFocusReason);
        break;
    case CriteriaCheck::Focus::Min:
        begin_amt_edt->setFocus(Qt::OtherFocusReason);
        break;
    case CriteriaCheck::Focus::Max:
        end_amt_edt->setFocus(Qt::OtherFocusReason);
        break;
    case CriteriaCheck::Focus::None:
        break;
    }
    if (!check.ok)
        return;
    last_ = Criteria{begin_dtp->date(), end_dtp->date(), begin_amt_edt->text(), end_amt_edt->text(),
                     itemCd_, item_full_name_edt->text(), obj_cmb->currentText(), remark_edt->text()};

    LedgerCriteria criteria;
    criteria.begin = last_.begin;
    criteria.end = last_.end;
    criteria.minAmount = check.minAmount;
    criteria.maxAmount = check.maxAmount;
    criteria.itemCd = itemCd_;
    // "全部" names no member and no form of payment: no filter.
    const QString member = removeBlanks(obj_cmb->currentText());
    criteria.memberCd = member.isEmpty() ? QString() : getCdByName(context(), QStringLiteral("CY"), member);
    const QString way = removeBlanks(finance_way_cmb->currentText());
    criteria.wayCd = way.isEmpty() ? QString() : getCdByName(context(), QStringLiteral("CWFS"), way);
    criteria.remark = removeBlanks(remark_edt->text());

    const LedgerSearch found = buildSearch(context(), side(), criteria);
    openStatement(found.list, found.totals);
}

void Tledger_qry_frm::resetCriteria()
{
    showCriteria(last_);
}

void Tledger_qry_frm::clearCriteria()
{
    Criteria cleared = startingCriteria();
    cleared.itemCd.clear();
    cleared.itemName.clear();
    showCriteria(cleared);
}

void Tledger_qry_frm::setSelectedItem(const QString& code, const QString& fullName)
{
    itemCd_ = code;
    item_full_name_edt->setText(fullName);
}

void Tledger_qry_frm::chooseItem()
{
    setToItemSel(shell(), ItemSelRequest{objectName(), side().queryModule, side().word, side().itemType}, this);
}

bool Tledger_qry_frm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == item_full_name_edt && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        chooseItem();
        return true;
    }
    return LedgerListWindow::eventFilter(watched, event);
}

} // namespace velkin
