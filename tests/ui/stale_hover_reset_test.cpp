/*
 * Checks StaleHoverReset. Given a window and a cursor position, leaveStaleWidgets sends a leave
 * event only to widgets whose hover state no longer matches the cursor. An installed
 * StaleHoverReset does the same when a modal dialog closes after the mouse moved away while it was
 * open. ToolRow builds two auto-raise tool buttons to hover over, and LeaveCounter counts the
 * leave events one of them receives.
 */
#include "ui/stale_hover_reset.h"
#include "support/modal_helper.h"

#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QTest>
#include <QToolButton>

using namespace velkin;
using velkin::test::whenModal;

namespace {

// Counts the leave events a widget is sent.
class LeaveCounter : public QObject {
public:
    int leaves = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Leave)
            ++leaves;
        // Returning false lets the event reach the widget, so its under-mouse state still changes.
        return false;
    }
};

struct ToolRow {
    QWidget window;
    // Members are initialised in declaration order, so window exists before the buttons are
    // parented to it.
    QToolButton* opener = new QToolButton(&window);
    QToolButton* other = new QToolButton(&window);
    ToolRow()
    {
        auto* layout = new QHBoxLayout(&window);
        for (QToolButton* b : {opener, other}) {
            b->setAutoRaise(true);
            b->setFixedSize(60, 30);
            layout->addWidget(b);
        }
        window.resize(300, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // The mouse rests on the opener, as after a click on it.
    void hoverOpener()
    {
        QTest::mouseMove(opener, opener->rect().center());
        // The hover state arrives through events, so the check is retried until it holds.
        QTRY_VERIFY(opener->underMouse());
    }
};

} // namespace

class StaleHoverResetTest : public QObject {
    Q_OBJECT

private slots:
    void onlyWidgetsTheCursorLeftAreLeft_data()
    {
        QTest::addColumn<bool>("cursorOnOpener");
        QTest::newRow("cursor moved away") << false;
        QTest::newRow("cursor still on the button") << true;
    }
    void onlyWidgetsTheCursorLeftAreLeft()
    {
        QFETCH(bool, cursorOnOpener);
        ToolRow row;
        row.hoverOpener();
        LeaveCounter counter;
        row.opener->installEventFilter(&counter);
        const QPoint cursor = cursorOnOpener ? row.opener->mapToGlobal(row.opener->rect().center())
                                             : row.other->mapToGlobal(row.other->rect().center());
        // With the cursor on the other button, the opener gets one leave and stops being under the
        // mouse. With the cursor still on the opener, it gets none. The other button is never
        // marked as hovered.
        StaleHoverReset::leaveStaleWidgets(&row.window, cursor);
        QCOMPARE(row.opener->underMouse(), cursorOnOpener);
        QCOMPARE(counter.leaves, cursorOnOpener ? 0 : 1);
        QVERIFY(!row.other->underMouse());
    }

    void aModalDialogClosingLeavesTheButtonThatOpenedIt()
    {
        StaleHoverReset reset;
        ToolRow row;
        row.hoverOpener();
        whenModal<QDialog>([&](QDialog* dialog) {
            // The mouse moves while the dialog blocks the window.
            QCursor::setPos(row.window.mapToGlobal(QPoint(-200, -200)));
            dialog->accept();
        });
        QDialog dialog(&row.window);
        dialog.exec();
        QTRY_VERIFY(!row.opener->underMouse());
    }
};

QTEST_MAIN(StaleHoverResetTest)
#include "stale_hover_reset_test.moc"
