/*
 * Runs the 系统设置 dialog, whose four pages sit in a stacked widget picked from a list on the left
 * and hold the controls of one SystemSettings value. The constructor builds the pages, then load
 * fills them through showSettings. confirm reads them back through shownSettings, saves, and
 * pushes the changes to the shell, the autostart entry and the backup schedule; it closes the
 * dialog unless saving or setting the schedule fails. restoreDefaults saves the defaults and
 * reloads the controls without closing. Colour choices are kept as text in three ColourPanel
 * members and shown as swatches.
 */
#include "app/configure_unt.h"

#include "app/app_icon.h"
#include "app/hot_key_edit.h"
#include "data/app_context.h"
#include "data/colour_text.h"
#include "data/prompter.h"
#include "data/recycle_bin.h"
#include "platform/autostart.h"
#include "schedules/backup_schedule.h"
#include "ui/qt_file_dialogs.h"
#include "ui/shell_services.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Limited to low..high, so QSpinBox clamps any loaded or typed value outside that range.
QSpinBox* numberBox(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setFixedWidth(64);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// "caption [box] tail" on one line.
QWidget* inLine(QWidget* parent, const QString& caption, QWidget* box, const QString& tail)
{
    // The tail label is added only when tail is non-empty, and the final stretch keeps the row
    // packed to the left.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, row));
    layout->addWidget(box);
    if (!tail.isEmpty())
        layout->addWidget(new QLabel(tail, row));
    layout->addStretch();
    return row;
}

// Each page has a bold heading at 1.15 times the normal point size, its groups stacked below, and
// a stretch that pushes them to the top.
QWidget* page(QWidget* parent, const QString& title, const QList<QWidget*>& groups)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(8, 0, 0, 0);
    auto* heading = new QLabel(title, widget);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    heading->setFont(font);
    layout->addWidget(heading);
    for (QWidget* group : groups)
        layout->addWidget(group);
    layout->addStretch();
    return widget;
}

QGroupBox* group(QWidget* parent, const QString& title, const QList<QWidget*>& rows)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* row : rows)
        layout->addWidget(row);
    return box;
}

// Text that colourFromText cannot read is shown as white, so an empty or unreadable setting still
// draws a swatch.
QColor panelColour(const QString& text)
{
    return colourFromText(text).value_or(QColor(Qt::white));
}

} // namespace

Tconfigure_frm::Tconfigure_frm(ShellServices& shell, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell),
      ownDialogs_(std::make_unique<QtFileDialogs>(shell.context().prompter(), this)), dialogs_(ownDialogs_.get()),
      chooseColour_([this](const QColor& current) {
          QColorDialog dialog(current, this);
          // Every custom colour slot is reset to white before each pick, so colours chosen in an
          // earlier pick do not carry over.
          for (int i = 0; i < QColorDialog::customCount(); ++i)
              QColorDialog::setCustomColor(i, QColor(Qt::white));
          // A cancelled dialog returns an invalid QColor, which pickColour ignores.
          return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
      })
{
    setObjectName(QStringLiteral("Tconfigure_frm"));
    setWindowTitle(QStringLiteral("系统设置"));

    page_lst = new QListWidget(this);
    page_lst->setObjectName(QStringLiteral("page_lst"));
    page_lst->addItems({QStringLiteral("基本信息"), QStringLiteral("数据显示"), QStringLiteral("文件目录"),
                        QStringLiteral("数据安全")});
    page_lst->setFixedWidth(110);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    // Pages are added in the same order as the list items, so a list row is also the stack index
    // that the connection passes on.
    pages_->addWidget(basicPage());
    pages_->addWidget(displayPage());
    pages_->addWidget(folderPage());
    pages_->addWidget(safetyPage());
    connect(page_lst, &QListWidget::currentRowChanged, pages_, &QStackedWidget::setCurrentIndex);
    // Selecting row 0 after connecting shows the first page.
    page_lst->setCurrentRow(0);

    auto* defaults = new QPushButton(QStringLiteral("还原默认值"), this);
    defaults->setObjectName(QStringLiteral("default_btn"));
    // Only 确定 is the default button; with autoDefault off, the other two do not become the default
    // when they take focus.
    defaults->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    cancel->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &Tconfigure_frm::restoreDefaults);
    connect(ok, &QPushButton::clicked, this, &Tconfigure_frm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(page_lst);
    body->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addLayout(body);
    layout->addLayout(buttons);
    resize(640, 460);
    // load runs only after every page exists, because showSettings writes to all of their
    // controls.
    load();
    // The hot key shown after loading is taken as the one already registered, so confirm
    // re-registers only a changed key.
    registeredHotKey_ = HotKey1->shortcutText();
}

