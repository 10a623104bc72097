#pragma once

#include "data/query.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace velkin {

// Shows a list's long statement (a sort of a large result, say) once it has
// run for a while, keeps the window painted, and lets the user stop it.
// Work that cannot be stopped (an older book's indexes built at open) gets
// its own text and no "取消".
class ListProgress final : public LongWork {
public:
    explicit ListProgress(QWidget* parent, int showAfterMs = 500);
    ListProgress(QWidget* parent, int showAfterMs, const QString& text, bool cancellable);
    ~ListProgress() override;

    bool keepGoing(qint64 elapsedMs) override;
    void finished() override;

    QProgressDialog* dialog() const { return dialog_; }

private:
    QPointer<QWidget> parent_;
    int showAfterMs_;
    QString text_ = QStringLiteral("正在读取数据，请稍候……");
    bool cancellable_ = true;
    QPointer<QProgressDialog> dialog_;
    bool busyCursor_ = false;
};

} // namespace velkin
