/*
 * Checks the widget helpers. fillComboBox replaces the items, selects the first and shows it as
 * the tooltip, and leaves no selection for an empty list. Keyed combos are chosen by key even when
 * the names repeat. A fixed list keeps its selected entry. initGuideForm sizes a page from the
 * settings within the screen. checkAllListItem ticks or unticks every top-level item.
 */
#include "ui/widget_helpers.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

using namespace velkin;

class WidgetHelpersTest : public QObject {
    Q_OBJECT

private slots:
    void comboSelectsTheFirstAndShowsItAsHint()
    {
        QComboBox combo;
        combo.addItem(QStringLiteral("旧"));
        // The earlier item is replaced, leaving exactly the two new ones.
        fillComboBox(&combo, {QStringLiteral("现金"), QStringLiteral("银行卡")});
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.currentText(), QStringLiteral("现金"));
        QCOMPARE(combo.toolTip(), QStringLiteral("现金"));
        fillComboBox(&combo, {});
        QCOMPARE(combo.currentIndex(), -1);
    }

    void keyedEntriesAreChosenByKeyNotByName()
    {
        QComboBox combo;
        // Both entries share one name, so only their keys tell them apart. The first entry is
        // selected after filling.
        fillKeyedComboBox(&combo, {{QStringLiteral("建设银行"), QStringLiteral("YHZH2")},
                                   {QStringLiteral("建设银行"), QStringLiteral("YHZH1")}});
        QCOMPARE(currentKey(&combo), QStringLiteral("YHZH2"));
        QVERIFY(selectKey(&combo, QStringLiteral("YHZH1")));
        QCOMPARE(combo.currentIndex(), 1);
        QCOMPARE(currentKey(&combo), QStringLiteral("YHZH1"));
        // An unknown key returns false and leaves no current key.
        QVERIFY(!selectKey(&combo, QStringLiteral("YHZH9")));
        QCOMPARE(currentKey(&combo), QString());
        fillKeyedComboBox(&combo, {});
        QCOMPARE(currentKey(&combo), QString());
    }

    void fixedListKeepsItsSelection()
    {
        QComboBox combo;
        // The selection lands on index 1, the second of the three entries, and the empty third
        // entry still counts.
        applyFixedList(&combo, constDataToCombobox(false, -1, {}, QStringLiteral("女"), 2,
                                                   {QStringLiteral("男"), QStringLiteral("女"), QString()}));
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentIndex(), 1);
    }

    void guidePageTakesItsSizeFromTheSettingsWithinTheScreen()
    {
        test::TestContext t;
        QWidget page;
        page.resize(300, 200);
        initGuideForm(t.ctx(), &page);
        // 560 by 420 comes from the installed settings, not from the page's earlier 300 by 200.
        QCOMPARE(page.size(), QSize(560, 420)); // the installed values

        t.settings().setIniValue(QStringLiteral("guide"), QStringLiteral("width"), QStringLiteral("99999"));
        t.settings().setIniValue(QStringLiteral("guide"), QStringLiteral("height"), QStringLiteral("abc"));
        // An oversized width is capped at the screen's available width, and a non-numeric height
        // keeps 420.
        initGuideForm(t.ctx(), &page);
        QVERIFY(page.width() <= page.screen()->availableGeometry().width());
        QCOMPARE(page.height(), 420);
    }

    void everyListItemTicked()
    {
        QTreeWidget list;
        for (int i = 0; i < 3; ++i)
            (new QTreeWidgetItem(&list))->setCheckState(0, Qt::Unchecked);
        checkAllListItem(&list, true);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(list.topLevelItem(i)->checkState(0), Qt::Checked);
        checkAllListItem(&list, false);
        // Unticking is checked on the last item only.
        QCOMPARE(list.topLevelItem(2)->checkState(0), Qt::Unchecked);
    }
};

QTEST_MAIN(WidgetHelpersTest)
#include "widget_helpers_test.moc"
