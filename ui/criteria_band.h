#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace velkin {

// A band holding a window's search criteria above its list, folded away
// and back by the button `splitterControler` below it.
class CriteriaBand : public QWidget {
    Q_OBJECT
public:
    explicit CriteriaBand(QWidget* parent = nullptr);

    // Takes ownership of the panel.
    void setPanel(QWidget* panel);
    QWidget* panel() const { return panel_; }

    bool isFolded() const { return folded_; }
    void setFolded(bool folded);

signals:
    void foldedChanged(bool folded);

private:
    QVBoxLayout* layout_;
    QWidget* panel_ = nullptr;
    QToolButton* toggle_;
    bool folded_ = false;
};

} // namespace velkin
