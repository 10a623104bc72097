// The settings dialog: every user preference, on four pages.
#pragma once

#include "app/system_settings.h"
#include "ui/modal_dialog.h"

#include <QColor>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;

namespace velkin {

class FileDialogs;
class HotKeyEdit;
class ShellServices;

// "系统设置": every user preference on four pages, start at logon, the hide
// hot key and the backup interval. "确定" saves and applies them,
// "还原默认值" writes the program's initial preferences.
class Tconfigure_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Tconfigure_frm(ShellServices& shell, QWidget* parent = nullptr);
    ~Tconfigure_frm() override;

    // Choosers for tests; the dialog uses QFileDialog and QColorDialog.
    void setFileDialogs(FileDialogs* dialogs) { dialogs_ = dialogs; }
    void setColourChooser(std::function<QColor(const QColor&)> choose) { chooseColour_ = std::move(choose); }

    // Shows what the settings file holds.
    void load();

private:
    struct ColourPanel {
        QLabel* panel = nullptr;
        QString text;
    };

    QWidget* basicPage();
    QWidget* displayPage();
    QWidget* folderPage();
    QWidget* safetyPage();
    QWidget* colourGroup();
    QWidget* folderRow(QLineEdit* edit, const char* buttonName, const QString& title);
    void showColour(ColourPanel& colour, const QString& text);
    void pickColour(ColourPanel& colour);
    SystemSettings shownSettings() const;
    void showSettings(const SystemSettings& settings);
    void confirm();
    void restoreDefaults();

    ShellServices& shell_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs* dialogs_ = nullptr;
    std::function<QColor(const QColor&)> chooseColour_;
    QString registeredHotKey_;

    QListWidget* page_lst;
    QStackedWidget* pages_;
    QCheckBox* autoRun_chk;
    QCheckBox* isPwd_chk;
    QCheckBox* hidelock_chk;
    QComboBox* frm_cmb;
    HotKeyEdit* HotKey1;
    QCheckBox* showpassword_chk;
    QSpinBox* hideMinute_edt;
    QCheckBox* clock_chk;
    QSpinBox* income_inst_cyc_edt;
    QSpinBox* income_qry_cyc_edt;
    QSpinBox* payout_inst_cyc_edt;
    QSpinBox* payout_qry_cyc_edt;
    QComboBox* view_type_cmb;
    ColourPanel todayColour_;
    ColourPanel selColour_;
    ColourPanel gridColour_;
    QLineEdit* exportDate_edt;
    QLineEdit* backUpFile_edt;
    QSpinBox* bak_cyc_edt;
    QSpinBox* trash_days_edt;
};

} // namespace velkin
