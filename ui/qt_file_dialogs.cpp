/*
 * Qt implementations of the file-choice and progress interfaces, plus a scoped busy cursor. Each
 * start of ProgressDialog pairs a setOverrideCursor with the restoreOverrideCursor in finish. The
 * destructor also calls finish, so every cursor override it sets is undone.
 */
#include "ui/qt_file_dialogs.h"

#include "ui/open_link.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>
#include <QUrl>

namespace velkin {

QString QtFileDialogs::saveFileName(const QString& folder, const QString& defaultName, const QString& filter,
                                    const QString& defaultSuffix)
{
    // A dialog object rather than the static helper, so that a default suffix and a preselected
    // file name can be set.
    QFileDialog dialog(parent_, QStringLiteral("另存为"), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(QDir(folder).filePath(defaultName));
    // Cancel and an empty selection both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtFileDialogs::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent_, title, folder, filter);
}

QString QtFileDialogs::existingDirectory(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent_, title, folder);
}

void QtFileDialogs::openFile(const QString& path)
{
    openLink(prompter_, QUrl::fromLocalFile(path));
}

ProgressDialog::ProgressDialog(QWidget* parent, QString label) : parent_(parent), label_(std::move(label)) {}

ProgressDialog::~ProgressDialog()
{
    finish();
}

void ProgressDialog::start(int maximum)
{
    // Finishing any earlier run first keeps at most one dialog and one cursor override at a time.
    finish();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dialog_ = new QProgressDialog(label_, QString(), 0, maximum, parent_);
    dialog_->setObjectName(QStringLiteral("export_progress"));
    dialog_->setWindowTitle(QStringLiteral("系统提示"));
    dialog_->setWindowModality(Qt::WindowModal);
    // Work that ends within 300 ms never shows the dialog.
    dialog_->setMinimumDuration(300);
    dialog_->setValue(0);
}

void ProgressDialog::setValue(int value)
{
    if (dialog_)
        dialog_->setValue(value); // a modal dialog keeps the window painted
}

void ProgressDialog::finish()
{
    if (!dialog_)
        return;
    delete dialog_;
    dialog_ = nullptr;
    QApplication::restoreOverrideCursor();
}

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace velkin
