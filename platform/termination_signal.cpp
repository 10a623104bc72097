/*
 * Turns SIGTERM, SIGHUP and SIGINT into a Qt signal. The handler writes the signal number as one
 * byte into one end of a socket pair, and a notifier on the other end reads it in the event loop
 * and emits received. The pair is global, so only the first object sets up the handlers.
 */
#include "platform/termination_signal.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkin {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler may only write to a descriptor; the event loop reads it.
int pipeEnds[2] = {-1, -1};

void onSignal(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    const auto written = ::write(pipeEnds[0], &byte, 1);
    (void)written; // nothing to be done from a handler if the pipe is full
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent)
{
    // When a pair already exists, another object owns the handlers and this one stays without a
    // notifier.
    if (pipeEnds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    // The write end was made non-blocking, so when the buffer is full the handler drops the byte
    // instead of hanging.
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignal::readSignal);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART stops system calls interrupted by the signal from failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    // Only the owning object restores the default actions and closes the pair.
    if (!notifier_)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    // Reset so that a later object can set up the handlers again.
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignal::readSignal()
{
    unsigned char byte = 0;
    if (::read(pipeEnds[1], &byte, 1) == 1)
        emit received(byte);
}

} // namespace velkin
