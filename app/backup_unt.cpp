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

    file_edt = new QLineEdit(this);
    file_edt->setObjectName(QStringLiteral("file_edt"));
    file_edt->setReadOnly(true);
    file_edt->setMinimumWidth(360);
    const QString folder = ctx.settings().GetIniValue(QStringLiteral("fileName"), QStringLiteral("backUpFile"));
    file_edt->setText(folder.isEmpty() || folder == kMissingValue ? ctx.appDir() + QStringLiteral("database/back/")
                                                                  : folder);
    auto* choose = new QToolButton(this);
    choose->setObjectName(QStringLiteral("file_btn"));
    choose->setText(QStringLiteral("…"));
    connect(choose, &QToolButton::clicked, this, &Tbackup_frm::chooseFolder);

    auto* run = new QPushButton(QStringLiteral("备份"), this);
    run->setObjectName(QStringLiteral("backup_btn"));
    run->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    cancel->setAutoDefault(false);
    connect(run, &QPushButton::clicked, this, &Tbackup_frm::backup);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("备份到："), this));
    fileRow->addWidget(file_edt, 1);
    fileRow->addWidget(choose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(dialogBanner(this, QStringLiteral("财务数据备份"),
                                   QStringLiteral("把全部财务数据复制到备份文件夹，以防数据丢失。")));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 8, 16, 0);
    inner->setSpacing(14);
    inner->addLayout(fileRow);
    inner->addLayout(buttons);
    layout->addLayout(inner);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
        const QString name = ctx().clock().today().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_')
                             + number + QLatin1Char('_') + ctx().state().dbFileName;
        ProgressDialog progress(this, QStringLiteral("正在备份数据，请稍候……"));
        copied = !number.isEmpty() && backupBook(ctx(), folder.filePath(name), nullptr, &progress);
    }
    if (copied)
        ctx().prompter().information(QStringLiteral("提示"), QStringLiteral("数据备份成功"));
    else
        ctx().prompter().error(QStringLiteral("提示"), QStringLiteral("数据备份失败"));
    return copied;
}

} // namespace velkin
