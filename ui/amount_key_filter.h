#pragma once

#include <QObject>

class QLineEdit;

namespace velkin {

class AmountValidator;

// Input rule of amount boxes: whatever way text arrives (typed keys, an
// input method's commit, a paste, a drop, a call to insert()), the box's
// resulting text must be one amountBoxText takes (with a leading "-" where
// the box allows signed amounts), or the change is refused whole. Full-width digits and points become their plain forms. A refused
// key, commit or paste shortcut is swallowed with a beep; a drag of text
// other than digits and points is not accepted. Shortcuts (Ctrl/Alt) and editing or
// navigation keys pass.
class AmountKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit AmountKeyFilter(QObject* parent = nullptr);

    // Installs a filter and the amount validator on edit; both are owned by it.
    static AmountKeyFilter* install(QLineEdit* edit);

    // Whether the box takes amounts below 0 (a leading "-"); off at first.
    void setSignAllowed(bool on);
    bool signAllowed() const { return signAllowed_; }
    // The same for the filter installed on `edit` (false without one).
    static bool signAllowedIn(const QLineEdit& edit);

    // Whether typing `text` at the caret (over the selection) leaves the box
    // holding an amount.
    static bool allowsTyping(const QLineEdit& edit, const QString& text);

signals:
    // A typed key was swallowed (and the beep sounded).
    void keyRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refuse();

    bool signAllowed_ = false;
    AmountValidator* validator_ = nullptr;
};

} // namespace velkin
