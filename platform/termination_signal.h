#pragma once

#include <QObject>

class QSocketNotifier;

namespace velkin {

// Turns SIGTERM, SIGHUP and SIGINT (the desktop session ending, a shutdown,
// kill) into a signal on the event loop, so the program can save what is
// unsaved and end in order instead of dying on the spot. One at a time.
class TerminationSignal final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    // False when the handlers could not be installed (the default action
    // stays).
    bool isWatching() const { return notifier_ != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace velkin
