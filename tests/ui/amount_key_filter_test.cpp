#include "ui/amount_key_filter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using velkin::AmountKeyFilter;

class AmountKeyFilterTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QLineEdit> edit;
    std::unique_ptr<QSignalSpy> refused;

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
        refused.reset();
        edit.reset();
    }

    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("refusals");

        QTest::newRow("plain amount") << "1234.56" << "1234.56" << 0;
        QTest::newRow("third decimal") << "12.345" << "12.34" << 1;
        QTest::newRow("second dot") << "1.2.3" << "1.23" << 1;
        QTest::newRow("dot in empty box") << ".5" << "5" << 1;
        QTest::newRow("minus sign") << "-12" << "12" << 1;
        QTest::newRow("plus and blank") << "+1 2" << "12" << 2;
        QTest::newRow("letters") << "1a2b" << "12" << 2;
        QTest::newRow("thousands separator") << "1,000" << "1000" << 1;
        QTest::newRow("thirteen integer digits at most") << "123456789012345" << "1234567890123" << 2;
        QTest::newRow("twelve digits then decimals") << "123456789012.99" << "123456789012.99" << 0;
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

    void keypadDigitsAreTyped()
    {
        QTest::keyClick(edit.get(), Qt::Key_7, Qt::KeypadModifier);
        QTest::keyClick(edit.get(), Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClick(edit.get(), Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(edit->text(), QStringLiteral("7.5"));
        QCOMPARE(refused->count(), 0);
    }

    void backspaceWorksAtTheLimit()
    {
        QTest::keyClicks(edit.get(), QStringLiteral("12.34"));
        QTest::keyClick(edit.get(), Qt::Key_Backspace);
        QTest::keyClicks(edit.get(), QStringLiteral("9"));
        QCOMPARE(edit->text(), QStringLiteral("12.39"));
        QCOMPARE(refused->count(), 0);
    }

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

    void enterReachesTheBox()
    {
        QSignalSpy returned(edit.get(), &QLineEdit::returnPressed);
        QTest::keyClicks(edit.get(), QStringLiteral("8.5"));
        QTest::keyClick(edit.get(), Qt::Key_Return);
        QTest::keyClick(edit.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(returned.count(), 2);
        QCOMPARE(refused->count(), 0);
    }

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

    void pastedNonAmountsAreRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("letters") << "abc";
        QTest::newRow("negative") << "-5";
        QTest::newRow("three decimals") << "1.234";
        QTest::newRow("grouped") << "1,234.00";
        QTest::newRow("currency sign") << QStringLiteral("￥12");
        QTest::newRow("fourteen digits") << "12345678901234";
        QTest::newRow("full-width digits") << QStringLiteral("１２");
    }

    void pastedNonAmountsAreRefused()
    {
        QFETCH(QString, pasted);
        QTest::keyClicks(edit.get(), QStringLiteral("7"));
        paste(pasted);
        QCOMPARE(edit->text(), QStringLiteral("7"));
    }
};

QTEST_MAIN(AmountKeyFilterTest)
#include "amount_key_filter_test.moc"
