/*
 * Drives the system settings, backup and restore dialogs through their named child widgets, the
 * way a user would. Each test gets a new temporary config folder, test context, fake shell and
 * fake file dialogs. The fake file dialogs hand out queued answers, and the context's prompter
 * records messages and replays queued yes/no answers. After each dialog acts, the tests read the
 * results back from the ini settings, the database, the application state, the fake shell's
 * records and the autostart file.
 */
#include "app/backup_unt.h"
#include "app/configure_unt.h"
#include "app/hot_key_edit.h"
#include "app/reset_unt.h"
#include "data/book_backup.h"
#include "data/ini_file.h"
#include "platform/autostart.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_shell.h"
#include "support/test_context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace velkin;

class SettingsDialogsTest : public QObject {
    Q_OBJECT

private:
    // Owns the test context. shell is built on t->ctx(), so cleanup() destroys shell first.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    // Replaced in each init(), so the previous test's folder is removed when its QTemporaryDir is
    // destroyed.
    std::unique_ptr<QTemporaryDir> config;
    test::FakeFileDialogs dialogs;

    // Reads one value through the context's settings object, to check what a dialog saved.
    QString setting(const char* section, const char* key)
    {
        return t->settings().GetIniValue(QLatin1String(section), QLatin1String(key));
    }
    // Finds a descendant by object name and type. In debug builds the assert stops the test when
    // the name or type is wrong, instead of leaving a null pointer.
    template <class T>
    static T* child(QWidget* parent, const char* name)
    {
        auto* widget = parent->findChild<T*>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    void click(QWidget* dialog, const char* button) { child<QAbstractButton>(dialog, button)->click(); }
    // Reads the single MARK row of t_sys_family. The value shows which copy of the database is
    // live after a restore.
    QString marker()
    {
        return t->db().scalar(QStringLiteral("select max(member_name) from t_sys_family where member_cd = 'MARK'")).toString();
    }
    // Deletes before inserting, so at most one MARK row exists and marker() reads exactly it. The
    // name is bound as parameter p1.
    void mark(const QString& name)
    {
        t->db().exec(QStringLiteral("delete from t_sys_family where member_cd = 'MARK'"));
        t->db().exec(QStringLiteral("insert into t_sys_family (member_cd, member_name, enable_flag) values ('MARK', :p1, 1)"),
                     {{"p1", name}});
    }

private slots:
    void init()
    {
        // XDG_CONFIG_HOME is pointed at the new folder before the context is built. Anything
        // resolved from it during the test then lands in a folder that is thrown away.
        config = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", config->path().toUtf8());
        t = std::make_unique<test::TestContext>();
        // The fake shell wraps the context, so it must come after t.
        shell = std::make_unique<test::FakeShell>(t->ctx());
        // Drops answers and recorded titles left over from the previous test.
        dialogs = test::FakeFileDialogs();
    }
    void cleanup()
    {
        // Reverse order of creation, because shell refers to t's context.
        shell.reset();
        t.reset();
    }

    // ---- 系统设置 ----

    void settingsDialogShowsTheFile()
    {
        // A start window that matches no entry leaves the combo with no selection (index -1),
        // while it still lists its 6 entries.
        t->settings().setIniValue(QStringLiteral("frmWhenStart"), QStringLiteral("frmWhenStart"), QStringLiteral("不在列表里"));
        Tconfigure_frm dialog(*shell);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("系统设置"));
        QVERIFY(!child<QCheckBox>(&dialog, "autoRun_chk")->isChecked());       // installed "0"
        QVERIFY(!child<QCheckBox>(&dialog, "isPwd_chk")->isChecked());         // installed "1"
        QVERIFY(child<QCheckBox>(&dialog, "hidelock_chk")->isChecked());
        QCOMPARE(child<QComboBox>(&dialog, "frm_cmb")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(&dialog, "frm_cmb")->count(), 6);
        QCOMPARE(child<HotKeyEdit>(&dialog, "HotKey1")->shortcutText(), QStringLiteral("F8"));
        QVERIFY(child<QCheckBox>(&dialog, "showpassword_chk")->isHidden());
        QCOMPARE(child<QSpinBox>(&dialog, "hideMinute_edt")->value(), 10);
        QCOMPARE(child<QSpinBox>(&dialog, "payout_inst_cyc_edt")->value(), 1);
        QCOMPARE(child<QSpinBox>(&dialog, "income_qry_cyc_edt")->value(), 6);
        QCOMPARE(child<QComboBox>(&dialog, "view_type_cmb")->currentText(), QStringLiteral("表格"));
        QCOMPARE(child<QSpinBox>(&dialog, "bak_cyc_edt")->value(), 1);
        QCOMPARE(child<QLineEdit>(&dialog, "backUpFile_edt")->text(), t->appDir() + QStringLiteral("database/back/"));
    }

