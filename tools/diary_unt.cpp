/*
 * Shows the logged-in account's diary as a year, month and day tree that fills itself as nodes
 * open, beside a plain-text editor for one entry, and keeps the editor's font and colours in the
 * "diary" settings section. Tree selection runs through nodeSelected into showDate, which asks
 * confirmLeaving before load replaces the text; save, newEntry, todaysEntry and deleteEntry write
 * through setDiary and then rebuild or trim the tree. currentDate_ and entryExists_ decide whether
 * a save inserts or updates, and an invalid currentDate_ makes the editor refuse edits. locating_
 * is raised around each change of the current tree item made by the code, so the signals that
 * change fires do not re-enter showDate. init must run after construction to fill the tree and
 * show today.
 */
#include "tools/diary_unt.h"

#include "data/app_context.h"
#include "data/colour_text.h"
#include "data/failure_report.h"
#include "data/ini_file.h"
#include "data/prompter.h"
#include "tools/calendar_unt.h"
#include "tools/diary_records.h"
#include "ui/shell_services.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Settings section read by setting() and written by every chooser below, so the keys used there
// must match the ones read in applyEditorSettings.
const QString kDiary = QStringLiteral("diary");
// Question used whenever another date or a new entry would replace the text; closing the window
// asks its own.
const QString kChangedQuestion = QStringLiteral("你已经对当前日记作了改动,是否需要保存所作的修改?");
// kKindRole holds a NodeKind, and kKeyRole holds the year as an int, the first day of the month as
// a QDate, or the day's QDate; findChildNode compares keys by QVariant equality, so lookups must
// pass the same type.
constexpr int kKindRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

// Parenting to owner makes Qt delete the action with the window; the object name lets it be found
// by name.
QAction* namedAction(QWidget* owner, const char* name, const QString& text)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

Tdiary_frm::Tdiary_frm(ShellServices& shell, QWidget* parent)
    : QWidget(parent), shell_(shell), ctx_(shell.context()), TreeView1(new QTreeWidget(this)),
      Memo1(new QPlainTextEdit(this)), cmb_fontName(new QComboBox(this)), cmb_fongsize(new QComboBox(this)),
      insertTimeMenu_(new QMenu(this))
{
    setObjectName(QStringLiteral("diary_frm"));
    setWindowTitle(QStringLiteral("家庭日记本"));

    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Key presses in the editor go to eventFilter first, which blocks editing keys while no date
    // is chosen.
    Memo1->installEventFilter(this);
    cmb_fontName->setObjectName(QStringLiteral("cmb_fontName"));
    cmb_fongsize->setObjectName(QStringLiteral("cmb_fongsize"));

    // Year and month nodes read their children from the database only when first expanded.
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &Tdiary_frm::fillChildren);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { nodeSelected(item); });
    // A click on the current node shows it again after its text was set aside.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { nodeSelected(item); });
    // The context menu offers new and delete for the node under the cursor.
    connect(TreeView1, &QTreeWidget::customContextMenuRequested, this, &Tdiary_frm::showTreeMenu);

    buildToolbars();
    resize(900, 600);
}

