#pragma once

#include <QObject>

class QWidget;

namespace velkin {

// A modal dialog swallows the mouse moves that would tell the button that
// opened it the mouse has left, so the button stays painted as hovered once
// the dialog closes. When a window is unblocked this tells every widget the
// mouse is no longer over that it has been left. Watches the whole
// application.
class StaleHoverReset final : public QObject {
    Q_OBJECT
public:
    explicit StaleHoverReset(QObject* parent = nullptr);
    ~StaleHoverReset() override;

    // Leaves the widgets of the window the cursor (global position) is not over.
    static void leaveStaleWidgets(QWidget* window, const QPoint& cursor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace velkin
