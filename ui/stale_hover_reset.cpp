/*
 * Installs itself as an application-wide event filter for its lifetime and, when a window is
 * unblocked, queues leaveStaleWidgets for that window at the cursor's position at that later
 * moment. The filter only watches and never consumes an event.
 */
#include "ui/stale_hover_reset.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHoverEvent>
#include <QTimer>
#include <QWidget>

namespace velkin {

StaleHoverReset::StaleHoverReset(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

StaleHoverReset::~StaleHoverReset()
{
    qApp->removeEventFilter(this);
}

void StaleHoverReset::leaveStaleWidgets(QWidget* window, const QPoint& cursor)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    // Innermost first, as Qt sends leave events.
    for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
        QWidget* widget = *it;
        // Only widgets Qt still marks as under the mouse can be stale.
        if (!widget->testAttribute(Qt::WA_UnderMouse))
            continue;
        const QPoint local = widget->mapFromGlobal(cursor);
        // A visible widget the cursor is really over keeps its hover state.
        if (widget->isVisible() && widget->rect().contains(local))
            continue;
        // The attribute is cleared before the events are sent, so handlers already see the widget
        // as left.
        widget->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
        if (widget->testAttribute(Qt::WA_Hover)) {
            QHoverEvent hoverLeave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(cursor), QPointF(local));
            QApplication::sendEvent(widget, &hoverLeave);
        }
        widget->update();
    }
}

bool StaleHoverReset::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowUnblocked) {
        // The window is the timer's context, so the queued call is dropped if the window is
        // destroyed first.
        auto* widget = qobject_cast<QWidget*>(watched);
        // Afterwards: Qt may still send the window an enter at the place
        // the mouse was last seen, which the cursor has long left.
        if (widget && widget->isWindow())
            QTimer::singleShot(0, widget, [widget] { leaveStaleWidgets(widget, QCursor::pos()); });
    }
    return false;
}

} // namespace velkin