void Tdiary_frm::buildToolbars()
{
    // Left: navigation and the tree.
    auto* treeBar = new QToolBar(this);
    treeBar->setObjectName(QStringLiteral("tree_bar"));
    treeBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* first = namedAction(this, "first_act", QStringLiteral("第一篇"));
    auto* prior = namedAction(this, "prior_act", QStringLiteral("上一篇"));
    auto* next = namedAction(this, "next_act", QStringLiteral("下一篇"));
    auto* last = namedAction(this, "last_act", QStringLiteral("最后一篇"));
    auto* today = namedAction(this, "today_act", QStringLiteral("今天的日记"));
    first->setEnabled(false);
    last->setEnabled(false);
    connect(prior, &QAction::triggered, this, &Tdiary_frm::previousNode);
    connect(next, &QAction::triggered, this, &Tdiary_frm::nextNode);
    connect(today, &QAction::triggered, this, &Tdiary_frm::todaysEntry);
    treeBar->addActions({first, prior, next, last, today});

    auto* left = new QWidget(this);
    // The tree pane is at least as wide as its toolbar; that width is also the pane's starting
    // size in the splitter.
    left->setMinimumWidth(treeBar->sizeHint().width());
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(treeBar);
    leftLayout->addWidget(TreeView1);

    // Right: the editor and its toolbar.
    auto* insertTimeButton = new QToolButton(this);
    insertTimeButton->setObjectName(QStringLiteral("insert_time_btn"));
    insertTimeButton->setText(QStringLiteral("插入时间"));
    insertTimeButton->setPopupMode(QToolButton::InstantPopup);
    insertTimeButton->setMenu(insertTimeMenu_);
    // All three entries call insertTime, with kind 0, 1 or 2.
    dateAction_ = insertTimeMenu_->addAction(QStringLiteral("日期"), this, [this] { insertTime(0); });
    timeAction_ = insertTimeMenu_->addAction(QStringLiteral("时间"), this, [this] { insertTime(1); });
    dateTimeAction_ = insertTimeMenu_->addAction(QStringLiteral("日期时间"), this, [this] { insertTime(2); });
    dateAction_->setObjectName(QStringLiteral("date_act"));
    timeAction_->setObjectName(QStringLiteral("time_act"));
    dateTimeAction_->setObjectName(QStringLiteral("datetime_act"));
    // Entry texts are refreshed each time the menu opens so they preview the current clock;
    // insertTime reads the clock again when triggered.
    connect(insertTimeMenu_, &QMenu::aboutToShow, this, [this] {
        const QDateTime now = ctx_.clock().now();
        const QString day = now.date().toString(QStringLiteral("yyyy-MM-dd"));
        const QString time = now.time().toString(QStringLiteral("HH:mm:ss"));
        dateAction_->setText(QStringLiteral("日期  ") + day);
        timeAction_->setText(QStringLiteral("时间  ") + time);
        dateTimeAction_->setText(QStringLiteral("日期时间  ") + day + QLatin1Char(' ') + time);
    });
    // buildFormatBar looks up the tree pane through TreeView1's parent, so it must run after
    // leftLayout has taken TreeView1.
    buildFormatBar(insertTimeButton);
}

