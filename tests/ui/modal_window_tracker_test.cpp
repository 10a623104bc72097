/*
 * Checks that ModalWindowTracker keeps AppState::dialogOpen set while a modal window is shown. A
 * message box nested in a modal dialog keeps the flag set until the outer dialog closes, and
 * openCount is then 0. A modeless dialog never sets the flag. A window-modal progress dialog sets
 * it and clears it when deleted while still shown.
 */
#include "ui/modal_window_tracker.h"
#include "data/app_context.h"
#include "support/modal_helper.h"

#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>

using namespace velkin;
using velkin::test::whenModal;

class ModalWindowTrackerTest : public QObject {
    Q_OBJECT

private slots:
    void nestedModalWindowsKeepItOpenUntilTheLastCloses()
    {
        AppState state;
        ModalWindowTracker tracker(state);
        QDialog outer;
        bool openInside = false, openAfterInner = false;
        // The callback runs while outer.exec() is in its loop and opens a second modal window
        // inside the first one.
        whenModal<QDialog>([&](QDialog* dialog) {
            openInside = state.dialogOpen;
            whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
            QMessageBox::information(dialog, QStringLiteral("系统提示"), QStringLiteral("text"));
            // Read after the inner box has closed, the flag is still set because the outer dialog
            // is open.
            openAfterInner = state.dialogOpen;
            dialog->accept();
        });
        outer.exec();
        QVERIFY(openInside);
        QVERIFY(openAfterInner);
        QVERIFY(!state.dialogOpen);
        QCOMPARE(tracker.openCount(), 0);
    }

    void onlyModalWindowsCount()
    {
        AppState state;
        ModalWindowTracker tracker(state);
        QDialog modeless;
        modeless.show();
        QVERIFY(!state.dialogOpen);

        QWidget owner;
        owner.show();
        auto* progress = new QProgressDialog(&owner);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->show();
        QVERIFY(state.dialogOpen);
        // Deleting the dialog without hiding it must still clear the flag.
        delete progress; // gone while shown
        QVERIFY(!state.dialogOpen);
    }
};

QTEST_MAIN(ModalWindowTrackerTest)
#include "modal_window_tracker_test.moc"
