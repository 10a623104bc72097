/*
 * Reports a long list statement to the user: keepGoing is polled with the elapsed time and, once
 * the delay has passed, raises one modal dialog and the wait cursor, while finished removes both;
 * the destructor calls finished so neither outlives the object.
 */
#include "ui/list_progress.h"

#include <QApplication>
#include <QProgressDialog>

namespace velkin {

ListProgress::ListProgress(QWidget* parent, int showAfterMs) : parent_(parent), showAfterMs_(showAfterMs) {}

ListProgress::ListProgress(QWidget* parent, int showAfterMs, const QString& text, bool cancellable)
    : parent_(parent), showAfterMs_(showAfterMs), text_(text), cancellable_(cancellable)
{
}

ListProgress::~ListProgress()
{
    finished();
}

bool ListProgress::keepGoing(qint64 elapsedMs)
{
    // Before the delay nothing shows and the work goes on: with the default 500, a poll at 499 ms
    // returns true.
    if (elapsedMs < showAfterMs_)
        return true;
    if (!dialog_) {
        // A range of 0 to 0 shows a busy bar, as no total is known.
        dialog_ = new QProgressDialog(text_, QStringLiteral("取消"), 0, 0, parent_);
        dialog_->setObjectName(QStringLiteral("list_progress"));
        if (!cancellable_)
            dialog_->setCancelButton(nullptr);
        dialog_->setWindowTitle(QStringLiteral("系统提示"));
        // Modal: while the statement runs, the only thing to click is "取消".
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->show();
        if (!busyCursor_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursor_ = true;
    }
    QApplication::processEvents();
    return !cancellable_ || (dialog_ && !dialog_->wasCanceled());
}

void ListProgress::finished()
{
    delete dialog_;
    if (busyCursor_)
        QApplication::restoreOverrideCursor();
    busyCursor_ = false;
}

} // namespace velkin
