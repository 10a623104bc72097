/*
 * Builds the common body of a list window around one Query: a toolbar, help line, a grid and a
 * read-only text listing stacked in one place, and two status labels, while each window adds its
 * buttons in order and calls openList. The Query feeds the grid through a QueryModel and counts
 * large results in the background, which a timer and a counted listener turn into status and
 * navigation updates. view_ ("0" grid, "1" text) decides whether navigation, refresh and the wheel
 * move through rows or scroll the text, and the text is rebuilt only after memoFilled_ was reset.
 * Activation, whether from window activation, a hooked MDI subwindow or the first show, rebuilds
 * columns from settings, reapplies colours and refreshes the status; closing saves the column
 * layout.
 */
#include "ui/list_window.h"

#include "data/app_context.h"
#include "data/column_settings.h"
#include "data/failure_report.h"
#include "data/sort_order.h"
#include "ui/criteria_band.h"
#include "data/export_names.h"
#include "data/export_to_excel.h"
#include "ui/field_sel_unt.h"
#include "data/list_status.h"
#include "ui/list_progress.h"
#include "data/memo_listing.h"
#include "data/prompter.h"
#include "ui/qt_file_dialogs.h"
#include "ui/query_grid.h"
#include "data/row_colours.h"
#include "data/view_mode.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace velkin {

namespace {

// A chart squeezed below this is unreadable.
constexpr int kLeastChartHeight = 180;

// Lines "上一"/"下一" scroll the text listing by, less one.
constexpr int kMemoStep = 10;
// The smallest point size 缩小 can reach; zoomText clamps to it.
constexpr int kMinimumFontSize = 6;
// How often the estimate in the status line moves while a list is counted.
constexpr int kCountingStatusMs = 300;

} // namespace

// Members initialise in declaration order, so views_ exists before grid_ and memo_ are parented to
// it, and ownDialogs_ before dialogs_ points at it.
ListWindow::ListWindow(AppContext& ctx, ListWindowConfig config, QWidget* parent)
    : QWidget(parent), ctx_(ctx), config_(std::move(config)), list_(ctx.db()),
      model_(std::make_unique<QueryModel>(list_)), progress_(std::make_unique<ListProgress>(this)),
      countTimer_(new QTimer(this)), toolBar_(new QToolBar(this)), help_(new QLabel(this)),
      views_(new QStackedWidget(this)), grid_(new QueryGrid(views_)), memo_(new QPlainTextEdit(views_)),
      statusBar_(new QStatusBar(this)), ownDialogs_(std::make_unique<QtFileDialogs>(ctx.prompter(), this)),
      dialogs_(ownDialogs_.get())
{
    setWindowTitle(config_.caption);

    list_.setWindowing(config_.windowing);
    // Set before any open, so a slow first open already shows the progress dialog.
    list_.setLongWork(progress_.get());
    // The counted listener fires when the background count ends; the timer moves the estimate
    // every 300 ms meanwhile; both end in followCount.
    Query::Listener counting;
    counting.counted = [this] { followCount(); };
    list_.addListener(std::move(counting));
    countTimer_->setInterval(kCountingStatusMs);
    connect(countTimer_, &QTimer::timeout, this, &ListWindow::followCount);

    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(20, 20));
    toolBar_->setMovable(false);

    help_->setObjectName(QStringLiteral("help_lbl"));
    help_->setText(config_.helpText);
    help_->setVisible(!config_.helpText.isEmpty());
    help_->setContentsMargins(6, 2, 6, 2);

    grid_->setQueryModel(model_.get());
    grid_->setMultiSelect(config_.multiSelect);
    // Wheel turns over the grid become record moves in eventFilter.
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QueryGrid::titleClicked, this, &ListWindow::sortByColumn);
    connect(model_.get(), &QueryModel::currentRowChanged, this, &ListWindow::updateNavigation);

    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The style hint lets Qt fall back to another fixed-pitch font when this family is missing.
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    memo_->setFont(font);

    // Grid first, text second; applyViewControls switches between them by widget, not by index.
    views_->addWidget(grid_);
    views_->addWidget(memo_);

    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar_->setSizeGripEnabled(false);
    // Two equally stretched labels, panels 0 and 1 of setStatusText and statusText.
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(statusBar_);
        panel->setObjectName(QStringLiteral("status_panel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        statusBar_->addWidget(panel, 1);
        panels_ << panel;
    }

    // Toolbar, help, views, status: setCriteriaPanel inserts at 2, below the help line;
    // setChartPanel puts a splitter in the views' place.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(help_);
    layout->addWidget(views_, 1);
    layout->addWidget(statusBar_);

    // Colours apply before any activation, and the grid is shown from the start since view_ is
    // "0".
    applyColours();
    applyViewControls();
}

