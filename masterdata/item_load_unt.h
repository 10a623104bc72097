// The finance item import dialog: new items from a text file.
#pragma once

#include "ui/modal_dialog.h"

class QPlainTextEdit;
class QPushButton;

namespace velkin {

// "帐务科目数据导入": shows the import file of appDir and imports its
// lines as new items.
class Titem_load_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Titem_load_frm(AppContext& ctx, QWidget* parent = nullptr);

    // "导入": the number of items imported, -1 when nothing was. Shows a
    // progress window; cancelling it imports nothing.
    int importFile();

signals:
    void imported(int count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadFile();

    QString text_;
    bool loaded_ = false;
    bool importing_ = false;
    QPlainTextEdit* Memo1;
    QPushButton* load_btn;
    QPushButton* exit_btn;
};

} // namespace velkin
