#pragma once

#include <QObject>
#include <QSet>

namespace velkin {

struct AppState;

// Keeps AppState::dialogOpen true while any modal window of the program is
// shown: our dialogs, message boxes, file dialogs, progress dialogs. It
// watches the whole application, so no dialog has to remember a flag, and
// nested dialogs are counted rather than cleared by the inner one closing.
class ModalWindowTracker final : public QObject {
    Q_OBJECT
public:
    explicit ModalWindowTracker(AppState& state, QObject* parent = nullptr);
    ~ModalWindowTracker() override;

    int openCount() const { return int(open_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forget(QObject* window);
    void publish();

    AppState& state_;
    QSet<QObject*> open_;
};

} // namespace velkin
