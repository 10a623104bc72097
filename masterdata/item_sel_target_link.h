#pragma once

#include <QString>

class QObject;

namespace velkin {

class ItemSelTarget;
class ShellServices;

// Makes `window` the item selection target `name`. The registry holds a
// link owned by the main window rather than the window itself: the link
// forwards to the window while it exists and does nothing afterwards, so
// a window never has to unregister itself (its destructor may run after
// the main window's registry is gone). `window` is `object` seen as a target.
void linkItemSelTarget(ShellServices& shell, const QString& name, QObject* object, ItemSelTarget* window);

} // namespace velkin