ListWindow::~ListWindow() = default;

// ---------------------------------------------------------------- toolbar

QToolButton* ListWindow::addButton(const QString& objectName, const QString& caption, const QString& hint,
                                   ButtonRole role)
{
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint.isEmpty() ? caption : hint);
    button->setToolButtonStyle(toolBar_->toolButtonStyle());
    button->setAutoRaise(true);
    toolBar_->addWidget(button);
    // Grid-only buttons start disabled in text view; applyViewControls toggles them on each later
    // switch.
    if (role == ButtonRole::GridOnly) {
        gridOnly_ << button;
        button->setEnabled(view_ != QLatin1String("1"));
    }
    return button;
}

QToolButton* ListWindow::addStandardButton(const char* objectName, const QString& caption, const QString& hint,
                                           std::function<void()> action)
{
    QToolButton* button = addButton(QLatin1String(objectName), caption, hint);
    // With this as context the action is dropped when the window goes.
    connect(button, &QToolButton::clicked, this, std::move(action));
    return button;
}

ListWindow::RecordButtons ListWindow::addRecordButtons(const QString& editCaption, const QString& editHint)
{
    // Order in the braces is the toolbar order: 新增, edit, 删除.
    RecordButtons buttons{addButton(QStringLiteral("new_btn"), QStringLiteral("新增")),
                          addButton(QStringLiteral("edit_btn"), editCaption, editHint),
                          addButton(QStringLiteral("delete_btn"), QStringLiteral("删除"))};
    buttons.add->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    buttons.edit->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    buttons.remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    return buttons;
}

void ListWindow::addNavigationButtons()
{
    // The codes follow recordMove: "1" first, "2" prior, "4" next, "3" last.
    first_ = addStandardButton("first_btn", QStringLiteral("第一"), QStringLiteral("第一条"), [this] { recordMove("1"); });
    prior_ = addStandardButton("prior_btn", QStringLiteral("上一"), QStringLiteral("上一条"), [this] { recordMove("2"); });
    next_ = addStandardButton("next_btn", QStringLiteral("下一"), QStringLiteral("下一条"), [this] { recordMove("4"); });
    last_ = addStandardButton("last_btn", QStringLiteral("最后"), QStringLiteral("最后一条"), [this] { recordMove("3"); });
    first_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    prior_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    next_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    last_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    // Sets the buttons' first enabled state from the list as it stands.
    updateNavigation();
}

QToolButton* ListWindow::addRefreshButton()
{
    QToolButton* b = addStandardButton("refresh_btn", QStringLiteral("刷新"), QString(), [this] { refreshList(); });
    b->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    return b;
}

QToolButton* ListWindow::addArrangeButton(const QString& hint)
{
    QToolButton* b = addStandardButton("ToolButton2", QStringLiteral("排列"), hint, [this] { arrangeColumns(); });
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    return b;
}

QToolButton* ListWindow::addExportButton()
{
    QToolButton* b = addStandardButton("exp_btn", QStringLiteral("导出"), QStringLiteral("数据导出"), [this] { exportList(); });
    b->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    return b;
}

QToolButton* ListWindow::addViewButton(const QString& caption, const QList<QAction*>& leading)
{
    QToolButton* b = addButton(QStringLiteral("view_btn"), caption, QStringLiteral("查看模式"));
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    viewMenu_ = new QMenu(this);
    viewMenu_->setObjectName(QStringLiteral("view_menu"));
    for (QAction* action : leading)
        viewMenu_->addAction(action);
    viewMenu_->addAction(QStringLiteral("表格查看"), this, [this] { setView(QStringLiteral("0")); });
    viewMenu_->addAction(QStringLiteral("文本查看"), this, [this] { setView(QStringLiteral("1")); });
    b->setMenu(viewMenu_);
    // The button's main part shows the grid; only its arrow opens the menu.
    b->setPopupMode(QToolButton::MenuButtonPopup);
    connect(b, &QToolButton::clicked, this, [this] { setView(QStringLiteral("0")); });
    return b;
}

void ListWindow::addZoomButtons()
{
    QToolButton* more = addStandardButton("more_btn", QStringLiteral("放大"), QString(), [this] { zoomText(2); });
    QToolButton* small = addStandardButton("small_btn", QStringLiteral("缩小"), QString(), [this] { zoomText(-2); });
    more->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    small->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    zoom_ << more << small;
    // New zoom buttons take the current view's enabled state at once.
    applyViewControls();
}

