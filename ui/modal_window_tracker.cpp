/*
 * Filters Show and Hide events for the whole application and keeps each shown top-level modal
 * window in open_. After every change it writes whether any remain into AppState::dialogOpen. A
 * window destroyed without a Hide is dropped through its destroyed signal.
 */
#include "ui/modal_window_tracker.h"

#include "data/app_context.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace velkin {

ModalWindowTracker::ModalWindowTracker(AppState& state, QObject* parent) : QObject(parent), state_(state)
{
    qApp->installEventFilter(this);
    // A modal window already up when the tracker is made sent its Show before the filter existed,
    // so it is picked up here.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        open_.insert(modal);
        connect(modal, &QObject::destroyed, this, &ModalWindowTracker::forget);
    }
    publish();
}

ModalWindowTracker::~ModalWindowTracker()
{
    qApp->removeEventFilter(this);
}

bool ModalWindowTracker::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (type == QEvent::Show && widget->isModal()) {
        if (!open_.contains(widget)) {
            open_.insert(widget);
            connect(widget, &QObject::destroyed, this, &ModalWindowTracker::forget);
        }
    } else if (type == QEvent::Hide && open_.remove(widget)) {
        disconnect(widget, &QObject::destroyed, this, &ModalWindowTracker::forget);
    }
    publish();
    return false;
}

void ModalWindowTracker::forget(QObject* window)
{
    open_.remove(window);
    publish();
}

void ModalWindowTracker::publish()
{
    state_.dialogOpen = !open_.isEmpty();
}

} // namespace velkin
