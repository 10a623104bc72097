/*
 * Small factories and behaviours shared by record dialogs: buttons, date, option, weight and
 * remark boxes, a length limit for text areas, click handling for any widget, and a bold default
 * menu entry. onClick works through an event filter parented to the widget, so the handler is
 * deleted with it.
 */
#include "ui/edit_helpers.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

namespace velkin {

namespace {

class ClickFilter final : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a left-button release acts, so pressing and then dragging off the widget does
        // nothing, as with a push button.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The cast holds because onClick installs this filter on widgets alone.
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isEnabled() && widget->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                action_();
                // The release is consumed, so the widget itself does not also handle it; disabled
                // widgets and releases outside the widget pass through.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void fillWeightList(QComboBox* box)
{
    box->clear();
    box->addItem(QStringLiteral("1"));
    // Counts tenths down from 9, adding "0.9" to "0.1" between "1" and "0": eleven entries in all.
    for (int tenths = 9; tenths >= 1; --tenths)
        box->addItem(QStringLiteral("0.%1").arg(tenths));
    box->addItem(QStringLiteral("0"));
}

QPlainTextEdit* remarkBox(QWidget* parent, int maxChars)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("remark_mem"));
    box->setTabChangesFocus(true);
    box->setFixedHeight(80);
    limitLength(box, maxChars);
    return box;
}

void limitLength(QPlainTextEdit* edit, int maxChars)
{
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxChars] {
        const QString text = edit->toPlainText();
        if (text.size() <= maxChars)
            return;
        // The caret is capped before the text is replaced, since setPlainText moves it: after a
        // paste leaves it at 210 with a limit of 200, it is put back at 200. The cut text emits
        // textChanged again, but then it fits and the handler returns at once.
        const int position = std::min(edit->textCursor().position(), maxChars);
        edit->setPlainText(text.left(maxChars));
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    });
}

void onClick(QWidget* widget, std::function<void()> action)
{
    widget->installEventFilter(new ClickFilter(widget, std::move(action)));
}

QPushButton* dialogButton(QWidget* parent, const char* objectName, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    // Not auto-default, so pressing Enter in a box does not press it.
    button->setAutoDefault(false);
    return button;
}

QDateEdit* dateBox(QWidget* parent, const char* objectName)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    return box;
}

QRadioButton* optionButton(QWidget* parent, const char* objectName, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

void setDefaultMenuAction(QMenu* menu, QAction* action)
{
    menu->setDefaultAction(action);
    // Starts from the action's own font so only the weight changes.
    QFont bold = action->font();
    bold.setBold(true);
    action->setFont(bold);
}

} // namespace velkin
