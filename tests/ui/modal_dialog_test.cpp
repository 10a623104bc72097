#include "support/test_context.h"
#include "support/window_state.h"
#include "ui/modal_dialog.h"
#include "ui/one_modal_at_a_time.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace velkin;

namespace {

// A dialog that counts how often its form was put back.
class CountingDialog final : public ModalDialog {
public:
    CountingDialog(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent) { resize(200, 100); }
    int openings = 0;

protected:
    void opening() override { ++openings; }
};

} // namespace

class ModalDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;

private slots:
    void init() { t = std::make_unique<test::TestContext>(false); }
    void cleanup() { t.reset(); }

    // The form is prepared when the program opens the dialog, not when the
    // window system shows it again after a minimise.
    void theFormIsPreparedOnlyWhenTheProgramOpensIt()
    {
        CountingDialog dialog(t->ctx(), nullptr);
        dialog.show();
        QCOMPARE(dialog.openings, 1);
        test::minimiseAndRestore(&dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.openings, 1);
        dialog.hide();
        dialog.show();
        QCOMPARE(dialog.openings, 2);
    }

    // Centred on the parent's window where there is one, else on the screen.
    void aDialogOpensInTheMiddleOfItsParentOrTheScreen()
    {
        QWidget owner;
        owner.setGeometry(40, 60, 600, 400);
        owner.show();
        CountingDialog onParent(t->ctx(), &owner);
        onParent.show();
        QCOMPARE(onParent.frameGeometry().center(), owner.frameGeometry().center());

        CountingDialog alone(t->ctx(), nullptr);
        alone.show();
        QCOMPARE(alone.frameGeometry().center(), alone.screen()->availableGeometry().center());
    }

    // Windows the program opens by itself wait for the modal window in
    // front, then come one at a time in the order asked.
    void programWindowsComeOneAtATime()
    {
        QStringList seen;
        QObject context;
        const auto openModal = [&](const QString& name) {
            CountingDialog dialog(t->ctx(), nullptr);
            seen << name + QStringLiteral(" opens over ")
                        + (QApplication::activeModalWidget() ? QStringLiteral("a modal") : QStringLiteral("nothing"));
            QTimer::singleShot(20, &dialog, &QDialog::accept);
            dialog.exec();
        };
        QTimer::singleShot(0, &context, [&] { openModal(QStringLiteral("welcome")); });
        whenNoModalWindow(&context, [&] { openModal(QStringLiteral("entry")); });
        whenNoModalWindow(&context, [&] { openModal(QStringLiteral("item")); });
        QTRY_COMPARE(seen.size(), 3);
        QCOMPARE(seen, (QStringList{"welcome opens over nothing", "entry opens over nothing", "item opens over nothing"}));
    }
};

QTEST_MAIN(ModalDialogTest)
#include "modal_dialog_test.moc"
