/*
 * Builds the toolbox window: a QToolBox on the left holds two lists of entries, and a QTabWidget
 * on the right holds one tab per entry, of which only the chosen tab is left visible. addEntry
 * adds an entry's text to a list, adds its page as a tab and records the page in pages_ under that
 * text. selectEntry looks the page up by the text a list click sends, hides every other tab and
 * moves the highlight in both lists. addEntry indexes groups_ by number, so the two lists must
 * exist before any entry is added.
 */
#include "tools/tools_unt.h"

#include "data/app_context.h"
#include "tools/calendar_page.h"
#include "tools/diagnosis.h"
#include "tools/diagnosis_pages.h"
#include "tools/toolbox_pages.h"
#include "ui/jianpan_unt.h"
#include "ui/shell_services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace velkin {

namespace {

const QString kSourcePage = QStringLiteral("https://zh.wikipedia.org/wiki/%E7%90%86%E8%B4%A2");

QWidget* introductionPage(QWidget* parent)
{
    QWidget* page = diagnosisTextPage(QStringLiteral("说明"), diagnosisIntroduction(), parent);
    auto* source = new QLabel(QStringLiteral("资料来源：家庭理财常用财务比率"), page);
    // With external links on, clicking this link opens the page outside the application.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">查看资料原文</a>").arg(kSourcePage), page);
    link->setObjectName(QStringLiteral("source_lbl"));
    link->setOpenExternalLinks(true);
    auto* line = new QHBoxLayout;
    line->addWidget(source);
    line->addWidget(link);
    line->addStretch();
    // The source line goes below the text, as the last row of the page's vertical layout.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(line);
    return page;
}

} // namespace

Ttools_frm::Ttools_frm(ShellServices& shell, QWidget* parent)
    : QWidget(parent), ctx_(shell.context()), keypad_(new Tjianpan_frm(this)), RzGroupBar1(new QToolBox(this)),
      PageControl1(new QTabWidget(this)), calendarPage_(new CalendarPage(ctx_, this))
{
    setObjectName(QStringLiteral("tools_frm"));
    setWindowTitle(QStringLiteral("生活百宝箱"));
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    RzGroupBar1->setFixedWidth(190);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    for (const QString& title : {QStringLiteral("生活必备小工具"), QStringLiteral("家庭财务诊断")}) {
        auto* list = new QListWidget(RzGroupBar1);
        // groups_ is still empty only on the first pass, so the first list is named "tools_group"
        // and the second "diagnosis_group".
        list->setObjectName(groups_.isEmpty() ? QStringLiteral("tools_group") : QStringLiteral("diagnosis_group"));
        // A click and an activation (Enter or double-click) both select by the item's text, so
        // each entry text has to name exactly one page. A text added twice would leave pages_
        // pointing at the later page.
        connect(list, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { selectEntry(item->text()); });
        connect(list, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { selectEntry(item->text()); });
        RzGroupBar1->addItem(list, title);
        groups_ << list;
    }

    addEntry(0, QStringLiteral("万年历"), calendarPage_, QStringLiteral("万年历"));
    addEntry(0, QStringLiteral("人民币大小转换"), new CapitalsPage(keypad_, this), QStringLiteral("人民币大小写转换"));
    addEntry(0, QStringLiteral("数学计算器"), new CalculatorPage(ctx_, this), QStringLiteral("数字计算器"));
    addEntry(0, QStringLiteral("健康计算器"), new HealthPage(ctx_, this), QStringLiteral("健康计算器"));
    addEntry(0, QStringLiteral("个税计算器"), new TaxPage(ctx_, keypad_, this), QStringLiteral("个税计算器"));

    addEntry(1, QStringLiteral("说明"), introductionPage(this), QStringLiteral("说明"));
    addEntry(1, QStringLiteral("诊断一：现金流"),
             diagnosisTextPage(QStringLiteral("诊断一：现金流"), cashFlowExplanation(), this),
             QStringLiteral("诊断一：现金流"));
    const QList<DiagnosisRatio>& ratios = diagnosisRatios();
    for (int i = 0; i < ratios.size(); ++i) {
        // The same index i picks a ratio and its explanation text, so the two lists must keep the
        // same order.
        addEntry(1, ratios[i].entry, new DiagnosisPage(ctx_, ratios[i], diagnosisExplanation(i), keypad_, this),
                 ratios[i].caption);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(RzGroupBar1);
    layout->addWidget(PageControl1, 1);
    // Left out, every tab would stay visible until the first click.
    selectEntry(QStringLiteral("万年历"));
    resize(1000, 680);
}

void Ttools_frm::addEntry(int group, const QString& entry, QWidget* page, const QString& caption)
{
    groups_[group]->addItem(entry);
    // A name the page already carries is kept; only unnamed pages take the entry text.
    page->setObjectName(page->objectName().isEmpty() ? entry : page->objectName());
    PageControl1->addTab(page, caption);
    pages_.insert(entry, page);
}

void Ttools_frm::selectEntry(const QString& entry)
{
    // An unknown entry finds no page and changes nothing.
    QWidget* page = pages_.value(entry);
    if (!page)
        return;
    const int shown = PageControl1->indexOf(page);
    // One tab at a time: the chosen page's.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, i == shown);
    PageControl1->setCurrentIndex(shown);
    // The group that holds the entry becomes the open one with the entry highlighted; the
    // selection in the other group is cleared, so only one item is highlighted across both lists.
    for (int g = 0; g < groups_.size(); ++g) {
        const QList<QListWidgetItem*> found = groups_[g]->findItems(entry, Qt::MatchExactly);
        if (!found.isEmpty()) {
            RzGroupBar1->setCurrentIndex(g);
            groups_[g]->setCurrentItem(found.first());
        } else {
            groups_[g]->clearSelection();
        }
    }
}

void Ttools_frm::selectGroup(int group)
{
    // An out-of-range group or an empty list is ignored.
    if (group < 0 || group >= groups_.size() || groups_[group]->count() == 0)
        return;
    selectEntry(groups_[group]->item(0)->text());
}

QString Ttools_frm::currentPageCaption() const
{
    // Because all other tabs are hidden, this is the shown page's caption, which may differ from
    // its entry text ("人民币大小转换" shows as "人民币大小写转换").
    return PageControl1->tabText(PageControl1->currentIndex());
}

void Ttools_frm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Returning early there keeps the user's page; only a show requested by the
    // application reloads the calendar settings and returns to 万年历.
    if (event->spontaneous())
        return;
    calendarPage_->restoreSettings();
    selectEntry(QStringLiteral("万年历"));
}

} // namespace velkin
