#pragma once

#include "data/database.h"
#include "data/list_navigation.h"
#include "data/memo_listing.h"
#include "data/query.h"
#include "data/query_model.h"
#include "data/sort_order.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMdiSubWindow;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QTimer;
class QToolButton;

namespace velkin {

class AppContext;
class CriteriaBand;
class FileDialogs;
class ListProgress;
class QueryGrid;

// What sets one list window apart from the others.
struct ListWindowConfig {
    QString caption;
    // Settings rows of the columns (t_sys_field); without a table name the
    // grid shows every query column under its name.
    QString tableName;
    QString moduleCd;
    // "支出数据导出_": the export's base name is this and today's date.
    QString exportPrefix;
    // The window has a text view listing its rows so.
    std::optional<MemoLayout> memo;
    // Rows whose field falls on today are marked; empty: none are.
    QString todayField = QStringLiteral("create_date");
    // A colour of the window's own instead of [Color] todayColor.
    std::optional<QColor> todayColour;
    // Rows whose field is set (a totals row) are painted so.
    struct RowMark {
        QString field;
        QColor colour;
    };
    std::optional<RowMark> mark;
    // Base statement of title sorting; unset: the current statement wrapped
    // as "select * from (…) a", so earlier orders nest.
    std::function<QString()> sortBase;
    bool multiSelect = false;
    // The status panels show the list's count or totals, so they follow a
    // count still running; false for panels of their own statements.
    bool statusFollowsCount = true;
    // How the list is read (Query::listWindowing unless the window knows
    // its lists better).
    Query::Windowing windowing = Query::listWindowing();
    QString helpText;
};

// The body of every list window: a toolbar, a help line, an optional
// fold-away criteria band, the grid (DBGrid1) or the text listing (Memo1),
// and two status panels. A window builds its toolbar from the standard
// pieces and its own buttons, opens its list, and fills the status line in
// refreshStatus().
class ListWindow : public QWidget {
    Q_OBJECT
public:
    // Buttons that only make sense on the grid ("修改", "删除", …).
    enum class ButtonRole { Always, GridOnly };

    ListWindow(AppContext& ctx, ListWindowConfig config, QWidget* parent = nullptr);
    ~ListWindow() override;

    AppContext& context() const { return ctx_; }
    const ListWindowConfig& config() const { return config_; }
    Query& list() { return list_; }
    QueryModel& model() { return *model_; }
    QueryGrid* grid() const { return grid_; }
    QPlainTextEdit* memo() const { return memo_; }
    QToolBar* toolBar() const { return toolBar_; }

    // Toolbar, in the order the window calls these.
    QToolButton* addButton(const QString& objectName, const QString& caption, const QString& hint = QString(),
                           ButtonRole role = ButtonRole::Always);
    // 新增 (new_btn), edit (edit_btn) and 删除 (delete_btn) with their icons.
    struct RecordButtons {
        QToolButton* add;
        QToolButton* edit;
        QToolButton* remove;
    };
    RecordButtons addRecordButtons(const QString& editCaption, const QString& editHint = QString());
    void addNavigationButtons();            // 第一 上一 下一 最后
    QToolButton* addRefreshButton();        // 刷新
    QToolButton* addArrangeButton(const QString& hint = QStringLiteral("排列"));
    QToolButton* addExportButton();         // 导出
    // "浏览" (view_btn): a click shows the grid; its menu holds `leading`,
    // then "表格查看" and "文本查看".
    QToolButton* addViewButton(const QString& caption, const QList<QAction*>& leading = {});
    QMenu* viewMenu() const { return viewMenu_; }
    void addZoomButtons();                  // 放大 缩小
    QToolButton* addExitButton();           // 退出
    void addSeparator();
    // | 刷新 导出 | 第一 上一 下一 最后 | 退出: the end of a plain list's toolbar.
    void addBrowsingButtons();

    // A fold-away band above the list; the window keeps its controls.
    void setCriteriaPanel(QWidget* panel);
    CriteriaBand* criteriaBand() const { return criteria_; }
    // A fold-away band between the criteria and the list (a chart).
    void setChartPanel(QWidget* panel);
    CriteriaBand* chartBand() const { return chartBand_; }

    // Opens the list with a statement; "数据库异常！请联系软件开发者" on failure.
    // `countSql` counts a large result more cheaply (Query::setCountSql);
    // `seekKey` is the order an index serves, if any (Query::setSeekKey).
    // A large result shows its first rows at once and is counted in the
    // background; the status is refreshed while counting and once counted.
    bool openList(const QString& sql, const SqlParams& params = {}, const QString& countSql = QString(),
                  const SeekKey& seekKey = {});
    // "刷新": the text view is listed again, the grid's list reopened.
    void refreshList();

    // "0" grid, "1" text (only with a text listing).
    void setView(const QString& view);
    const QString& view() const { return view_; }

    // Moves in the grid or scrolls the text: "1" first, "2" prior,
    // "3" last, "4" next; other operations only refresh the buttons.
    void recordMove(const QString& operation);
    void updateNavigation();
    NavigationState navigation() const { return navigation_; }

    // A field of the rows the user chose: the selected ones when several
    // can be selected, else the current one; empty values left out.
    QVariantList chosenValues(const QString& field) const;

    void sortByColumn(int column);
    void arrangeColumns();
    // Saved path, "" when nothing was saved.
    QString exportList();
    // The same under another default name than the window's.
    QString exportList(const QString& prefix);
    void zoomText(int points);

    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;
    // Panel text from a statement (setQueryCnt).
    void setQueryCnt(int panel, const QString& sql, const QString& before, const QString& between,
                     const QString& after, const SqlParams& params = {});

    // For tests and other front ends; Qt dialogs otherwise.
    void setFileDialogs(FileDialogs* dialogs);
    FileDialogs& fileDialogs() const { return *dialogs_; }

    // What becoming the active window does: the columns are rebuilt from
    // the settings, colours read again, the status line refreshed.
    void activate();
    // Whether this window is the one the user works in.
    bool isActiveList() const;

signals:
    void activated();

protected:
    // Fills the status panels; called on activation and after reopening.
    virtual void refreshStatus() {}

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addStandardButton(const char* objectName, const QString& caption, const QString& hint,
                                   std::function<void()> action);
    void applyColours();
    void fillMemo();
    void saveLayout();
    void markSortedColumn();
    void applyViewControls();
    void hookSubWindow();
    void followCount();

    AppContext& ctx_;
    ListWindowConfig config_;
    Query list_;
    std::unique_ptr<QueryModel> model_; // after list_: dies first
    std::unique_ptr<ListProgress> progress_;
    QTimer* countTimer_;
    QToolBar* toolBar_;
    QLabel* help_;
    CriteriaBand* criteria_ = nullptr;
    CriteriaBand* chartBand_ = nullptr;
    QSplitter* chartSplit_ = nullptr;
    QList<int> unfoldedSizes_;
    QStackedWidget* views_;
    QueryGrid* grid_;
    QPlainTextEdit* memo_;
    QStatusBar* statusBar_;
    QList<QLabel*> panels_;

    QList<QToolButton*> gridOnly_;
    QList<QToolButton*> zoom_;
    QMenu* viewMenu_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* prior_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;

    QString view_ = QStringLiteral("0");
    bool memoFilled_ = false;
    bool gridShown_ = false;
    NavigationState navigation_;
    SortToggle sortToggle_;
    QString sortedField_;
    bool sortedAscending_ = false;
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs* dialogs_ = nullptr;
    QPointer<QMdiSubWindow> hookedSubWindow_;
    bool shownOnce_ = false;
};

} // namespace velkin
