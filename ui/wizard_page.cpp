/*
 * Builds a wizard page as a modal dialog: a bold heading, a body layout that subclasses fill, a
 * rule and the step buttons. runPage shows the page and returns the WizardStep recorded by leave,
 * which every button path goes through; showEvent fixes the page's size each time it appears.
 */
#include "ui/wizard_page.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "ui/edit_helpers.h"
#include "ui/widget_helpers.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

WizardPage::WizardPage(AppContext& ctx, const char* objectName, const QString& caption, Kind kind,
                       const QString& heading, QWidget* parent)
    : ModalDialog(ctx, parent)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);

    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("heading_lbl"));
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    title->setFont(bold);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    prior_btn = dialogButton(this, "prior_btn", QStringLiteral("上一步"));
    next_btn = dialogButton(this, "next_btn", QStringLiteral("下一步"));
    prior_btn->setEnabled(kind != Kind::First);
    next_btn->setEnabled(kind != Kind::Last);
    connect(prior_btn, &QPushButton::clicked, this, [this] { leave(WizardStep::Back); });
    connect(next_btn, &QPushButton::clicked, this, [this] {
        // takeValues runs first, so a subclass that returns false keeps the page open.
        if (takeValues())
            leave(WizardStep::Next);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(prior_btn);
    buttons->addWidget(next_btn);
    buttons->addSpacing(12);
    if (kind == Kind::Last) {
        finish_btn = dialogButton(this, "finish_btn", QStringLiteral("完  成"));
        buttons->addWidget(finish_btn);
    } else {
        cancel_btn = dialogButton(this, "cancel_btn", QStringLiteral("取    消"));
        connect(cancel_btn, &QPushButton::clicked, this, [this] {
            // Only a confirmed question closes the wizard; otherwise the page stays.
            if (this->ctx().prompter().question(kSystemTitle, QStringLiteral("您确定要退出该向导吗？")))
                leave(WizardStep::Close);
        });
        buttons->addWidget(cancel_btn);
    }

    body_ = new QVBoxLayout;
    body_->setSpacing(10);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(12);
    layout->addWidget(title);
    // Stretch 1 gives the body any height the page has beyond its other rows.
    layout->addLayout(body_, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    resize(560, 400);
}

WizardStep WizardPage::runPage()
{
    // Escape or the close box reject without calling leave, so the preset Close is what they
    // report.
    step_ = WizardStep::Close; // Escape
    exec();
    return step_;
}

void WizardPage::leave(WizardStep step)
{
    step_ = step;
    // The dialog result only ends exec; callers read step_ through runPage.
    done(step == WizardStep::Close ? Rejected : Accepted);
}

void WizardPage::refuse(const QString& message, QWidget* field)
{
    ctx().prompter().information(kSystemTitle, message);
    if (field)
        field->setFocus();
}

void WizardPage::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // The limits set by setFixedSize at the end of an earlier show must be lifted, or the resizes
    // below would be clamped to the old size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Grows to at least the size hint so the body's controls fit, and never shrinks.
    resize(std::max(width(), sizeHint().width()), std::max(height(), sizeHint().height()));
    initGuideForm(ctx(), this);
    setFixedSize(size());
}

QDateEdit* wizardDateBox(QWidget* parent, const char* objectName)
{
    QDateEdit* box = dateBox(parent, objectName);
    box->setMinimumWidth(160);
    return box;
}

} // namespace velkin
