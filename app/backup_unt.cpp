/*
 * Runs the backup dialog. The folder field starts from the saved backUpFile setting, and the tool
 * button replaces it with a chosen directory. backup then copies the book there, under a name
 * built from today's date, a new WJ sequence number and the book's file name, and reports success
 * or failure through the prompter.
 */
#include "app/backup_unt.h"

#include "app/dialog_parts.h"
#include "data/app_context.h"
#include "data/book_backup.h"
#include "data/clock.h"
#include "data/ini_file.h"
#include "data/prompter.h"
#include "data/sequence.h"
#include "ui/qt_file_dialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

Tbackup_frm::Tbackup_frm(AppContext& ctx, QWidget* parent)
    : ModalDialog(ctx, parent), ownDialogs_(std::make_unique<QtFileDialogs>(ctx.prompter(), this)),
      dialogs_(ownDialogs_.get())
{
    setObjectName(QStringLiteral("Tbackup_frm"));
    setWindowTitle(QStringLiteral("财务数据备份"));

    const FileActionParts parts =
        fileActionBody(this, QStringLiteral("财务数据备份"),
                       QStringLiteral("把全部财务数据复制到备份文件夹，以防数据丢失。"), QStringLiteral("备份"), "backup_btn");
    file_edt = parts.field;
    const QString folder = ctx.settings().GetIniValue(QStringLiteral("fileName"), QStringLiteral("backUpFile"));
    // An empty setting, or one equal to kMissingValue, falls back to database/back/ under the app
    // folder.
    file_edt->setText(folder.isEmpty() || folder == kMissingValue ? ctx.appDir() + QStringLiteral("database/back/")
                                                                  : folder);
    connect(parts.choose, &QToolButton::clicked, this, &Tbackup_frm::chooseFolder);
    connect(parts.action, &QPushButton::clicked, this, &Tbackup_frm::backup);
}

Tbackup_frm::~Tbackup_frm() = default;

void Tbackup_frm::chooseFolder()
{
    const QString chosen =
        dialogs_->existingDirectory(QStringLiteral("数据库备份"), ctx().appDir() + QStringLiteral("database/back"));
    if (!chosen.isEmpty())
        file_edt->setText(chosen);
}

bool Tbackup_frm::backup()
{
    const QDir folder(file_edt->text());
    // The chosen folder must be there: a typing slip should not scatter
    // copies of the book into new folders.
    bool copied = folder.exists();
    if (copied) {
        const QString number = CreateSequSEQ(ctx(), QStringLiteral("WJ"));
        // The name takes the form yyyy-MM-dd, an underscore, the sequence number, an underscore,
        // then the book's file name.
        const QString name = ctx().clock().today().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_')
                             + number + QLatin1Char('_') + ctx().state().dbFileName;
        // The progress dialog stays on the stack until backupBook returns, and it is handed to
        // backupBook to show the copy's progress.
        ProgressDialog progress(this, QStringLiteral("正在备份数据，请稍候……"));
        // An empty sequence number short-circuits the &&, so no copy is attempted and the failure
        // message is shown.
        copied = !number.isEmpty() && backupBook(ctx(), folder.filePath(name), nullptr, &progress);
    }
    if (copied)
        ctx().prompter().information(QStringLiteral("提示"), QStringLiteral("数据备份成功"));
    else
        ctx().prompter().error(QStringLiteral("提示"), QStringLiteral("数据备份失败"));
    return copied;
}

} // namespace velkin
