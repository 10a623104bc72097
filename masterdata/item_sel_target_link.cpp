/*
 * Registers item-selection targets through forwarding links. linkItemSelTarget keeps one
 * TargetLink per lowercased name as a child of the main window, registers it only when creating
 * it, and repoints it at each new window.
 */
#include "masterdata/item_sel_target_link.h"

#include "ui/shell_services.h"
#include "masterdata/item_selection.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace velkin {

namespace {

class TargetLink final : public QObject, public ItemSelTarget {
public:
    explicit TargetLink(QObject* parent) : QObject(parent) {}

    void point(QObject* object, ItemSelTarget* window)
    {
        object_ = object;
        window_ = window;
    }

    void setSelectedItem(const QString& code, const QString& fullName) override
    {
        // The QPointer becomes null when the object is destroyed, so calls after that stop here
        // and never reach window_.
        if (object_)
            window_->setSelectedItem(code, fullName);
    }

    void closeForItemEditing() override
    {
        if (object_)
            window_->closeForItemEditing();
    }

private:
    QPointer<QObject> object_;
    ItemSelTarget* window_ = nullptr;
};

} // namespace

void linkItemSelTarget(ShellServices& shell, const QString& name, QObject* object, ItemSelTarget* window)
{
    QWidget* owner = shell.mainWindow();
    const QString linkName = QStringLiteral("item_sel_target:") + name.toLower();
    // Names differing only in case share one link.
    auto* link = dynamic_cast<TargetLink*>(owner->findChild<QObject*>(linkName, Qt::FindDirectChildrenOnly));
    if (!link) {
        link = new TargetLink(owner);
        link->setObjectName(linkName);
        shell.itemSelTargets().add(name, link);
    }
    link->point(object, window);
}

} // namespace velkin
