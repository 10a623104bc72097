#include "app/message_box_prompter.h"
#include "support/modal_helper.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace velkin;
using velkin::test::whenModal;

class MessageBoxPrompterTest : public QObject {
    Q_OBJECT

private slots:
    // A dialog asks a question, then reports: the report belongs to the
    // dialog and shows in front of it, also when the dialog stays on top.
    void aMessageAfterAQuestionBelongsToTheDialogThatAsked()
    {
        MessageBoxPrompter prompter;
        QDialog dialog;
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        bool answer = false;
        QWidget* questionOwner = nullptr;
        QWidget* messageOwner = nullptr;
        bool messageOnTop = false;
        whenModal<QDialog>([&](QDialog* shown) {
            whenModal<QMessageBox>([&](QMessageBox* box) {
                questionOwner = box->parentWidget();
                box->button(QMessageBox::Yes)->click();
            });
            answer = prompter.question(QStringLiteral("系统提示"), QStringLiteral("您输入的时间早于当前系统时间，确认吗？"));
            whenModal<QMessageBox>([&](QMessageBox* box) {
                messageOwner = box->parentWidget();
                messageOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                box->accept();
            });
            prompter.information(QStringLiteral("系统提示"), QStringLiteral("请至少选择一个帐务科目！"));
            shown->accept();
        });
        dialog.exec();
        QVERIFY(answer);
        QCOMPARE(questionOwner, &dialog);
        QCOMPARE(messageOwner, &dialog);
        QVERIFY(messageOnTop);
    }

    void aShortMessageIsWideEnoughForItsTitle()
    {
        MessageBoxPrompter prompter;
        int width = 0;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            width = box->width();
            box->accept();
        });
        prompter.information(QStringLiteral("系统提示"), QStringLiteral("保存成功"));
        QVERIFY2(width >= MessageBoxPrompter::minimumBoxWidth(QStringLiteral("系统提示")),
                 qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(MessageBoxPrompterTest)
#include "message_box_prompter_test.moc"
