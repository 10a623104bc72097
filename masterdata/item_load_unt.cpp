/*
 * A dialog that shows the item import file and imports it on request. Each time it is shown,
 * loadFile installs the shipped file if needed, reads and decodes it into text_, and enables the
 * import button only when the file could be read. importFile parses text_, runs importItems behind
 * a window-modal progress dialog and reports the outcome. It emits imported only after a completed
 * import.
 */
#include "masterdata/item_load_unt.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "ui/edit_helpers.h"
#include "masterdata/item_import.h"
#include "masterdata/item_import_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

Titem_load_frm::Titem_load_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Titem_load_frm"));
    setWindowTitle(QStringLiteral("帐务科目数据导入"));

    auto* hint = new QLabel(QStringLiteral("每行一个科目：科目类型|科目名称|父科目名称|备注（第一行为标题）"), this);
    hint->setObjectName(QStringLiteral("hint_lbl"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Read-only and unwrapped, so each line of the file stays one visible row.
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setMinimumSize(520, 360);

    load_btn = dialogButton(this, "load_btn", QStringLiteral("导入"));
    exit_btn = dialogButton(this, "exit_btn", QStringLiteral("退出"));
    connect(load_btn, &QPushButton::clicked, this, &Titem_load_frm::importFile);
    connect(exit_btn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(load_btn);
    buttons->addWidget(exit_btn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(hint);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
}

void Titem_load_frm::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // Reloading on every show picks up edits made to the file between openings.
    loadFile();
}

void Titem_load_frm::loadFile()
{
    // A new install has no import file yet: it gets the shipped item list.
    installItemImportFile(ctx().appDir());
    QFile file(itemImportFilePath(ctx().appDir()));
    loaded_ = file.open(QIODevice::ReadOnly);
    // importFile parses text_, so it imports exactly the text shown, not a fresh read of the file.
    text_ = loaded_ ? decodeImportFile(file.readAll()) : QString();
    Memo1->setPlainText(text_);
    load_btn->setEnabled(loaded_);
    if (!loaded_)
        ctx().prompter().warning(kSystemTitle, QStringLiteral("找不到指定的科目文件，请联系软件作者"));
}

int Titem_load_frm::importFile()
{
    // A second call while importing_ is set returns -1 at once.
    if (!loaded_ || importing_)
        return -1;
    // The events the progress lets through must not start a second import.
    importing_ = true;
    load_btn->setEnabled(false);
    const QList<ImportLine> lines = parseImportText(text_);
    QProgressDialog progress(QStringLiteral("正在导入科目……"), QStringLiteral("取消"), 0, int(lines.size()), this);
    progress.setObjectName(QStringLiteral("import_progress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    // The window appears only if the import is still running after half a second.
    progress.setMinimumDuration(500);
    // With auto-reset off, reaching the maximum does not reset the dialog; it is closed explicitly
    // after the import.
    progress.setAutoReset(false);
    const ImportResult result = importItems(ctx(), lines, [&](qsizetype done, qsizetype) {
        progress.setValue(int(done));
        // Processing events lets the dialog repaint and receive the cancel click, which then turns
        // into false and stops importItems.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.close();
    load_btn->setEnabled(true);
    importing_ = false;
    // A failed import needs no message here, since importItems has already warned or reported it.
    if (result.status == ImportResult::Status::Cancelled)
        ctx().prompter().information(kSystemTitle, QStringLiteral("导入已取消，没有导入任何科目。"));
    if (result.status != ImportResult::Status::Done)
        return -1;
    ctx().prompter().information(kSystemTitle, QStringLiteral("导入成功，共导入%1条记录").arg(result.count));
    emit imported(result.count);
    return result.count;
}

} // namespace velkin