Tconfigure_frm::~Tconfigure_frm() = default;

QWidget* Tconfigure_frm::basicPage()
{
    autoRun_chk = checkBox(this, "autoRun_chk", QStringLiteral("开机时自动运行"));
    isPwd_chk = checkBox(this, "isPwd_chk", QStringLiteral("以非密码模式登录（登录时不用输入密码验证）（不推荐）"));
    hidelock_chk = checkBox(this, "hidelock_chk", QStringLiteral("软件最小化后自动加锁（推荐）"));
    frm_cmb = new QComboBox(this);
    frm_cmb->setObjectName(QStringLiteral("frm_cmb"));
    frm_cmb->addItems(startWindowChoices());
    HotKey1 = new HotKeyEdit(this);
    HotKey1->setObjectName(QStringLiteral("HotKey1"));
    HotKey1->setFixedWidth(140);
    showpassword_chk = checkBox(this, "showpassword_chk", QStringLiteral("恢复显示时需要输入密码（推荐）"));
    // Hidden, but still loaded and saved along with the other settings.
    showpassword_chk->setVisible(false);
    hideMinute_edt = numberBox(this, "hideMinute_edt", 0, 30);
    clock_chk = checkBox(this, "clock_chk", QStringLiteral("开启记帐提醒功能，即在当天入账前，定时提醒入账"));

    return page(this, QStringLiteral("基本信息设置"),
                {group(this, QStringLiteral("选项"),
                       {autoRun_chk, isPwd_chk, hidelock_chk,
                        inLine(this, QStringLiteral("系统启动时默认界面："), frm_cmb, QString())}),
                 group(this, QStringLiteral("热键隐藏（方便快捷的隐藏财务软件）"),
                       {inLine(this, QStringLiteral("热键定义"), HotKey1, QString()), showpassword_chk}),
                 group(this, QStringLiteral("自动最小化（保护你的财务隐私）"),
                       {inLine(this, QStringLiteral("如果经过"), hideMinute_edt,
                               QStringLiteral("分钟没有任何操作则自动最小化"))}),
                 group(this, QStringLiteral("记帐提醒功能"), {clock_chk})});
}

QWidget* Tconfigure_frm::displayPage()
{
    income_inst_cyc_edt = numberBox(this, "income_inst_cyc_edt", 1, 6);
    income_qry_cyc_edt = numberBox(this, "income_qry_cyc_edt", 1, 6);
    payout_inst_cyc_edt = numberBox(this, "payout_inst_cyc_edt", 1, 6);
    payout_qry_cyc_edt = numberBox(this, "payout_qry_cyc_edt", 1, 6);
    view_type_cmb = new QComboBox(this);
    view_type_cmb->setObjectName(QStringLiteral("view_type_cmb"));
    view_type_cmb->addItems({QStringLiteral("表格"), QStringLiteral("文本")});
    const QString months = QStringLiteral("个月的数据");
    return page(this, QStringLiteral("数据显示设置"),
                {group(this, QStringLiteral("显示周期"),
                       {inLine(this, QStringLiteral("收入录入界面显示近"), income_inst_cyc_edt, months),
                        inLine(this, QStringLiteral("收入查询界面显示近"), income_qry_cyc_edt, months),
                        inLine(this, QStringLiteral("支出录入界面显示近"), payout_inst_cyc_edt, months),
                        inLine(this, QStringLiteral("支出查询界面显示近"), payout_qry_cyc_edt, months)}),
                 group(this, QStringLiteral("显示方式"),
                       {inLine(this, QStringLiteral("帐务数据默认显示方式："), view_type_cmb, QString())}),
                 colourGroup()});
}

