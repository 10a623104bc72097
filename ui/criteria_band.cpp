/*
 * Stacks an optional criteria panel above a thin full-width toggle button in a column with no
 * margins or spacing. Clicking the button flips setFolded, which hides or shows the panel, caps
 * the band's height at the button's height when folded, and updates the arrow and tooltip,
 * signalling only on a real change.
 */
#include "ui/criteria_band.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

CriteriaBand::CriteriaBand(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    toggle_ = new QToolButton(this);
    toggle_->setObjectName(QStringLiteral("splitterControler"));
    toggle_->setAutoRaise(true);
    toggle_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toggle_->setFixedHeight(12);
    layout_->addWidget(toggle_);
    connect(toggle_, &QToolButton::clicked, this, [this] { setFolded(!folded_); });
    // Sets the arrow, tooltip and height limit from the start; folded_ is already false, so no
    // signal is emitted here.
    setFolded(false);
}

void CriteriaBand::setPanel(QWidget* panel)
{
    // The old panel is deleted later, after control returns to the event loop, not removed at
    // once.
    if (panel_)
        panel_->deleteLater();
    panel_ = panel;
    if (panel_) {
        // Index 0 keeps the panel above the toggle, and it takes the current fold state at once.
        layout_->insertWidget(0, panel_);
        panel_->setVisible(!folded_);
    }
}

void CriteriaBand::setFolded(bool folded)
{
    // Computed before folded_ is overwritten, so repeated calls with the same value do not emit
    // foldedChanged.
    const bool changed = folded != folded_;
    folded_ = folded;
    if (panel_)
        panel_->setVisible(!folded);
    // Folded, the band is its handle alone, also between splitter panes.
    setMaximumHeight(folded ? toggle_->height() : QWIDGETSIZE_MAX);
    toggle_->setArrowType(folded ? Qt::DownArrow : Qt::UpArrow);
    toggle_->setToolTip(folded ? QStringLiteral("点击展开") : QStringLiteral("点击收拢"));
    if (changed)
        emit foldedChanged(folded);
}

} // namespace velkin
