/*
 * Runs the debt relations list: a band of type, name and period filters over a list opened from
 * the statement debtRelationStatement builds. The constructor adds the toolbar and the band, and
 * init fills the two lists and opens the list with empty criteria. Search and reload both pass
 * through openStatement, which keeps the criteria and the statement, opens the list and redraws
 * the status panels. refreshStatus reads the kept statement_, so the status line describes the
 * statement last opened.
 */
#include "budget/debt_rela_unt.h"

#include "data/app_context.h"
#include "ui/criteria_controls.h"
#include "ui/edit_helpers.h"
#include "ui/shell_services.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velkin {

namespace {

// The same code goes into the window config and into pickItems for the debt type list.
const QString kModule = QStringLiteral("102");

ListWindowConfig windowConfig()
{
    ListWindowConfig c;
    c.caption = QStringLiteral("债务关系管理");
    c.tableName = QStringLiteral("T_DEBT_RELATION");
    c.moduleCd = kModule;
    c.exportPrefix = QStringLiteral("债务数据导出_");
    // The row mark below is the only highlight this window sets.
    c.todayField.clear();
    // A debt without a repayment, or repaid before it began, stands out.
    c.mark = ListWindowConfig::RowMark{QStringLiteral("unsettled"), QColor(Qt::red)};
    c.helpText = QStringLiteral("用鼠标点击列标题，可以进行排序；红色背景的是还没有对应还款的债务");
    return c;
}

} // namespace

Tdebt_rela_frm::Tdebt_rela_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), windowConfig(), parent)
{
    setObjectName(QStringLiteral("Tdebt_rela_frm"));
    QToolButton* refresh = addButton(QStringLiteral("refresh_btn"), QStringLiteral("刷新"));
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(refresh, &QToolButton::clicked, this, &Tdebt_rela_frm::reload);
    addExportButton();
    addSeparator();
    addNavigationButtons();
    addSeparator();
    addExitButton();
    setCriteriaPanel(buildSearchBand());
}

QWidget* Tdebt_rela_frm::buildSearchBand()
{
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("search_pnl"));
    // The search can be started by the button or by Enter in the name box.
    debt_type_cmb = criteriaListBox(band, "debt_type_cmb");
    debt_name_edt = new QLineEdit(band);
    debt_name_edt->setObjectName(QStringLiteral("debt_name_edt"));
    debt_name_edt->setMaxLength(40);
    debt_cyc_cmb = criteriaListBox(band, "debt_cyc_cmb");
    search_btn = dialogButton(band, "search_btn", QStringLiteral("快速检索"));
    search_btn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(search_btn, &QPushButton::clicked, this, &Tdebt_rela_frm::search);
    connect(debt_name_edt, &QLineEdit::returnPressed, this, &Tdebt_rela_frm::search);

    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 6, 8, 6);
    const auto add = [&](const QString& caption, QWidget* field) {
        layout->addWidget(new QLabel(caption, band));
        layout->addWidget(field);
        layout->addSpacing(8);
    };
    add(QStringLiteral("类型："), debt_type_cmb);
    add(QStringLiteral("名称："), debt_name_edt);
    add(QStringLiteral("时间："), debt_cyc_cmb);
    layout->addWidget(search_btn);
    layout->addStretch(1);
    return band;
}

void Tdebt_rela_frm::init()
{
    fillKeyedWithAll(debt_type_cmb, pickItems(context(), QStringLiteral("ZWLX"), kModule));
    // Only the first five period names are offered, with the all entry that fillWithAll adds;
    // mid(0, 5) on a shorter list just takes the whole list.
    fillWithAll(debt_cyc_cmb, debtPeriodNames().mid(0, 5));
    // Default criteria open the list with none of the band's conditions.
    openStatement(DebtRelationCriteria{});
}

void Tdebt_rela_frm::search()
{
    DebtRelationCriteria criteria;
    criteria.name = debt_name_edt->text().trimmed();
    // debtPeriodOf gets the shown text as it stands, the all entry included.
    criteria.period = debtPeriodOf(debt_cyc_cmb->currentText());
    criteria.typeCd = currentKey(debt_type_cmb);
    openStatement(criteria);
}

void Tdebt_rela_frm::openStatement(const DebtRelationCriteria& criteria)
{
    criteria_ = criteria;
    // Today is read again on every open, so reload rebuilds the statement against the current date
    // rather than the date of the first open.
    statement_ = debtRelationStatement(criteria, context().clock().today());
    openList(statement_.sql, statement_.params);
    refreshStatus();
}

void Tdebt_rela_frm::reload()
{
    openStatement(criteria_);
    // Unlike the debt list, no row is looked up again after reopening; only the navigation state
    // is refreshed.
    updateNavigation();
}

void Tdebt_rela_frm::refreshStatus()
{
    // Activation may come before the list is first opened.
    if (statement_.sql.isEmpty())
        return;
    const QStringList texts = debtRelationStatusTexts(context(), statement_);
    // Text i goes to status panel i, so the count of panels written follows the list returned.
    for (int panel = 0; panel < texts.size(); ++panel)
        setStatusText(panel, texts.at(panel));
}

} // namespace velkin
