#pragma once

#include "support/find_child.h"

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace velkin::test {

// What the user does on one wizard page (or dialog), by its object name.
struct PageStep {
    QString page;
    std::function<void(QDialog*)> act;
};

// Answers the modal pages in order as they show. Should the script run out
// while a page is still open, the page is closed (as Escape does) so that
// a failing test ends instead of hanging. The script dies with `owner`.
inline void drive(QObject* owner, QList<PageStep> steps)
{
    auto* poll = new QTimer(owner);
    auto queue = std::make_shared<QList<PageStep>>(std::move(steps));
    auto idle = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, queue, idle] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && !queue->isEmpty() && dialog->objectName() == queue->first().page) {
            *idle = 0;
            const PageStep step = queue->takeFirst();
            step.act(dialog);
            return;
        }
        if (++*idle > 200) {
            if (dialog && dialog->isVisible())
                dialog->reject();
            else {
                poll->stop();
                poll->deleteLater();
            }
        }
    });
    poll->start(10);
}

inline void click(QDialog* page, const char* button)
{
    child<QPushButton>(page, button)->click();
}

// The page's "next" button.
inline PageStep next(const char* page)
{
    return {QLatin1String(page), [](QDialog* d) { click(d, "next_btn"); }};
}

} // namespace velkin::test
