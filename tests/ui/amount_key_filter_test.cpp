/*
 * Checks AmountKeyFilter, which keeps a QLineEdit's text a plain amount: digits, at most one
 * point, two decimals and thirteen integer digits, with a leading minus only when signs are
 * allowed. Each test gets a new box with the filter installed and a spy on keyRefused, which fires
 * once per refused character or insertion. The table-driven test sends the same text through key
 * events, input-method commits, the paste shortcut, direct paste, and drag and drop, and expects
 * the same final text from each route. Only the key, input-method and shortcut routes must report
 * a refusal.
 */
#include "ui/amount_key_filter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using velkin::AmountKeyFilter;

class AmountKeyFilterTest : public QObject {
    Q_OBJECT

private:
    // The box under test; the filter is its child and is found again with findChild in the sign
    // test.
    std::unique_ptr<QLineEdit> edit;
    // Counts keyRefused signals; it is created after the filter is installed, so it starts at
    // zero.
    std::unique_ptr<QSignalSpy> refused;

    // Pastes through the Ctrl+V shortcut, so the text passes the filter's key handling, unlike a
    // call to QLineEdit::paste().
    void paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        edit = std::make_unique<QLineEdit>();
        AmountKeyFilter* filter = AmountKeyFilter::install(edit.get());
        refused = std::make_unique<QSignalSpy>(filter, &AmountKeyFilter::keyRefused);
    }

    void cleanup()
    {
        // The spy is dropped before the box, whose destruction also removes the filter the spy
        // watches.
        refused.reset();
        edit.reset();
    }

    // Each row types characters one by one, and refusals counts the keyRefused signals, one for
    // each dropped character.
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("refusals");

        QTest::newRow("plain amount") << "1234.56" << "1234.56" << 0;
        QTest::newRow("third decimal") << "12.345" << "12.34" << 1;
        QTest::newRow("second dot") << "1.2.3" << "1.23" << 1;
        // A point cannot start an amount, so it is refused and the 5 stands alone.
        QTest::newRow("dot in empty box") << ".5" << "5" << 1;
        QTest::newRow("minus sign") << "-12" << "12" << 1;
        QTest::newRow("plus and blank") << "+1 2" << "12" << 2;
        QTest::newRow("letters") << "1a2b" << "12" << 2;
        QTest::newRow("thousands separator") << "1,000" << "1000" << 1;
        // After thirteen integer digits, the last two typed digits are refused.
        QTest::newRow("thirteen integer digits at most") << "123456789012345" << "1234567890123" << 2;
        QTest::newRow("twelve digits then decimals") << "123456789012.99" << "123456789012.99" << 0;
        // A leading 0 is replaced by the next digit without counting as a refusal.
        QTest::newRow("a leading zero gives way") << "015" << "15" << 0;
    }

    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, refusals);

        QTest::keyClicks(edit.get(), typed);
        QCOMPARE(edit->text(), kept);
        QCOMPARE(refused->count(), refusals);
    }

    // A box for amounts below 0 takes a leading minus and nowhere else.
    void aSignedBoxTakesALeadingMinus()
    {
        AmountKeyFilter* filter = edit->findChild<AmountKeyFilter*>();
        // signAllowedIn takes the box rather than the filter and reflects the last setSignAllowed
        // call.
        QVERIFY(!AmountKeyFilter::signAllowedIn(*edit));
        filter->setSignAllowed(true);
        QVERIFY(AmountKeyFilter::signAllowedIn(*edit));
        // The second minus, which is not at the start, is the only refusal.
        QTest::keyClicks(edit.get(), QStringLiteral("-2-00"));
        QCOMPARE(edit->text(), QStringLiteral("-200"));
        QCOMPARE(refused->count(), 1);
        edit->clear();
        paste(QStringLiteral("-12.5"));
        QCOMPARE(edit->text(), QStringLiteral("-12.5"));
        // Turning signs off again refuses the minus and keeps the digit.
        filter->setSignAllowed(false);
        edit->clear();
        QTest::keyClicks(edit.get(), QStringLiteral("-7"));
        QCOMPARE(edit->text(), QStringLiteral("7"));
    }

    // Keys sent with the keypad modifier count as the same digits and point.
    void keypadDigitsAreTyped()
    {
        QTest::keyClick(edit.get(), Qt::Key_7, Qt::KeypadModifier);
        QTest::keyClick(edit.get(), Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClick(edit.get(), Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(edit->text(), QStringLiteral("7.5"));
        QCOMPARE(refused->count(), 0);
    }

    // With two decimals already present, backspace still works and frees a place for a new
    // decimal.
    void backspaceWorksAtTheLimit()
    {
        QTest::keyClicks(edit.get(), QStringLiteral("12.34"));
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        QTest::keyClicks(edit.get(), QStringLiteral("9"));
        QCOMPARE(edit->text(), QStringLiteral("12.39"));
        QCOMPARE(refused->count(), 0);
    }

    // Navigation keys, Tab, Esc and function keys are never counted as refusals, and Ctrl+A
    // followed by Delete may empty the box.
    void editingAndNavigationKeysPass()
    {
        QTest::keyClicks(edit.get(), QStringLiteral("12.34"));
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab,
                            Qt::Key_Escape, Qt::Key_F2})
            QTest::keyClick(edit.get(), key);
        QCOMPARE(refused->count(), 0);

        QTest::keyClick(edit.get(), Qt::Key_Home);
        QTest::keyClick(edit.get(), Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("2.34"));

        QTest::keyClick(edit.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit.get(), Qt::Key_Delete);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(refused->count(), 0);
    }

    // Return and keypad Enter both pass through to the box and trigger returnPressed, two signals
    // in all.
    void enterReachesTheBox()
    {
        QSignalSpy returned(edit.get(), &QLineEdit::returnPressed);
        QTest::keyClicks(edit.get(), QStringLiteral("8.5"));
        QTest::keyClick(edit.get(), Qt::Key_Return);
        QTest::keyClick(edit.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(returned.count(), 2);
        QCOMPARE(refused->count(), 0);
    }

    // Ctrl+A and Ctrl+C pass the filter and copy the text, and a valid amount pasted with Ctrl+V
    // is kept whole.
    void copyAndPasteOfAmounts()
    {
        QTest::keyClicks(edit.get(), QStringLiteral("12.5"));
        QTest::keyClick(edit.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));

        QTest::keyClick(edit.get(), Qt::Key_Delete);
        paste(QStringLiteral("306.25"));
        QCOMPARE(edit->text(), QStringLiteral("306.25"));
        QCOMPARE(refused->count(), 0);
    }

    // One insertion at the caret, by every way text can arrive; each must
    // take it whole or refuse it whole.
    void everyWayInIsTheSameRule_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");

        QTest::newRow("amount") << "" << "306.25" << "306.25";
        QTest::newRow("after digits") << "7" << "1.5" << "71.5";
        // Full-width digits, the full-width point and the ideographic full stop are taken as ASCII
        // digits and a point.
        QTest::newRow("full-width digits and point") << "" << QStringLiteral("１２．５") << "12.5";
        QTest::newRow("ideographic full stop") << "3" << QStringLiteral("。５") << "3.5";
        // A lone 0 in the box is replaced by the inserted digits, as it is when typing.
        QTest::newRow("zero shown for nothing") << "0" << "15" << "15";
        QTest::newRow("exponent") << "7" << "1e308" << "7";
        QTest::newRow("inf") << "7" << "inf" << "7";
        QTest::newRow("negative") << "7" << "-5" << "7";
        QTest::newRow("second point") << "1.5" << ".5" << "1.5";
        QTest::newRow("third decimal") << "12.34" << "5" << "12.34";
        // A single refused character refuses the whole insertion, so none of it is kept.
        QTest::newRow("grouped") << "" << "1,234.00" << "";
        QTest::newRow("currency sign") << "" << QStringLiteral("￥12") << "";
        QTest::newRow("fourteen digits") << "" << "12345678901234" << "";
        QTest::newRow("blank") << "1" << " 2" << "1";
    }

    void everyWayInIsTheSameRule()
    {
        QFETCH(QString, before);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        // A row counts as a refusal when it leaves the box unchanged; the bool then serves as the
        // expected signal count of 1 or 0.
        const bool refusal = after == before;

        // Resets each route to the same start: the given text, the caret at the end, and a spy
        // with no signals.
        const auto start = [&] {
            edit->setText(before);
            edit->end(false);
            refused->clear();
        };
        const auto expect = [&](const char* way, int signalled) {
            QVERIFY2(edit->text() == after, qPrintable(QStringLiteral("%1 gave %2").arg(way, edit->text())));
            QVERIFY2(refused->count() == signalled, way);
        };

        start(); // one key event carrying the text, as some input methods send it
        // A single key press whose text holds the whole insertion, with no real key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, inserted);
        QCoreApplication::sendEvent(edit.get(), &press);
        expect("key", refusal);

        start();
        QInputMethodEvent commit;
        commit.setCommitString(inserted);
        QCoreApplication::sendEvent(edit.get(), &commit);
        expect("input method", refusal);

        start();
        paste(inserted);
        expect("paste key", refusal);

        start(); // the context menu's paste calls the box directly
        QGuiApplication::clipboard()->setText(inserted);
        edit->paste();
        // Direct paste must leave the same text as the other routes but emits no keyRefused.
        expect("paste", 0);

        start();
        QMimeData data;
        data.setText(inserted);
        // Drops near the right edge, so the text lands after the existing content where the caret
        // was set.
        const QPointF end(edit->width() - 2, edit->height() / 2);
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drag must be entered before the drop is delivered, or the box has not accepted it.
        QCoreApplication::sendEvent(edit.get(), &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit.get(), &drop);
        expect("drop", 0);
    }

    // A drag is refused on entry when its text could never be an amount, including empty text;
    // full-width digits with an ideographic full stop are accepted.
    void onlyDigitsAndPointsAreDragged()
    {
        QMimeData data;
        for (const QString& text : {QStringLiteral("1e308"), QStringLiteral("-5"), QString()}) {
            data.setText(text);
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit.get(), &enter);
            QVERIFY2(!enter.isAccepted(), qPrintable(text));
        }
        data.setText(QStringLiteral("１２。"));
        QDragEnterEvent amount(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit.get(), &amount);
        QVERIFY(amount.isAccepted());
    }

    void deletingIntoNoAmountIsRefused()
    {
        QTest::keyClicks(edit.get(), QStringLiteral("1.5"));
        QTest::keyClick(edit.get(), Qt::Key_Home);
        // Deleting the leading 1 would leave .5, which is not an amount, so the box refuses it
        // with one signal.
        QTest::keyClick(edit.get(), Qt::Key_Delete); // would leave ".5"
        QCOMPARE(edit->text(), QStringLiteral("1.5"));
        QCOMPARE(refused->count(), 1);
        edit->end(false);
        QTest::keyClick(edit.get(), Qt::Key_Left);
        // Removing the point instead gives 15 and no new signal.
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("15"));
        QCOMPARE(refused->count(), 1);
    }

    // The limits are judged on the text after the edit at the caret. A digit before the point is
    // accepted even though two decimals exist, and a point typed over the selected .34 replaces
    // the only point.
    void theRuleLooksAtTheCaret()
    {
        QTest::keyClicks(edit.get(), QStringLiteral("12.34"));
        QTest::keyClick(edit.get(), Qt::Key_Home);
        QTest::keyClicks(edit.get(), QStringLiteral("9"));
        QCOMPARE(edit->text(), QStringLiteral("912.34"));
        edit->setSelection(3, 3); // ".34" typed over
        QTest::keyClicks(edit.get(), QStringLiteral("."));
        QCOMPARE(edit->text(), QStringLiteral("912."));
        QCOMPARE(refused->count(), 0);
    }
};

QTEST_MAIN(AmountKeyFilterTest)
#include "amount_key_filter_test.moc"
