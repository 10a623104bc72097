#pragma once

#include <QCoreApplication>
#include <QWidget>

namespace velkin::test {

// Minimises a shown window and brings it back the way the task bar does:
// the window system sends the window a hide and a show of its own.
inline void minimiseAndRestore(QWidget* window)
{
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    QCoreApplication::processEvents();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    QCoreApplication::processEvents();
}

} // namespace velkin::test
