// The bill import window: read a WeChat, Alipay or bank bill and book it.
#pragma once

#include "import/statement_rows.h"
#include "ui/modal_dialog.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace velkin {

class FileDialogs;
class ImportPreviewModel;
class ShellServices;

// "导入账单": reads a WeChat Pay or Alipay bill, or a bank's CSV with the
// columns the user names, shows every transaction with the item it will be
// booked to, and books the ticked ones at once.
class Timport_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Timport_frm(ShellServices& shell, QWidget* parent = nullptr);
    ~Timport_frm() override;

    void setFileDialogs(FileDialogs* dialogs) { dialogs_ = dialogs; }
    // Reads the file into the preview.
    void openFile(const QString& path);
    // Offers the columns of a file that is no payment app's bill, to be
    // read as a bank's CSV.
    void readAsBank();
    // Reads a bank's CSV with the columns chosen in the bank box.
    void readBank();
    // Chooses a row's item from the item tree.
    void pickItem(int row);
    // Books the ticked rows.
    void import();

    ImportPreviewModel* preview() const { return model_; }

private:
    void chooseFile();
    void clearPreview();
    void showStatement(StatementContent&& statement, const QString& source);
    void showBankColumns(const QStringList& heading);
    void selectFormat(const QString& name);
    void formatChosen(int index);
    void rowActivated(const QModelIndex& index);
    void showRowMenu(const QPoint& at);
    void editRules();
    void learnFromRow(int row);
    void updateStatus();

    ShellServices& shell_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs* dialogs_ = nullptr;
    QByteArray fileBytes_;
    QString source_;
    ImportPreviewModel* model_;

    QLineEdit* file_edt;
    QLabel* kind_lbl;
    QPushButton* bank_btn;
    QGroupBox* bank_grp;
    QComboBox* format_cmb;
    QComboBox* date_cmb;
    QComboBox* amount_cmb;
    QComboBox* debit_cmb;
    QComboBox* credit_cmb;
    QComboBox* counterpart_cmb;
    QComboBox* remark_cmb;
    QComboBox* trans_cmb;
    QTableView* preview_grd;
    QCheckBox* learn_chk;
    QLabel* problems_lbl;
    QLabel* status_lbl;
};

} // namespace velkin
