/*
 * Wraps a CalendarView, with festivals and other months' days hidden, in a modal tool dialog for
 * picking a date. pickDate runs the dialog and returns the view's date when it is accepted by OK
 * or by the view's activated signal. It returns nothing when the dialog is cancelled.
 */
#include "tools/calendar_unt.h"

#include "data/app_context.h"
#include "tools/calendar_view.h"
#include "ui/edit_helpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

Tcalendar_frm::Tcalendar_frm(AppContext& ctx, QWidget* parent)
    : ModalDialog(ctx, parent), calendar_(new CalendarView(ctx.clock(), this))
{
    setObjectName(QStringLiteral("calendar_frm"));
    setWindowTitle(QStringLiteral("万年历"));
    setWindowFlag(Qt::Tool);
    calendar_->setShowFestivals(false);
    calendar_->setShowOtherMonths(false);
    calendar_->setFontSizes(15, 15, 10);

    auto* ok = dialogButton(this, "ok_btn", QStringLiteral("确定"));
    auto* cancel = dialogButton(this, "cancel_btn", QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(calendar_, &CalendarView::activated, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_, 1);
    layout->addLayout(buttons);
    resize(560, 460);
}

QDate Tcalendar_frm::selectedDate() const
{
    return calendar_->date();
}

std::optional<QDate> Tcalendar_frm::pickDate()
{
    // Cancel or closing the window rejects, giving std::nullopt.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return calendar_->date();
}

void Tcalendar_frm::showEvent(QShowEvent* event)
{
    // The base handler runs first; then the dialog is centred and the calendar takes keyboard
    // focus.
    ModalDialog::showEvent(event);
    centreOnScreen(this);
    calendar_->setFocus();
}

} // namespace velkin
