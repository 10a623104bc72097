#include "ui/money_edit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace velkin;

// An amount box between two other boxes in a window of its own.
class MoneyEditTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QDialog> window;
    QLineEdit* before = nullptr;
    MoneyEdit* amount = nullptr;
    QLineEdit* after = nullptr;

private slots:
    void init()
    {
        window = std::make_unique<QDialog>();
        auto* layout = new QHBoxLayout(window.get());
        before = new QLineEdit(window.get());
        amount = new MoneyEdit(window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(amount);
        layout->addWidget(after);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        before->setFocus();
    }
    void cleanup() { window.reset(); }

    // Whichever way the box gets the focus, typing replaces the 0 it shows.
    void typingAfterTheFocusReplacesTheAmount_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("click") << 0;
        QTest::newRow("tab") << 1;
        QTest::newRow("program") << 2;
    }
    void typingAfterTheFocusReplacesTheAmount()
    {
        QFETCH(int, way);
        QCOMPARE(amount->text(), QStringLiteral("￥0.00"));
        if (way == 0)
            QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(4, amount->height() / 2));
        else if (way == 1)
            QTest::keyClick(before, Qt::Key_Tab);
        else
            amount->setFocus(Qt::OtherFocusReason);
        QVERIFY(amount->hasFocus());
        QTest::keyClicks(amount, QStringLiteral("500"));
        QCOMPARE(amount->amount(), 500.0);
    }

    // A click in a box that already has the focus places the caret.
    void aSecondClickPlacesTheCaret()
    {
        amount->setFocus(Qt::OtherFocusReason);
        amount->setText(QStringLiteral("12"));
        QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() - 3, amount->height() / 2));
        QVERIFY(!amount->hasSelectedText());
    }

    // Enter moves on to the next box, or confirms a window with a default button.
    void enterMovesOnOrConfirms()
    {
        amount->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(amount, Qt::Key_Return);
        QVERIFY(after->hasFocus());

        auto* ok = new QPushButton(QStringLiteral("确定"), window.get());
        ok->setDefault(true);
        ok->show();
        QSignalSpy clicked(ok, &QPushButton::clicked);
        amount->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(amount, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(MoneyEditTest)
#include "money_edit_test.moc"
