#include "ui/one_modal_at_a_time.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace velkin {

namespace {

// Calls back once the modal window it watches is hidden or gone.
class ModalCloseWatch final : public QObject {
public:
    ModalCloseWatch(QWidget* modal, std::function<void()> closed) : closed_(std::move(closed))
    {
        // A dialog's signal calls the waiting ones in the order they came;
        // event filters would run the last one first.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            connect(dialog, &QDialog::finished, this, &ModalCloseWatch::fire);
        else
            modal->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, &ModalCloseWatch::fire);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            fire();
        }
        return false;
    }

private:
    void fire()
    {
        if (!closed_)
            return;
        std::function<void()> closed = std::move(closed_);
        closed_ = nullptr;
        deleteLater();
        closed();
    }

    std::function<void()> closed_;
};

} // namespace

void whenNoModalWindow(QObject* context, std::function<void()> action)
{
    QTimer::singleShot(0, context, [guard = QPointer<QObject>(context), action = std::move(action)] {
        if (!guard)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            action();
            return;
        }
        // Looked at again after it closes: another may have opened meanwhile.
        new ModalCloseWatch(modal, [guard, action] {
            if (guard)
                whenNoModalWindow(guard, action);
        });
    });
}

} // namespace velkin
