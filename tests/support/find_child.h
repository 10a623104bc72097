#pragma once

#include <QAction>
#include <QWidget>

namespace velkin::test {

// The control a test drives, by object name; a missing one ends the test
// run at once rather than crashing later on a null pointer.
template <class T>
T* child(const QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// An action of a window, by object name; as child() for a missing one.
inline QAction* childAction(const QWidget* parent, const char* name)
{
    QAction* found = parent->findChild<QAction*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

} // namespace velkin::test
