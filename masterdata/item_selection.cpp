#include "masterdata/item_selection.h"

namespace velkin {

void ItemSelTargets::add(const QString& target, ItemSelTarget* window)
{
    targets_.insert(target.toLower(), window);
}

void ItemSelTargets::remove(const QString& target)
{
    targets_.remove(target.toLower());
}

ItemSelTarget* ItemSelTargets::find(const QString& target) const
{
    return targets_.value(target.toLower(), nullptr);
}

} // namespace velkin
