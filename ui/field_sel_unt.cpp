/*
 * A modal dialog for moving column names between an available list and a chosen list and
 * reordering the chosen ones. Every button and double click calls into the ColumnChooser loaded
 * for the table and module; showLists then rebuilds both lists from it and selects the row the
 * chooser returned. Confirming saves the chooser, accepts the dialog and applies the columns to
 * the grid; cancelling only rejects, so the chooser's changes are never saved.
 */
#include "ui/field_sel_unt.h"

#include "data/column_settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

// chooser_ is built from ctx_, tableName_ and moduleCd_ after the moves, which works because those
// members are declared before chooser_ and so are already set; declaring chooser_ earlier in the
// header would hand it empty strings.
Tfield_sel_frm::Tfield_sel_frm(AppContext& ctx, QString tableName, QueryModel& grid, QString moduleCd,
                               QWidget* parent)
    : QDialog(parent), ctx_(ctx), tableName_(std::move(tableName)), grid_(grid), moduleCd_(std::move(moduleCd)),
      chooser_(ColumnChooser::load(ctx_, tableName_, moduleCd_)), fieldList_(new QListWidget(this)),
      shownList_(new QListWidget(this))
{
    setObjectName(QStringLiteral("field_sel_frm"));
    setWindowTitle(QStringLiteral("自定义显示列"));
    setModal(true);
    fieldList_->setObjectName(QStringLiteral("field_lst"));
    shownList_->setObjectName(QStringLiteral("show_field_lst"));

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    QPushButton* add = button("add_btn", QStringLiteral("添加 >"));
    QPushButton* addAll = button("add_all_btn", QStringLiteral("全部添加  >>"));
    QPushButton* remove = button("remove_btn", QStringLiteral("< 移除"));
    QPushButton* removeAll = button("remove_all_btn", QStringLiteral("<< 全部移除"));
    for (QPushButton* b : {add, addAll, remove, removeAll})
        moves->addWidget(b);
    moves->addStretch();

    auto* order = new QVBoxLayout;
    order->addStretch();
    QPushButton* up = button("up_btn", QStringLiteral("上移"));
    QPushButton* down = button("down_btn", QStringLiteral("下移"));
    order->addWidget(up);
    order->addWidget(down);
    order->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("供选列："), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("选择列："), this), 0, 2);
    lists->addWidget(fieldList_, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(shownList_, 1, 2);
    lists->addLayout(order, 1, 3);

    auto* closing = new QHBoxLayout;
    closing->addStretch();
    QPushButton* ok = button("ok_btn", QStringLiteral("确认"));
    QPushButton* cancel = button("cancel_btn", QStringLiteral("取消"));
    closing->addWidget(ok);
    closing->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(closing);
    resize(460, 340);

    const auto selectedAvailable = [this] { return fieldList_->currentRow(); };
    const auto selectedChosen = [this] { return shownList_->currentRow(); };
    // The row returned by add becomes the selection in the chosen list; a negative result leaves
    // it with none.
    connect(add, &QPushButton::clicked, this, [=, this] { showLists(-1, chooser_.add(selectedAvailable())); });
    connect(fieldList_, &QListWidget::itemDoubleClicked, this,
            [=, this] { showLists(-1, chooser_.add(selectedAvailable())); });
    connect(addAll, &QPushButton::clicked, this, [this] {
        chooser_.addAll();
        showLists();
    });
    // The row returned by remove is selected in the available list.
    connect(remove, &QPushButton::clicked, this, [=, this] { showLists(chooser_.remove(selectedChosen())); });
    connect(shownList_, &QListWidget::itemDoubleClicked, this,
            [=, this] { showLists(chooser_.remove(selectedChosen())); });
    connect(removeAll, &QPushButton::clicked, this, [this] {
        chooser_.removeAll();
        showLists();
    });
    connect(up, &QPushButton::clicked, this, [=, this] {
        const int moved = chooser_.moveUp(selectedChosen());
        // selectedChosen() is read before showLists clears the list, so a negative result keeps
        // the row that was current; otherwise the returned row is selected.
        showLists(-1, moved < 0 ? selectedChosen() : moved);
    });
    connect(down, &QPushButton::clicked, this, [=, this] {
        const int moved = chooser_.moveDown(selectedChosen());
        showLists(-1, moved < 0 ? selectedChosen() : moved);
    });
    connect(ok, &QPushButton::clicked, this, &Tfield_sel_frm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With every other button not auto-default, Enter confirms.
    ok->setDefault(true);

    showLists();
}

QPushButton* Tfield_sel_frm::button(const char* objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(objectName));
    b->setAutoDefault(false);
    return b;
}

void Tfield_sel_frm::showLists(int selectAvailable, int selectChosen)
{
    // clear drops the current rows, which is why the selection is passed in and set again
    // afterwards.
    fieldList_->clear();
    fieldList_->addItems(chooser_.available());
    shownList_->clear();
    shownList_->addItems(chooser_.chosen());
    if (selectAvailable >= 0)
        fieldList_->setCurrentRow(selectAvailable);
    if (selectChosen >= 0)
        shownList_->setCurrentRow(selectChosen);
}

void Tfield_sel_frm::confirm()
{
    chooser_.save(ctx_, tableName_, moduleCd_);
    accept();
    // Runs after the choice is saved and the dialog accepted; the dialog object still exists here.
    setFieldToGrid(ctx_, tableName_, grid_, moduleCd_);
}

} // namespace velkin
