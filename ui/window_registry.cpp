/*
 * Keeps one entry per command id; registering an id again replaces its entry, whatever kind either
 * was.
 */
#include "ui/window_registry.h"

namespace velkin {

void WindowRegistry::registerChild(const QString& actionId, ChildWindowSpec spec)
{
    if (spec.windowKey.isEmpty())
        spec.windowKey = actionId;
    entries_.insert(actionId, Entry{Kind::Child, std::move(spec), {}});
}

void WindowRegistry::registerDialog(const QString& actionId, CommandHandler open)
{
    entries_.insert(actionId, Entry{Kind::Dialog, {}, std::move(open)});
}

void WindowRegistry::registerAction(const QString& actionId, CommandHandler run)
{
    entries_.insert(actionId, Entry{Kind::Action, {}, std::move(run)});
}

const WindowRegistry::Entry* WindowRegistry::find(const QString& actionId) const
{
    const auto it = entries_.constFind(actionId);
    // The pointer points into the hash and stays valid only until the next registration.
    return it == entries_.cend() ? nullptr : &it.value();
}

} // namespace velkin