    void confirmingSavesAppliesAndStartsAtLogon()
    {
        Tconfigure_frm dialog(*shell);
        // Both choosers are replaced so that no real dialog opens. The colour chooser always
        // returns pure green, which is saved as "clLime". The grid colour, never chosen, stays
        // "clWindow".
        dialog.setFileDialogs(&dialogs);
        dialog.setColourChooser([](const QColor&) { return QColor(0, 255, 0); });
        dialog.show();
        child<QCheckBox>(&dialog, "autoRun_chk")->setChecked(true);
        QVERIFY(!QFile::exists(autostartFile())); // only "确定" acts
        child<QComboBox>(&dialog, "frm_cmb")->setCurrentIndex(1);
        // The key press sets the edit to Ctrl+Alt+H. On save this text goes both to the ini file
        // and to the shell, which records it in hotKeys.
        QTest::keyClick(child<HotKeyEdit>(&dialog, "HotKey1"), Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
        child<QSpinBox>(&dialog, "hideMinute_edt")->setValue(5);
        click(&dialog, "todaycolor_btn");
        // The queued answer is used by the folder chooser that exportDate_btn opens.
        dialogs.answers = {QStringLiteral("/tmp/别处")};
        click(&dialog, "exportDate_btn");
        child<QSpinBox>(&dialog, "bak_cyc_edt")->setValue(4);
        click(&dialog, "ok_btn");

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(setting("autoRun", "autoRun"), QStringLiteral("1"));
        // Index 1 of frm_cmb is stored as its text, not as a number.
        QCOMPARE(setting("frmWhenStart", "frmWhenStart"), QStringLiteral("财务支出入账界面"));
        QCOMPARE(setting("HotKey", "showHotKey"), QStringLiteral("Ctrl+Alt+H"));
        QCOMPARE(setting("hideMinute", "hideMinute"), QStringLiteral("5"));
        QCOMPARE(setting("Color", "todayColor"), QStringLiteral("clLime"));
        QCOMPARE(setting("Color", "gridBGColor"), QStringLiteral("clWindow"));
        QCOMPARE(setting("exportDate", "excelFileDir"), QStringLiteral("/tmp/别处"));
        QCOMPARE(t->ctx().state().excelFileDir, QStringLiteral("/tmp/别处"));
        QCOMPARE(shell->hotKeys, QStringList{QStringLiteral("Ctrl+Alt+H")});
        QVERIFY(QFile::exists(autostartFile()));
        // The backup cycle is stored in the JH_02 row of t_sys_autoer, not in the ini file.
        QCOMPARE(t->db().scalar(QStringLiteral("select cyc_days from t_sys_autoer where autoer_type_cd = 'JH_02'")).toInt(), 4);

        // Unticking removes the entry again.
        Tconfigure_frm again(*shell);
        again.show();
        QVERIFY(child<QCheckBox>(&again, "autoRun_chk")->isChecked());
        child<QCheckBox>(&again, "autoRun_chk")->setChecked(false);
        click(&again, "ok_btn");
        QVERIFY(!QFile::exists(autostartFile()));
        // Saving with the same key does not register it a second time.
        QCOMPARE(shell->hotKeys.size(), 1); // the key did not change
    }

    void cancellingWritesNothing()
    {
        // Snapshots the whole ini file before the dialog opens. Comparing bytes afterwards proves
        // that cancel wrote no key at all, not just the two that were changed.
        const QByteArray before = [&] {
            QFile f(t->appDir() + QStringLiteral("init1.ini"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        Tconfigure_frm dialog(*shell);
        dialog.show();
        child<QCheckBox>(&dialog, "autoRun_chk")->setChecked(true);
        child<QSpinBox>(&dialog, "bak_cyc_edt")->setValue(5);
        click(&dialog, "cancel_btn");
        QFile f(t->appDir() + QStringLiteral("init1.ini"));
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), before);
        QVERIFY(!QFile::exists(autostartFile()));
    }

    void restoringDefaultsAsksWritesAndStaysOpen()
    {
        t->settings().setIniValue(QStringLiteral("hideMinute"), QStringLiteral("hideMinute"), QStringLiteral("20"));
        Tconfigure_frm dialog(*shell);
        dialog.show();
        // Answers No to the first question, so the first click leaves hideMinute at "20". The
        // second click finds no queued answer, and the test expects the reset to go ahead.
        t->prompter.answers = {false};
        click(&dialog, "default_btn");
        QCOMPARE(setting("hideMinute", "hideMinute"), QStringLiteral("20"));

        click(&dialog, "default_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("您确定要将所有的设置都还原到系统初始默认状态吗？"));
        QVERIFY(dialog.isVisible());
        // After the reset the widgets show the defaults too, the start window becomes "财务预警结果界面",
        // and no hot key is registered.
        QCOMPARE(setting("hideMinute", "hideMinute"), QStringLiteral("1"));
        QCOMPARE(child<QSpinBox>(&dialog, "hideMinute_edt")->value(), 1);
        QCOMPARE(child<QComboBox>(&dialog, "frm_cmb")->currentText(), QStringLiteral("财务预警结果界面"));
        QVERIFY(shell->hotKeys.isEmpty());
        // Restoring defaults keeps the dialog open, so it is closed here.
        dialog.reject();
    }

    // ---- 财务数据备份 ----

    void backupsOfOneDayGetTheirOwnNames()
    {
        // The folder is created first, because a backup into a missing folder fails (see the next
        // test).
        const QString folder = t->appDir() + QStringLiteral("copies");
        QDir().mkpath(folder);
        Tbackup_frm dialog(t->ctx());
        dialog.setFileDialogs(&dialogs);
        dialog.show();
        QCOMPARE(child<QLineEdit>(&dialog, "file_edt")->text(), t->appDir() + QStringLiteral("database/back/"));
        dialogs.answers = {folder};
        click(&dialog, "file_btn");
        QCOMPARE(dialogs.offeredTitle, QStringLiteral("数据库备份"));
        // Two backups of the same day must not overwrite each other. The names share the date
        // prefix and the "_4m_V1.2.db" ending but still differ.
        click(&dialog, "backup_btn");
        click(&dialog, "backup_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("数据备份成功"));
        QVERIFY(dialog.isVisible());
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        QVERIFY(files.at(0).startsWith(QStringLiteral("2026-12-13_WJ")));
        QVERIFY(files.at(0).endsWith(QStringLiteral("_4m_V1.2.db")));
        QVERIFY(files.at(0) != files.at(1));
        QVERIFY(isSoundDatabase(QDir(folder).filePath(files.at(0))));
    }

    void aBackupIntoAMissingFolderFails()
    {
        Tbackup_frm dialog(t->ctx());
        dialog.setFileDialogs(&dialogs);
        // The chooser returns a folder that does not exist. backup() returns false, reports an
        // error and does not create the folder.
        dialogs.answers = {t->appDir() + QStringLiteral("nowhere")};
        click(&dialog, "file_btn");
        QVERIFY(!dialog.backup());
        QCOMPARE(t->prompter.messages.last().kind, test::FakePrompter::Kind::Error);
        QCOMPARE(t->prompter.lastText(), QStringLiteral("数据备份失败"));
        QVERIFY(!QDir(t->appDir() + QStringLiteral("nowhere")).exists());
    }

    // ---- 数据还原 ----

    void restoreAsksFirstAndCopiesNothingUntilYes()
    {
        // The backup is taken while the marker reads "备份里的", and the live database is then marked
        // "现在的", so marker() shows which copy is live.
        mark(QStringLiteral("备份里的"));
        const QString source = t->appDir() + QStringLiteral("source.db");
        QVERIFY(backupBook(t->ctx(), source));
        mark(QStringLiteral("现在的"));

        Treset_frm dialog(*shell);
        dialog.setFileDialogs(&dialogs);
        dialog.show();
        // Without a chosen file, reset only asks for one.
        click(&dialog, "reset_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("请选择要还原的数据文件"));

        dialogs.answers = {source};
        click(&dialog, "file_btn");
        QCOMPARE(child<QLineEdit>(&dialog, "file_edt")->text(), source);
        // Answering No leaves the live data untouched and no window closed.
        t->prompter.answers = {false};
        click(&dialog, "reset_btn");
        // Titled like every question, and saying what the restore keeps.
        QCOMPARE(t->prompter.messages.last().title, QStringLiteral("系统提示"));
        QVERIFY(t->prompter.lastText().contains(QStringLiteral("当前数据会先另存一份")));
        QVERIFY(!t->prompter.lastText().contains(QStringLiteral("丢失")));
        QVERIFY(t->prompter.lastText().endsWith(QStringLiteral("您确认要还原吗？")));
        QCOMPARE(marker(), QStringLiteral("现在的"));
        QCOMPARE(shell->windowClosings, 0);

        // With no queued answer left, the restore runs. It asks the shell to close its windows
        // once, puts the backup's marker in place and accepts the dialog.
        click(&dialog, "reset_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("数据还原成功"));
        QCOMPARE(marker(), QStringLiteral("备份里的"));
        QCOMPARE(shell->windowClosings, 1);
        QVERIFY(dialog.restored());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void restoreRefusesAFileThatIsNotABook()
    {
        mark(QStringLiteral("现在的"));
        // The file has a .db name but plain text inside, so it is refused for its content, not its
        // extension.
        const QString notes = t->appDir() + QStringLiteral("notes.db");
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text");
        file.close();

        Treset_frm dialog(*shell);
        dialog.setFileDialogs(&dialogs);
        dialog.show();
        dialogs.answers = {notes};
        click(&dialog, "file_btn");
        click(&dialog, "reset_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("所选文件不是本软件的财务数据文件，请重新选择"));
        QCOMPARE(shell->windowClosings, 0);
        QVERIFY(!dialog.restored());
        QVERIFY(dialog.isVisible());
        QCOMPARE(marker(), QStringLiteral("现在的"));
    }

    void restoreStopsWhenAWindowStaysOpen()
    {
        const QString source = t->appDir() + QStringLiteral("source.db");
        QVERIFY(backupBook(t->ctx(), source));
        mark(QStringLiteral("现在的"));
        // The shell reports that a window would not close. Restore then stops with a message
        // before replacing any data.
        shell->closeWindowsAnswer = false;
        Treset_frm dialog(*shell);
        dialog.setFileDialogs(&dialogs);
        dialogs.answers = {source};
        click(&dialog, "file_btn");
        dialog.restore();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("请先关闭所有打开的窗口，再进行数据还原"));
        QCOMPARE(marker(), QStringLiteral("现在的"));
    }
};

QTEST_MAIN(SettingsDialogsTest)
#include "settings_dialogs_test.moc"
