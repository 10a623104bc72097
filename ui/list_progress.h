#pragma once

#include "data/query.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace velkin {

// Shows a list's long statement (a sort of a large result, say) once it has
// run for a while, keeps the window painted, and lets the user stop it.
class ListProgress final : public LongWork {
public:
    explicit ListProgress(QWidget* parent, int showAfterMs = 500);
    ~ListProgress() override;

    bool keepGoing(qint64 elapsedMs) override;
    void finished() override;

    QProgressDialog* dialog() const { return dialog_; }

private:
    QPointer<QWidget> parent_;
    int showAfterMs_;
    QPointer<QProgressDialog> dialog_;
    bool busyCursor_ = false;
};

} // namespace velkin