void Tdiary_frm::buildFormatBar(QToolButton* insertTimeButton)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("editor_bar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* newAct = namedAction(this, "new_act", QStringLiteral("新建"));
    auto* saveAct = namedAction(this, "save_act", QStringLiteral("保存"));
    auto* deleteAct = namedAction(this, "delete_act", QStringLiteral("删除"));
    // Adding the action to the window with WidgetWithChildrenShortcut lets Ctrl+S work while any
    // child, such as the editor, has focus, and not from other windows.
    saveAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAct->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(saveAct);
    connect(newAct, &QAction::triggered, this, &Tdiary_frm::newEntry);
    connect(saveAct, &QAction::triggered, this, [this] { save(); });
    connect(deleteAct, &QAction::triggered, this, &Tdiary_frm::deleteEntry);
    bar->addActions({newAct, saveAct, deleteAct});
    bar->addWidget(insertTimeButton);
    bar->addSeparator();

    auto* fontColour = namedAction(this, "font_color_act", QStringLiteral("字体颜色"));
    auto* backColour = namedAction(this, "back_color_act", QStringLiteral("背景颜色"));
    auto* bold = namedAction(this, "bold_act", QStringLiteral("加粗"));
    auto* italic = namedAction(this, "italic_act", QStringLiteral("斜体"));
    auto* underline = namedAction(this, "underline_act", QStringLiteral("下划线"));
    connect(fontColour, &QAction::triggered, this, [this] { chooseColour(QStringLiteral("font.color")); });
    // The key spelling "backgroup.color" is the one applyEditorSettings reads back.
    connect(backColour, &QAction::triggered, this, [this] { chooseColour(QStringLiteral("backgroup.color")); });
    connect(bold, &QAction::triggered, this, [this] { flipStyle(QStringLiteral("font.Style.Bold")); });
    connect(italic, &QAction::triggered, this, [this] { flipStyle(QStringLiteral("font.Style.Italic")); });
    connect(underline, &QAction::triggered, this, [this] { flipStyle(QStringLiteral("font.Style.Underline")); });
    // Formatting on a second row, so that the font lists always show.
    auto* formatBar = new QToolBar(this);
    formatBar->setObjectName(QStringLiteral("format_bar"));
    formatBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    formatBar->addActions({fontColour, backColour, bold, italic, underline});
    formatBar->addSeparator();

    copyAction_ = namedAction(this, "copy_act", QStringLiteral("复制"));
    auto* paste = namedAction(this, "paste_act", QStringLiteral("粘贴"));
    // Copy stays disabled until the editor reports a selection through copyAvailable, and follows
    // it afterwards.
    copyAction_->setEnabled(false);
    connect(Memo1, &QPlainTextEdit::copyAvailable, copyAction_, &QAction::setEnabled);
    connect(copyAction_, &QAction::triggered, Memo1, &QPlainTextEdit::copy);
    connect(paste, &QAction::triggered, this, [this] {
        // Toolbar paste is refused while no date is chosen; keyboard paste is caught in
        // eventFilter.
        if (!refuseWithoutDate())
            Memo1->paste();
    });
    bar->addActions({copyAction_, paste});

    formatBar->addWidget(new QLabel(QStringLiteral("字体："), this));
    // Only families supporting Simplified Chinese are listed, and applyEditorSettings applies a
    // saved family only if it appears here.
    cmb_fontName->addItems(QFontDatabase::families(QFontDatabase::SimplifiedChinese));
    cmb_fontName->setMinimumContentsLength(10);
    formatBar->addWidget(cmb_fontName);
    // A saved size missing from this list is still applied to the font, but leaves the size box
    // with no selection.
    for (int size : {6, 8, 9, 10, 11, 12, 14, 15, 18, 20, 30, 40, 50, 60, 70, 72})
        cmb_fongsize->addItem(QString::number(size));
    formatBar->addWidget(cmb_fongsize);
    connect(cmb_fontName, &QComboBox::textActivated, this, &Tdiary_frm::chooseFont);
    connect(cmb_fongsize, &QComboBox::textActivated, this, &Tdiary_frm::chooseSize);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(bar);
    rightLayout->addWidget(formatBar);
    rightLayout->addWidget(Memo1);

    auto* left = TreeView1->parentWidget();
    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Extra width goes to the editor pane when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({left->minimumWidth(), 700});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);
}

void Tdiary_frm::init()
{
    // The tree is filled first so locateDate below can find today's node.
    reloadTree();
    const QDate today = ctx_.clock().today();
    Memo1->document()->setModified(false);
    // load sets currentDate_ to today even with no entry, giving an empty editor ready to insert.
    // locateDate then selects the node with locating_ down, so nodeSelected reaches
    // showDate(today), which returns at once because the date is already current.
    load(today);
    applyEditorSettings();
    locateDate(today);
    TreeView1->setFocus();
}

bool Tdiary_frm::isModified() const
{
    return Memo1->document()->isModified();
}

// Tree

