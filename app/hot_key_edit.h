#pragma once

#include <QLineEdit>

namespace velkin {

// A box that takes a key combination as it is pressed and shows it as the
// settings store it ("Ctrl+Alt+H", "F8"). Backspace empties it; Escape
// alone is left to the dialog.
class HotKeyEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    QString shortcutText() const { return text(); }
    void setShortcutText(const QString& text) { setText(text); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace velkin
