/*
 * Checks the modal boxes of MessageBoxPrompter, answering each one with whenModal before the call
 * that opens it. One test nests prompts inside a running dialog to see which widget becomes their
 * parent and that the stay-on-top flag carries over. Another compares a short message's width with
 * minimumBoxWidth for its title. A table runs the save question through four answers and the
 * SaveChoice each must give.
 */
#include "app/message_box_prompter.h"
#include "support/modal_helper.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>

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
        // This handler runs inside dialog.exec(). Each inner handler is armed before the prompter
        // call it answers, because that call blocks.
        whenModal<QDialog>([&](QDialog* shown) {
            whenModal<QMessageBox>([&](QMessageBox* box) {
                // The question box's parent must be the running dialog.
                questionOwner = box->parentWidget();
                box->button(QMessageBox::Yes)->click();
            });
            answer = prompter.question(QStringLiteral("系统提示"), QStringLiteral("您输入的时间早于当前系统时间，确认吗？"));
            whenModal<QMessageBox>([&](QMessageBox* box) {
                messageOwner = box->parentWidget();
                // The following message must also belong to the dialog and carry its stay-on-top
                // flag, so it is not shown behind the dialog.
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
        // The lower bound comes from minimumBoxWidth itself, so the test follows whatever width
        // that method computes.
        QVERIFY2(width >= MessageBoxPrompter::minimumBoxWidth(QStringLiteral("系统提示")),
                 qPrintable(QString::number(width)));
    }

    // The save question offers Yes, No and Cancel; Esc and the close box
    // mean Cancel, never No.
    void theSaveQuestionTakesEscapeAndClosingAsCancel()
    {
        MessageBoxPrompter prompter;
        const QString title = QStringLiteral("系统提示");
        const QString text = QStringLiteral("你已经对当前日记作了改动,是否需要保存所作的修改?");
        const struct {
            const char* how;
            std::function<void(QMessageBox*)> answer;
            Prompter::SaveChoice expected;
        } cases[] = {
            {"yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, Prompter::SaveChoice::Save},
            {"no", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, Prompter::SaveChoice::Discard},
            {"escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Prompter::SaveChoice::Cancel},
            {"close box", [](QMessageBox* box) { box->close(); }, Prompter::SaveChoice::Cancel},
        };
        for (const auto& c : cases) {
            bool offered = false;
            whenModal<QMessageBox>([&](QMessageBox* box) {
                // All three buttons must be present in every case, not only in the case that
                // clicks one of them.
                offered = box->button(QMessageBox::Yes) && box->button(QMessageBox::No)
                          && box->button(QMessageBox::Cancel);
                c.answer(box);
            });
            // Escape and the close box must give Cancel and never Discard.
            QCOMPARE(prompter.askToSave(title, text), c.expected);
            QVERIFY2(offered, c.how);
        }
    }
};

QTEST_MAIN(MessageBoxPrompterTest)
#include "message_box_prompter_test.moc"
