/*
 * A read-only line edit that records key combinations. event() sends Tab and Backtab to
 * keyPressEvent before Qt can use them for focus, and keyPressEvent turns each key plus Shift,
 * Ctrl or Alt into text through shortcutTextOfKey.
 */
#include "app/hot_key_edit.h"

#include "platform/hot_key_text.h"

#include <QKeyEvent>

namespace velkin {

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setPlaceholderText(QStringLiteral("无"));
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool HotKeyEdit::event(QEvent* event)
{
    // Tab is a key the box can take, not a way out of it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Without this, QWidget::event would use Tab to move the focus, and the box could
            // never record it.
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event)
{
    // Only Shift, Ctrl and Alt are kept; Meta and keypad flags are dropped so they never appear in
    // the stored text.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        clear();
        return;
    }
    // Escape alone still closes the dialog.
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->ignore();
        return;
    }
    const QString text = shortcutTextOfKey(event->key(), modifiers);
    // Keys that shortcutTextOfKey cannot name leave the previous text in place but are still
    // accepted, so they do not reach the dialog.
    if (!text.isEmpty())
        setText(text);
    event->accept();
}

} // namespace velkin