QWidget* Tconfigure_frm::colourGroup()
{
    auto* box = new QGroupBox(QStringLiteral("显示颜色"), this);
    auto* grid = new QGridLayout(box);
    // Each row links a caption, the member that keeps its colour text, and the object names for
    // its swatch and button.
    const struct {
        QString caption;
        ColourPanel* colour;
        const char* panel;
        const char* button;
    } rows[] = {
        {QStringLiteral("当日录入数据颜色显示为："), &todayColour_, "todaycolor_pnl", "todaycolor_btn"},
        {QStringLiteral("选中记录高亮度显示颜色："), &selColour_, "selcolor_pnl", "selcolor_btn"},
        {QStringLiteral("表格的背景色显示为: "), &gridColour_, "bgcolor_pnl", "bgcolor_btn"},
    };
    int row = 0;
    for (const auto& r : rows) {
        ColourPanel& colour = *r.colour;
        colour.panel = new QLabel(box);
        colour.panel->setObjectName(QLatin1String(r.panel));
        colour.panel->setFixedSize(64, 20);
        auto* button = new QPushButton(QStringLiteral("自定义颜色"), box);
        button->setObjectName(QLatin1String(r.button));
        button->setAutoDefault(false);
        // The lambda holds a reference to a member ColourPanel, which lives as long as the dialog
        // and its buttons.
        connect(button, &QPushButton::clicked, this, [this, &colour] { pickColour(colour); });
        grid->addWidget(new QLabel(r.caption, box), row, 0);
        grid->addWidget(colour.panel, row, 1);
        grid->addWidget(button, row, 2);
        ++row;
    }
    // The empty fourth column takes the spare width, so the three used columns keep their natural
    // width.
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* Tconfigure_frm::folderPage()
{
    exportDate_edt = new QLineEdit(this);
    exportDate_edt->setObjectName(QStringLiteral("exportDate_edt"));
    return page(this, QStringLiteral("文件目录设置"),
                {group(this, QStringLiteral("文件目录"),
                       {new QLabel(QStringLiteral("数据导出文件路径："), this),
                        folderRow(exportDate_edt, "exportDate_btn", QStringLiteral("数据导出文件路径"))})});
}

QWidget* Tconfigure_frm::safetyPage()
{
    backUpFile_edt = new QLineEdit(this);
    backUpFile_edt->setObjectName(QStringLiteral("backUpFile_edt"));
    bak_cyc_edt = numberBox(this, "bak_cyc_edt", 1, 6);
    trash_days_edt = numberBox(this, "trash_days_edt", 1, kMaxBinKeepDays);
    return page(this, QStringLiteral("数据安全设置"),
                {group(this, QStringLiteral("文件路径"),
                       {new QLabel(QStringLiteral("数据备份路径："), this),
                        folderRow(backUpFile_edt, "backUpFile_btn", QStringLiteral("数据备份路径"))}),
                 group(this, QStringLiteral("自动备份周期"),
                       {inLine(this, QStringLiteral("每隔"), bak_cyc_edt, QStringLiteral("月备份一次"))}),
                 group(this, QStringLiteral("回收站"),
                       {inLine(this, QStringLiteral("清空过期记录时，删除"), trash_days_edt,
                               QStringLiteral("天以前删除的记录"))})});
}

QWidget* Tconfigure_frm::folderRow(QLineEdit* edit, const char* buttonName, const QString& title)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QToolButton(row);
    button->setObjectName(QLatin1String(buttonName));
    button->setText(QStringLiteral("…"));
    connect(button, &QToolButton::clicked, this, [this, edit, title] {
        // The directory dialog opens at the folder already typed, and an empty result leaves the
        // field unchanged.
        const QString chosen = dialogs_->existingDirectory(title, edit->text());
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

void Tconfigure_frm::showColour(ColourPanel& colour, const QString& text)
{
    // The text is stored exactly as given and saved back unchanged, even when it cannot be parsed
    // and the swatch shows white.
    colour.text = text;
    // A style sheet, as the looks style labels and would paint over a palette.
    colour.panel->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;")
                                    .arg(panelColour(text).name()));
}

void Tconfigure_frm::pickColour(ColourPanel& colour)
{
    // The colour dialog opens at the swatch's current colour, and a valid choice is stored as text
    // through colourToText.
    const QColor chosen = chooseColour_(panelColour(colour.text));
    if (chosen.isValid())
        showColour(colour, colourToText(chosen));
}

void Tconfigure_frm::load()
{
    // load is also called after restoring the defaults, to show what was just saved.
    showSettings(loadSystemSettings(ctx()));
}

void Tconfigure_frm::showSettings(const SystemSettings& s)
{
    autoRun_chk->setChecked(s.startAtLogon);
    isPwd_chk->setChecked(s.passwordFreeLogin);
    hidelock_chk->setChecked(s.hideLock);
    // findText returns -1 for a start window not in the list, which leaves the combo empty;
    // shownSettings turns that back into an empty string.
    frm_cmb->setCurrentIndex(frm_cmb->findText(s.startWindow));
    HotKey1->setShortcutText(s.hotKey);
    showpassword_chk->setChecked(s.showPassword);
    hideMinute_edt->setValue(s.hideMinute);
    clock_chk->setChecked(s.bookkeepingReminder);
    income_inst_cyc_edt->setValue(s.incomeMonths);
    income_qry_cyc_edt->setValue(s.incomeQueryMonths);
    payout_inst_cyc_edt->setValue(s.payoutMonths);
    payout_qry_cyc_edt->setValue(s.payoutQueryMonths);
    // Index 0 is 表格 and index 1 is 文本, so textView true selects the text view.
    view_type_cmb->setCurrentIndex(s.textView ? 1 : 0);
    showColour(todayColour_, s.todayColour);
    showColour(selColour_, s.selectionColour);
    showColour(gridColour_, s.gridColour);
    exportDate_edt->setText(s.exportFolder);
    backUpFile_edt->setText(s.backupFolder);
    bak_cyc_edt->setValue(s.backupMonths);
    trash_days_edt->setValue(s.binKeepDays);
}

SystemSettings Tconfigure_frm::shownSettings() const
{
    // Mirrors showSettings field for field, so confirming without edits saves the shown values
    // back, with the folders trimmed.
    SystemSettings s;
    s.startAtLogon = autoRun_chk->isChecked();
    s.passwordFreeLogin = isPwd_chk->isChecked();
    s.hideLock = hidelock_chk->isChecked();
    // currentIndex is -1 only when nothing is selected, for example after loading an unknown start
    // window.
    s.startWindow = frm_cmb->currentIndex() < 0 ? QString() : frm_cmb->currentText();
    s.hotKey = HotKey1->shortcutText();
    s.showPassword = showpassword_chk->isChecked();
    s.hideMinute = hideMinute_edt->value();
    s.bookkeepingReminder = clock_chk->isChecked();
    s.incomeMonths = income_inst_cyc_edt->value();
    s.incomeQueryMonths = income_qry_cyc_edt->value();
    s.payoutMonths = payout_inst_cyc_edt->value();
    s.payoutQueryMonths = payout_qry_cyc_edt->value();
    s.textView = view_type_cmb->currentIndex() == 1;
    s.todayColour = todayColour_.text;
    s.selectionColour = selColour_.text;
    s.gridColour = gridColour_.text;
    // Folders are trimmed, so stray spaces around a typed path are not saved.
    s.exportFolder = exportDate_edt->text().trimmed();
    s.backupFolder = backUpFile_edt->text().trimmed();
    s.backupMonths = bak_cyc_edt->value();
    s.binKeepDays = trash_days_edt->value();
    return s;
}

void Tconfigure_frm::confirm()
{
    const SystemSettings s = shownSettings();
    // Saving comes first: if it fails, the dialog stays open and nothing is applied to the running
    // program.
    if (!saveSystemSettings(ctx(), s)) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("系统设置保存失败，请检查设置文件是否可以写入。"));
        return;
    }
    // Only after a successful save do the running state and the shell pick up the new export
    // folder, auto-hide interval and grid colour.
    ctx().state().excelFileDir = s.exportFolder;
    shell_.reloadAutoHideInterval();
    shell_.reloadGridColour();
    // registeredHotKey_ then tracks the new key, so a later confirm from this same dialog compares
    // against it.
    if (s.hotKey != registeredHotKey_) {
        shell_.registerHideHotKey(s.hotKey);
        registeredHotKey_ = s.hotKey;
    }
    const QString program = QCoreApplication::applicationFilePath();
    // The launcher icon is resolved only when autostart is on; turning autostart off passes an
    // empty icon.
    const QString icon = s.startAtLogon ? launcherIcon(program, ctx().appDir()) : QString();
    // A failed autostart write is reported, but it does not stop the rest of confirm.
    if (!setStartAtLogon(s.startAtLogon, program, icon))
        ctx().prompter().information(kSystemTitle,
                                     QStringLiteral("开机自动运行设置失败：无法写入%1").arg(autostartFile()));
    // If the backup schedule cannot be set, the dialog stays open even though the settings are
    // already saved.
    if (!setBackupSchedule(ctx(), s.backupMonths))
        return;
    accept();
}

void Tconfigure_frm::restoreDefaults()
{
    if (!ctx().prompter().question(kSystemTitle,
                                   QStringLiteral("您确定要将所有的设置都还原到系统初始默认状态吗？")))
        return;
    // The defaults are saved at once, without waiting for 确定.
    const SystemSettings defaults = defaultSystemSettings(ctx());
    if (!saveSystemSettings(ctx(), defaults)) {
        ctx().prompter().error(kSystemTitle, QStringLiteral("系统设置保存失败，请检查设置文件是否可以写入。"));
        return;
    }
    shell_.reloadGridColour();
    // The schedule result is not checked here, and the hot key and the autostart entry are left as
    // they were.
    setBackupSchedule(ctx(), defaults.backupMonths);
    // Reloading shows the saved defaults; the dialog stays open, so a later 确定 saves whatever the
    // controls then show.
    load();
}

} // namespace velkin