QToolButton* ListWindow::addExitButton()
{
    QToolButton* b = addStandardButton("exit_btn", QStringLiteral("退出"), QString(), [this] {
        // Inside an MDI area the frame is closed, so the subwindow goes with the list.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    b->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    return b;
}

void ListWindow::addSeparator()
{
    toolBar_->addSeparator();
}

void ListWindow::setCriteriaPanel(QWidget* panel)
{
    // Created once; later calls only swap the panel. Index 2 puts it under the help line, above
    // the list or the chart.
    if (!criteria_) {
        criteria_ = new CriteriaBand(this);
        criteria_->setObjectName(QStringLiteral("criteria_band"));
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, criteria_);
    }
    criteria_->setPanel(panel);
}

void ListWindow::setChartPanel(QWidget* panel)
{
    if (!chartBand_) {
        // The chart shares the height with the list: two fifths of it as the
        // window grows, and the user may drag the line between them.
        chartSplit_ = new QSplitter(Qt::Vertical, this);
        chartSplit_->setObjectName(QStringLiteral("chart_splitter"));
        // Neither pane can be dragged down to nothing.
        chartSplit_->setChildrenCollapsible(false);
        auto* box = static_cast<QVBoxLayout*>(layout());
        // The index is read while views_ is still in the layout; moving it into the splitter below
        // takes it out.
        box->insertWidget(box->indexOf(views_), chartSplit_, 1);
        chartBand_ = new CriteriaBand(chartSplit_);
        chartBand_->setObjectName(QStringLiteral("chart_band"));
        chartSplit_->addWidget(chartBand_);
        chartSplit_->addWidget(views_);
        // Stretch 2 against 3: the chart gets two fifths of any growth.
        chartSplit_->setStretchFactor(0, 2);
        chartSplit_->setStretchFactor(1, 3);
        // Folding stores the split; unfolding restores it only when two sizes were stored, else
        // the splitter stays as it is.
        connect(chartBand_, &CriteriaBand::foldedChanged, this, [this](bool folded) {
            if (folded) {
                unfoldedSizes_ = chartSplit_->sizes();
            } else if (unfoldedSizes_.size() == 2) {
                chartSplit_->setSizes(unfoldedSizes_);
            }
        });
    }
    // Raises the panel's minimum to 180 but never lowers a larger one.
    panel->setMinimumHeight(std::max(panel->minimumHeight(), kLeastChartHeight));
    chartBand_->setPanel(panel);
}

// ---------------------------------------------------------------- the list

bool ListWindow::openList(const QString& sql, const SqlParams& params, const QString& countSql,
                          const SeekKey& seekKey)
{
    // All four are set before open, so refreshList can reopen with the same statement, params,
    // count statement and seek key.
    list_.setSql(sql);
    list_.setCountSql(countSql);
    list_.setSeekKey(seekKey);
    list_.setParams(params);
    bool opened = true;
    try {
        list_.open();
    } catch (const QueryCancelled&) {
        opened = false; // the user stopped it: nothing to tell
    } catch (const DbError& e) {
        reportDbFailure(ctx_.prompter(), e);
        opened = false;
    }
    // The timer runs only while the count is still unknown after open.
    if (list_.isCountKnown())
        countTimer_->stop();
    else
        countTimer_->start();
    // New rows make the text stale: the text view is listed again at once, otherwise only when
    // next switched to.
    memoFilled_ = false;
    if (view_ == QLatin1String("1"))
        fillMemo();
    updateNavigation();
    return opened;
}

void ListWindow::refreshList()
{
    // In text view the statement is not run again; only the text is listed again.
    if (view_ == QLatin1String("1")) {
        fillMemo();
        return;
    }
    openList(list_.sql(), list_.params(), list_.countSql(), list_.seekKey());
}

void ListWindow::followCount()
{
    // Once counted the timer stops and the status is refreshed; during counting only windows whose
    // panels show the count refresh on each tick.
    const bool counted = list_.isCountKnown();
    if (counted)
        countTimer_->stop();
    if (counted || config_.statusFollowsCount)
        refreshStatus();
    updateNavigation();
}

void ListWindow::fillMemo()
{
    // With no text returned the old text stays, yet the listing still counts as filled and scrolls
    // to the top.
    if (const auto text = setDataToMemo(ctx_, list_, *config_.memo))
        memo_->setPlainText(*text);
    memoFilled_ = true;
    memo_->verticalScrollBar()->setValue(0);
}

void ListWindow::setView(const QString& view)
{
    // A text request without a text layout is ignored; any value but "1" means the grid.
    const bool text = view == QLatin1String("1");
    if (text && !config_.memo)
        return;
    view_ = text ? QStringLiteral("1") : QStringLiteral("0");
    applyViewControls();
    if (text) {
        if (!memoFilled_)
            fillMemo();
    } else if (!gridShown_) {
        gridShown_ = true;
        list_.first();
    }
    updateNavigation();
}

void ListWindow::applyViewControls()
{
    const ViewControls controls = viewInit(view_);
    // The cast gives both branches one type.
    views_->setCurrentWidget(controls.textVisible ? static_cast<QWidget*>(memo_) : grid_);
    for (QToolButton* b : std::as_const(gridOnly_))
        b->setEnabled(controls.editEnabled);
    for (QToolButton* b : std::as_const(zoom_))
        b->setEnabled(controls.zoomEnabled);
}

void ListWindow::recordMove(const QString& operation)
{
    // In text view a move scrolls by lines from memoScrollLines with step 10, and the rows stay
    // where they are.
    if (view_ == QLatin1String("1")) {
        QScrollBar* bar = memo_->verticalScrollBar();
        bar->setValue(bar->value() + memoScrollLines(operation, memo_->blockCount(), kMemoStep));
        return;
    }
    // The qualified name calls the free function, not this member again.
    velkin::recordMove(list_, operation);
    updateNavigation();
}

void ListWindow::updateNavigation()
{
    // The text listing scrolls freely both ways.
    navigation_ = view_ == QLatin1String("1") ? NavigationState{true, true, true, true} : navigationState(list_);
    const std::pair<QToolButton*, bool> buttons[] = {
        {first_, navigation_.first}, {prior_, navigation_.prior}, {next_, navigation_.next}, {last_, navigation_.last}};
    // Buttons not yet added are null and skipped.
    for (const auto& [button, enabled] : buttons)
        if (button)
            button->setEnabled(enabled);
}

void ListWindow::sortByColumn(int column)
{
    // Clicks outside the model's columns are ignored.
    if (column < 0 || column >= model_->columnCount())
        return;
    const QString base = config_.sortBase ? config_.sortBase() : sortBaseOf(list_.sql());
    // One toggle for every column: each title click flips the direction, whichever column it is; 1
    // is ascending.
    const int flag = sortToggle_.flip();
    const QString field = model_->column(column).fieldName;
    // Only a sort that succeeded is remembered and makes the text stale.
    if (sortQuery(flag, *model_, column, base)) {
        sortedField_ = field;
        sortedAscending_ = flag == 1;
        memoFilled_ = false;
    }
    updateNavigation();
}

void ListWindow::markSortedColumn()
{
    // The list stays sorted when its columns are rebuilt; so does the mark.
    const int column = model_->columnOfField(sortedField_);
    if (column < 0)
        return;
    // Old marks are stripped first, so a title never carries two.
    const QString title = withoutSortMarks(model_->column(column).title);
    model_->setColumnTitle(column, title + (sortedAscending_ ? kAscendingMark : kDescendingMark));
}

void ListWindow::arrangeColumns()
{
    // Without a settings table there is nothing to arrange.
    if (config_.tableName.isEmpty())
        return;
    Tfield_sel_frm dialog(ctx_, config_.tableName, *model_, config_.moduleCd, this);
    dialog.exec();
    // The dialog may rebuild the titles, so the sort mark is set again.
    markSortedColumn();
}

void ListWindow::addBrowsingButtons()
{
    addSeparator();
    addRefreshButton();
    addExportButton();
    addSeparator();
    addNavigationButtons();
    addSeparator();
    addExitButton();
}

QVariantList ListWindow::chosenValues(const QString& field) const
{
    QList<int> rows = grid_->selectedRows();
    // No selection falls back to the current row; with no current row (negative recNo) the result
    // is empty.
    if (rows.isEmpty() && list_.recNo() >= 0)
        rows << list_.recNo();
    const int column = list_.fieldIndex(field);
    QVariantList values;
    for (int row : std::as_const(rows)) {
        const QVariant value = list_.valueAt(row, column);
        // Null and empty values are dropped: rows holding "", null and "A" give only "A".
        if (!value.isNull() && !value.toString().isEmpty())
            values << value;
    }
    return values;
}

QString ListWindow::exportList()
{
    return exportList(config_.exportPrefix);
}

QString ListWindow::exportList(const QString& prefix)
{
    // Every row goes out, not only those known so far.
    list_.ensureCount();
    ProgressDialog progress(this, QStringLiteral("正在导出数据，请稍候……"));
    // The default name is the prefix and today's date from the context's clock.
    return ExportToExcel(ctx_, list_, grid_->gridColumns(), exportBaseName(prefix, ctx_.clock().today()),
                         *dialogs_, &progress);
}

void ListWindow::zoomText(int points)
{
    QFont font = memo_->font();
    // At 7 points, 缩小 gives max(6, 5) = 6.
    font.setPointSize(std::max(kMinimumFontSize, font.pointSize() + points));
    memo_->setFont(font);
}

void ListWindow::setStatusText(int panel, const QString& text)
{
    // An index outside the two panels is ignored.
    if (panel >= 0 && panel < panels_.size())
        panels_.at(panel)->setText(text);
}

QString ListWindow::statusText(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_.at(panel)->text() : QString();
}

void ListWindow::setQueryCnt(int panel, const QString& sql, const QString& before, const QString& between,
                             const QString& after, const SqlParams& params)
{
    setStatusText(panel, velkin::setQueryCnt(ctx_, sql, before, between, after, params));
}

void ListWindow::setFileDialogs(FileDialogs* dialogs)
{
    // Null restores the window's own Qt dialogs.
    dialogs_ = dialogs ? dialogs : ownDialogs_.get();
}

// ---------------------------------------------------------------- activation and closing

void ListWindow::activate()
{
    // Columns come back from the settings table, and the sort mark is set again on the rebuilt
    // titles.
    if (!config_.tableName.isEmpty()) {
        setFieldToGrid(ctx_, config_.tableName, *model_, config_.moduleCd);
        markSortedColumn();
    }
    applyColours();
    refreshStatus();
    emit activated();
}

void ListWindow::applyColours()
{
    // Read again on each activation, so the today marking follows the clock's current date.
    model_->setTodayRule(config_.todayField, ctx_.clock().today());
    if (config_.mark)
        model_->setMarkRule(config_.mark->field, config_.mark->colour);
    RowColours colours = readRowColours(ctx_, config_.todayColour);
    // Without a today field no row is painted in the today colour.
    if (config_.todayField.isEmpty())
        colours.today = QColor();
    grid_->applyColours(colours);
}

bool ListWindow::isActiveList() const
{
    // A subwindow outside any MDI area is never the active list.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return isActiveWindow();
}

bool ListWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Only a top-level window activates here; an MDI child activates through the hooked
        // aboutToActivate.
        if (isWindow())
            activate();
        break;
    case QEvent::ParentChange:
        // Reparenting into a subwindow hooks its activation.
        hookSubWindow();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ListWindow::hookSubWindow()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Hooks each subwindow once, and drops the old frame's connections so it no longer activates
    // this window.
    if (!sub || sub == hookedSubWindow_)
        return;
    if (hookedSubWindow_)
        disconnect(hookedSubWindow_, nullptr, this, nullptr);
    hookedSubWindow_ = sub;
    connect(sub, &QMdiSubWindow::aboutToActivate, this, &ListWindow::activate);
}

void ListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first activation of a child window can come before it is shown.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (!isWindow())
            activate();
    }
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // In the active list each wheel turn over the grid moves one row, up prior and down next; the
    // event is taken even at zero delta, so the grid never scrolls itself. Other lists handle the
    // wheel normally.
    if (watched == grid_->viewport() && event->type() == QEvent::Wheel && isActiveList()) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta > 0)
            recordMove(QStringLiteral("2"));
        else if (delta < 0)
            recordMove(QStringLiteral("4"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    // Saves the layout before the base class closes.
    saveLayout();
    QWidget::closeEvent(event);
}

void ListWindow::saveLayout()
{
    // Only windows with a settings table and defined columns save anything.
    if (config_.tableName.isEmpty() || !model_->hasDefinedColumns())
        return;
    QList<ColumnLayoutEntry> entries;
    const QList<GridColumn> columns = grid_->gridColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns.at(i);
        // Titles are saved without sort marks, with their index in gridColumns order.
        entries << ColumnLayoutEntry{withoutSortMarks(c.title), c.visible, i, c.width};
    }
    saveColumnLayout(ctx_, config_.moduleCd, config_.tableName, entries);
}

} // namespace velkin
