/*
 * Builds a modal help dialog that shows the local HTML manual in a QTextBrowser, with a single
 * close button tied to reject.
 */
#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velkin {

HelpWindow::HelpWindow(AppContext& ctx, const QString& manualPath, QWidget* parent)
    : ModalDialog(ctx, parent), manual_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("帮助主题"));
    // Adds a maximise button to the title bar so long pages can fill the screen.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    manual_->setObjectName(QStringLiteral("manual_tb"));
    // Links to the web would need the browser the desktop lacks.
    manual_->setOpenExternalLinks(false);
    // The manual is loaded from a local file, so relative links inside it resolve against that
    // file's folder.
    manual_->setSource(QUrl::fromLocalFile(manualPath));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close_btn"));
    // The close button has RejectRole: clicking it emits rejected, which closes the dialog, and
    // Escape does the same through QDialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(manual_, 1);
    layout->addWidget(buttons);
    resize(760, 560);
}

} // namespace velkin
