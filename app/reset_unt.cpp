/*
 * Lets the user pick a backup file and replace the book with it. dialogs_ starts as the dialog's
 * own QtFileDialogs, and setFileDialogs can swap it. restore() stops at the first failed step: a
 * chosen file, the user's confirmation, checkRestoreSource, and the shell closing every window.
 * Only then does restoreBook run, under a progress dialog. restored_ is set only on success, so
 * the registered command calls bookReplaced only after a real replacement.
 */
#include "app/reset_unt.h"

#include "app/dialog_parts.h"
#include "data/app_context.h"
#include "data/book_restore.h"
#include "data/prompter.h"
#include "ui/qt_file_dialogs.h"
#include "ui/shell_services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

// ownDialogs_ is declared before dialogs_, so it already exists when dialogs_ takes its pointer.
Treset_frm::Treset_frm(ShellServices& shell, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell),
      ownDialogs_(std::make_unique<QtFileDialogs>(shell.context().prompter(), this)), dialogs_(ownDialogs_.get())
{
    setObjectName(QStringLiteral("Treset_frm"));
    setWindowTitle(QStringLiteral("数据还原"));

    const FileActionParts parts =
        fileActionBody(this, QStringLiteral("数据还原"),
                       QStringLiteral("用备份文件替换当前的财务数据；当前数据会先另存一份。"), QStringLiteral("还原"), "reset_btn");
    file_edt = parts.field;
    connect(parts.choose, &QToolButton::clicked, this, &Treset_frm::chooseFile);
    connect(parts.action, &QPushButton::clicked, this, &Treset_frm::restore);
}

Treset_frm::~Treset_frm() = default;

void Treset_frm::chooseFile()
{
    const QString chosen = dialogs_->openFileName(QStringLiteral("数据还原"),
                                                  ctx().appDir() + QStringLiteral("database/back"),
                                                  QStringLiteral("财务数据库文件 (*.db)"));
    // An empty result leaves the field holding its previous path.
    if (!chosen.isEmpty())
        file_edt->setText(chosen);
}

void Treset_frm::restore()
{
    Prompter& prompter = ctx().prompter();
    const QString source = file_edt->text();
    if (source.isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("请选择要还原的数据文件"));
        return;
    }
    if (!prompter.question(kSystemTitle, QStringLiteral("还原将用所选的备份文件替换当前的财务数据，"
                                                         "当前数据会先另存一份，需要时可以再还原回来。\n"
                                                         "您确认要还原吗？")))
        return;
    // The file is checked before any window is closed, so a bad backup leaves the user's windows
    // untouched.
    const RestoreResult check = checkRestoreSource(ctx(), source);
    if (check != RestoreResult::Restored) {
        prompter.information(kSystemTitle, restoreFailureText(check));
        return;
    }
    // False when some window stayed open; the book is then left unchanged.
    if (!shell_.closeAllWindows()) {
        prompter.information(kSystemTitle, QStringLiteral("请先关闭所有打开的窗口，再进行数据还原"));
        return;
    }
    RestoreResult result;
    {
        ProgressDialog progress(this, QStringLiteral("正在还原数据，请稍候……"));
        result = restoreBook(ctx(), source, &progress);
    }
    if (result != RestoreResult::Restored) {
        prompter.error(QStringLiteral("提示"), restoreFailureText(result));
        return;
    }
    // Read by the caller through restored() after exec() returns.
    restored_ = true;
    prompter.information(QStringLiteral("提示"), QStringLiteral("数据还原成功"));
    accept();
}

} // namespace velkin
