/*
 * Small helpers shared by the dialogs: refilling combo boxes and reading or choosing their entries
 * by key, placing wizard pages from the [guide] settings, and working on tree lists.
 */
#include "ui/widget_helpers.h"

#include "data/app_context.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>

namespace velkin {

void fillComboBox(QComboBox* combo, const QStringList& items)
{
    combo->clear();
    combo->addItems(items);
    // An empty list leaves nothing chosen and an empty hint.
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
    combo->setToolTip(combo->currentText());
}

void fillKeyedComboBox(QComboBox* combo, const QList<PickItem>& items)
{
    combo->clear();
    for (const PickItem& item : items)
        combo->addItem(item.name, item.code);
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
    combo->setToolTip(combo->currentText());
}

QString currentKey(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

bool selectKey(QComboBox* combo, const QString& code)
{
    // An empty code is never looked up: it clears the choice and returns false.
    const int index = code.isEmpty() ? -1 : combo->findData(code);
    combo->setCurrentIndex(index);
    return index >= 0;
}

void applyFixedList(QComboBox* combo, const FixedList& list)
{
    combo->clear();
    combo->addItems(list.items);
    combo->setCurrentIndex(list.selected);
}

void initGuideForm(AppContext& ctx, QWidget* form)
{
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Centred at its current size: the resize below keeps the top-left, so a page made larger
    // grows right and down from there.
    QRect frame(QPoint(0, 0), form->size());
    frame.moveCenter(available.center());
    form->move(frame.topLeft());

    // A missing key reads 99999: a page that large would leave the screen.
    const auto dimension = [&](const char* key, int limit) {
        bool ok = false;
        const int value = ctx.settings().GetIniValue(QStringLiteral("guide"), QString::fromLatin1(key)).toInt(&ok);
        // A missing, non-numeric or non-positive value gives -1 and the current size stays; a
        // width of 2500 on a 1920-pixel-wide area becomes 1920.
        return ok && value > 0 ? std::min(value, limit) : -1;
    };
    const int height = dimension("height", available.height());
    const int width = dimension("width", available.width());
    form->resize(width > 0 ? width : form->width(), height > 0 ? height : form->height());
}

void checkAllListItem(QTreeWidget* list, bool checked)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QTreeWidgetItem* getNodeByMouse(QTreeWidget* tree)
{
    // itemAt takes viewport coordinates, hence the mapping from the global cursor position.
    return tree->itemAt(tree->viewport()->mapFromGlobal(QCursor::pos()));
}

} // namespace velkin
