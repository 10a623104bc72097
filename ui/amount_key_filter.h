#pragma once

#include <QObject>

class QLineEdit;

namespace velkin {

// Key filter of amount boxes: typed keys go through moneyValidCheck on the
// box's text; a refused key is swallowed with a beep. Shortcuts (Ctrl/Alt)
// and editing or navigation keys pass. Pasted text must be a plain amount
// (digits, at most two decimals), enforced by a validator.
class AmountKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit AmountKeyFilter(QObject* parent = nullptr);

    // Installs a filter and the amount validator on edit; both are owned by it.
    static AmountKeyFilter* install(QLineEdit* edit);

signals:
    // A typed key was swallowed (and the beep sounded).
    void keyRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace velkin