QTreeWidgetItem* Tdiary_frm::addNode(QTreeWidgetItem* parent, NodeKind kind, const QString& text,
                                     const QVariant& key)
{
    // A null parent makes a top-level year node.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    item->setText(0, text);
    item->setData(0, kKindRole, kind);
    item->setData(0, kKeyRole, key);
    item->setIcon(0, style()->standardIcon(kind == DayNode ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    if (kind != DayNode) {
        // Expandable before its children are read.
        auto* placeholder = new QTreeWidgetItem(item);
        placeholder->setData(0, kKindRole, Placeholder);
    }
    return item;
}

void Tdiary_frm::reloadTree()
{
    const bool wasLocating = locating_;
    // Clearing changes the current item; raising locating_ keeps that from loading anything, and
    // restoring the earlier value lets callers that already raised it keep it raised.
    locating_ = true;
    TreeView1->clear();
    try {
        for (int year : diaryYears(ctx_))
            addNode(nullptr, YearNode, diaryYearText(year), year);
    } catch (const DbError& e) {
        // The year list is read before any node is added, so on failure the tree stays empty.
        reportDbFailure(ctx_.prompter(), e, kDbFailureAtLookUp);
    }
    locating_ = wasLocating;
}

void Tdiary_frm::fillChildren(QTreeWidgetItem* item)
{
    // Acts once per node: the placeholder is removed before reading, so later expansions and
    // dayNode's calls return here. If the read then fails, the node stays childless until
    // reloadTree.
    if (item->childCount() == 0 || item->child(0)->data(0, kKindRole).toInt() != Placeholder)
        return;
    delete item->takeChild(0);
    const int kind = item->data(0, kKindRole).toInt();
    try {
        if (kind == YearNode) {
            const int year = item->data(0, kKeyRole).toInt();
            for (int month : diaryMonths(ctx_, year))
                addNode(item, MonthNode, diaryMonthText(month), QDate(year, month, 1));
        } else if (kind == MonthNode) {
            const QDate month = item->data(0, kKeyRole).toDate();
            for (int day : diaryDays(ctx_, month.year(), month.month())) {
                const QDate date(month.year(), month.month(), day);
                addNode(item, DayNode, diaryDayText(date), date);
            }
        }
    } catch (const DbError& e) {
        reportDbFailure(ctx_.prompter(), e, kDbFailureAtLookUp);
    }
}

QTreeWidgetItem* Tdiary_frm::findChildNode(QTreeWidgetItem* parent, const QVariant& key)
{
    // A null parent searches the top-level year nodes.
    const int count = parent ? parent->childCount() : TreeView1->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = parent ? parent->child(i) : TreeView1->topLevelItem(i);
        // Placeholders are skipped, so an unfilled node has no matches.
        if (item->data(0, kKindRole).toInt() != Placeholder && item->data(0, kKeyRole) == key)
            return item;
    }
    return nullptr;
}

QTreeWidgetItem* Tdiary_frm::dayNode(const QDate& date)
{
    // Walks year, month, day, filling each level on the way, so a lookup may read the database.
    // For 2008-05-07 it finds year 2008, month 2008-05-01, then day 2008-05-07; null if any level
    // is missing, as for an unsaved new entry.
    QTreeWidgetItem* year = findChildNode(nullptr, date.year());
    if (!year)
        return nullptr;
    fillChildren(year);
    QTreeWidgetItem* month = findChildNode(year, QDate(date.year(), date.month(), 1));
    if (!month)
        return nullptr;
    fillChildren(month);
    return findChildNode(month, date);
}

bool Tdiary_frm::locateDate(const QDate& date)
{
    QTreeWidgetItem* day = dayNode(date);
    if (!day)
        return false;
    // A day node from dayNode always has a month and a year above it.
    day->parent()->parent()->setExpanded(true);
    day->parent()->setExpanded(true);
    // Unless the caller raised locating_, this fires nodeSelected and so showDate.
    TreeView1->setCurrentItem(day);
    TreeView1->scrollToItem(day);
    return true;
}

void Tdiary_frm::nodeSelected(QTreeWidgetItem* item)
{
    // Year and month nodes, placeholders and a cleared selection change nothing.
    if (locating_ || !item || item->data(0, kKindRole).toInt() != DayNode)
        return;
    showDate(item->data(0, kKeyRole).toDate());
}

void Tdiary_frm::showTreeMenu(const QPoint& pos)
{
    QTreeWidgetItem* item = TreeView1->itemAt(pos);
    QMenu menu(this);
    // The node under the cursor was taken before the menu opened; "new" ignores it and asks the
    // calendar for a date.
    QAction* create = menu.addAction(QStringLiteral("新建日记"));
    QAction* remove = menu.addAction(QStringLiteral("删除日记"));
    QAction* chosen = menu.exec(TreeView1->viewport()->mapToGlobal(pos));
    if (chosen == create) {
        newEntry();
    } else if (chosen == remove) {
        if (!item || item->data(0, kKindRole).toInt() != DayNode) {
            ctx_.prompter().information(kSystemTitle, QStringLiteral("请选择一篇要删除的日记!"));
            return;
        }
        const QDate date = item->data(0, kKeyRole).toDate();
        // Selecting the node goes through showDate, which may ask about unsaved changes; deletion
        // runs only if the shown date then is the clicked one, so a cancelled or failed switch
        // deletes nothing.
        TreeView1->setCurrentItem(item);
        if (currentDate_ == date)
            deleteEntry();
    }
}

void Tdiary_frm::previousNode()
{
    QTreeWidgetItem* current = TreeView1->currentItem();
    // Does nothing on a year node. itemAbove walks visible rows, so the move can land on a month
    // or year node, which nodeSelected ignores.
    if (!current || !current->parent())
        return;
    if (QTreeWidgetItem* above = TreeView1->itemAbove(current))
        TreeView1->setCurrentItem(above);
}

void Tdiary_frm::nextNode()
{
    QTreeWidgetItem* current = TreeView1->currentItem();
    if (!current)
        return;
    if (QTreeWidgetItem* below = TreeView1->itemBelow(current))
        TreeView1->setCurrentItem(below);
}

// Entries

bool Tdiary_frm::confirmLeaving(const QString& question)
{
    if (!isModified())
        return true;
    // When the session ends nobody may be there to answer: keep the text.
    if (ctx_.state().savingWithoutAsking)
        return save();
    switch (ctx_.prompter().askToSave(kSystemTitle, question)) {
    case Prompter::SaveChoice::Save:
        // A failed save returns false and the text stays.
        return save();
    case Prompter::SaveChoice::Discard:
        Memo1->document()->setModified(false);
        return true;
    case Prompter::SaveChoice::Cancel:
        break;
    }
    Memo1->setFocus();
    return false;
}

void Tdiary_frm::showDate(const QDate& date)
{
    // Also stops the re-entry from selecting the same node.
    if (date == currentDate_)
        return;
    if (!confirmLeaving(kChangedQuestion)) {
        // The text stays: so does the node it belongs to.
        locating_ = true;
        if (QTreeWidgetItem* node = dayNode(currentDate_))
            TreeView1->setCurrentItem(node);
        locating_ = false;
        return;
    }
    load(date);
    locating_ = true;
    locateDate(date);
    locating_ = false;
}

void Tdiary_frm::load(const QDate& date)
{
    const DiaryRead read = readDiary(ctx_, date);
    // A failed read changes nothing: the old text and date stay.
    if (!read.ok)
        return;
    Memo1->setPlainText(read.content);
    Memo1->document()->setModified(false);
    Memo1->setReadOnly(false);
    // A new entry is shown from its top.
    Memo1->verticalScrollBar()->setValue(0);
    // Decides Insert or Update on the next save.
    entryExists_ = read.exists;
    currentDate_ = date;
}

void Tdiary_frm::startBlankEntry(const QDate& date)
{
    Memo1->clear();
    Memo1->document()->setModified(false);
    Memo1->setReadOnly(false);
    currentDate_ = date;
    entryExists_ = false;
    locating_ = true;
    // The new date has no node until saved, so the tree shows no selection.
    TreeView1->setCurrentItem(nullptr);
    locating_ = false;
    Memo1->setFocus();
}

bool Tdiary_frm::save()
{
    // With no date chosen nothing is written and no message is shown.
    if (!currentDate_.isValid())
        return false;
    // Writes even if the text is unchanged.
    if (!setDiary(ctx_, entryExists_ ? WriteMode::Update : WriteMode::Insert, currentDate_,
                  Memo1->toPlainText()))
        return false;
    // After an Insert the next save of this date updates.
    entryExists_ = true;
    Memo1->document()->setModified(false);
    // The rebuilt tree is collapsed; locateDate opens the path again, and a first entry of a new
    // year or month now gets its nodes.
    reloadTree();
    locating_ = true;
    locateDate(currentDate_);
    locating_ = false;
    return true;
}

Tcalendar_frm* Tdiary_frm::calendarDialog()
{
    // Created once as a child of this window and reused.
    if (!calendar_)
        calendar_ = new Tcalendar_frm(ctx_, this);
    return calendar_;
}

void Tdiary_frm::newEntry()
{
    const std::optional<QDate> chosen = calendarDialog()->pickDate();
    if (!chosen)
        return;
    const QDate date = *chosen;
    // Choosing the date of the unsaved new entry just returns to typing.
    if (date == currentDate_ && !entryExists_) {
        Memo1->setFocus(); // already writing that day's new entry
        return;
    }
    // Staying on the current date keeps its text, so nothing is asked.
    if (date != currentDate_ && !confirmLeaving(kChangedQuestion))
        return;
    const DiaryRead read = readDiary(ctx_, date);
    if (!read.ok)
        return;
    if (read.exists) {
        ctx_.prompter().information(kSystemTitle, QStringLiteral("该日记已经存在"));
        // The current date's text, edits included, is not reloaded.
        if (date != currentDate_)
            load(date);
        locating_ = true;
        locateDate(date);
        locating_ = false;
        return;
    }
    startBlankEntry(date);
}

void Tdiary_frm::todaysEntry()
{
    const QDate today = ctx_.clock().today();
    const DiaryRead read = readDiary(ctx_, today);
    if (!read.ok)
        return;
    if (read.exists) {
        // Selecting the node loads it through nodeSelected; showDate is called directly only when
        // the tree has no node for today.
        if (!locateDate(today))
            showDate(today);
        return;
    }
    // The question comes before any check of unsaved changes.
    if (!ctx_.prompter().question(kSystemTitle, QStringLiteral("今天的日记还没有创建，现在马上创建吗？")))
        return;
    if (today == currentDate_) {
        Memo1->setFocus();
        return;
    }
    if (!confirmLeaving(kChangedQuestion))
        return;
    startBlankEntry(today);
}

void Tdiary_frm::deleteEntry()
{
    if (!currentDate_.isValid())
        return;
    // The database decides: an unsaved new entry has no row, so nothing happens and nothing is
    // asked.
    const DiaryRead read = readDiary(ctx_, currentDate_);
    if (!read.ok || !read.exists)
        return;
    if (!ctx_.prompter().question(kSystemTitle, QStringLiteral("你确定要删除这篇日记吗？")))
        return;
    if (!setDiary(ctx_, WriteMode::Delete, currentDate_, QString()))
        return;
    locating_ = true;
    // The month and year stay even when now empty, until the next reloadTree.
    delete dayNode(currentDate_); // its month and year nodes stay
    TreeView1->setCurrentItem(nullptr);
    locating_ = false;
    Memo1->clear();
    Memo1->document()->setModified(false);
    // Nothing to write into until a date is chosen (a paste from the
    // editor's own menu included).
    Memo1->setReadOnly(true);
    currentDate_ = QDate();
    entryExists_ = false;
}

void Tdiary_frm::insertTime(int kind)
{
    if (refuseWithoutDate())
        return;
    const QDateTime now = ctx_.clock().now();
    const QString day = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = now.time().toString(QStringLiteral("HH:mm:ss"));
    // Any kind other than 0 or 1 inserts both, e.g. "2008-05-07 14:03:09".
    Memo1->insertPlainText(kind == 0 ? day : kind == 1 ? time : day + QLatin1Char(' ') + time);
}

bool Tdiary_frm::refuseWithoutDate()
{
    if (currentDate_.isValid())
        return false;
    // Any text typed without a date is thrown away along with the refusal.
    Memo1->clear();
    Memo1->document()->setModified(false);
    ctx_.prompter().information(kSystemTitle, QStringLiteral("你当前没有选择任何日期，请先选择一个日期"));
    return true;
}

bool Tdiary_frm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress && !currentDate_.isValid()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Printable text without Ctrl counts as typing, so Ctrl+C, arrows and other navigation
        // still pass.
        const bool typesText = !key->text().isEmpty() && key->text().front().isPrint()
                               && !(key->modifiers() & Qt::ControlModifier);
        const bool edits = typesText || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                           || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                           || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut);
        if (edits) {
            refuseWithoutDate();
            // Consuming the event keeps the key from reaching the editor.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tdiary_frm::closeEvent(QCloseEvent* event)
{
    if (!confirmLeaving(QStringLiteral("当前日记已经修改，是否要保存？"))) {
        // An ignored close event keeps the window open with its text.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Editor settings

QString Tdiary_frm::setting(const QString& key) const
{
    return ctx_.settings().GetIniValue(kDiary, key);
}

void Tdiary_frm::applyEditorSettings()
{
    // Rebuilt from the settings each time; every chooser writes a setting and calls this.
    QFont font = Memo1->font();
    const QString family = setting(QStringLiteral("font.name"));
    const int index = cmb_fontName->findText(family);
    // An unknown family clears the font box and leaves the font's family as it was.
    if (index >= 0) {
        cmb_fontName->setCurrentIndex(index);
        font.setFamily(family);
    } else {
        cmb_fontName->setCurrentIndex(-1);
    }
    bool sizeOk = false;
    int size = setting(QStringLiteral("font.size")).toInt(&sizeOk);
    // The size falls back to 9 when missing, not a number or not positive: "abc" gives 9, "14"
    // gives 14 with "14" selected, "13" gives 13 with no selection.
    if (!sizeOk || size <= 0 || setting(QStringLiteral("font.size")) == kMissingValue)
        size = 9;
    font.setPointSize(size);
    cmb_fongsize->setCurrentIndex(cmb_fongsize->findText(QString::number(size)));
    // Only the exact text "true" turns a style on.
    font.setBold(setting(QStringLiteral("font.Style.Bold")) == QLatin1String("true"));
    font.setItalic(setting(QStringLiteral("font.Style.Italic")) == QLatin1String("true"));
    font.setUnderline(setting(QStringLiteral("font.Style.Underline")) == QLatin1String("true"));
    Memo1->setFont(font);

    // A missing colour keeps the usual one: read as the number 99999 it
    // would paint text and background the same olive.
    QPalette palette = Memo1->parentWidget()->palette();
    const auto colour = [this](const QString& key) -> std::optional<QColor> {
        const QString text = setting(key);
        return text == kMissingValue ? std::nullopt : colourFromText(text);
    };
    if (const auto text = colour(QStringLiteral("font.color")))
        palette.setColor(QPalette::Text, *text);
    if (const auto base = colour(QStringLiteral("backgroup.color")))
        palette.setColor(QPalette::Base, *base);
    Memo1->setPalette(palette);
}

void Tdiary_frm::chooseFont(const QString& family)
{
    ctx_.settings().setIniValue(kDiary, QStringLiteral("font.name"), family);
    applyEditorSettings();
}

void Tdiary_frm::chooseSize(const QString& size)
{
    ctx_.settings().setIniValue(kDiary, QStringLiteral("font.size"), size);
    applyEditorSettings();
}

void Tdiary_frm::chooseColour(const QString& key)
{
    // The dialog's custom colour slots are reset to white each time it opens.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    const QColor initial = key == QLatin1String("font.color") ? Memo1->palette().color(QPalette::Text)
                                                              : Memo1->palette().color(QPalette::Base);
    const QColor colour = QColorDialog::getColor(initial, this);
    // Cancelling returns an invalid colour, and nothing is saved.
    if (!colour.isValid())
        return;
    ctx_.settings().setIniValue(kDiary, key, colourToText(colour));
    applyEditorSettings();
}

void Tdiary_frm::flipStyle(const QString& key)
{
    // Writes the stored text back as the other of "true" and "false", then reapplies all settings.
    const bool wasOff = setting(key) == QLatin1String("false");
    ctx_.settings().setIniValue(kDiary, key, wasOff ? QStringLiteral("true") : QStringLiteral("false"));
    applyEditorSettings();
}

} // namespace velkin
