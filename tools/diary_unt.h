// The diary window.
#pragma once

#include <QDate>
#include <QWidget>

class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velkin {

class AppContext;
class ShellServices;
class Tcalendar_frm;

// "家庭日记本": the logged-in account's diary entries under a year, month
// and day tree, and the editor of one entry. No edit is lost: every way of
// leaving or replacing unsaved text asks first.
class Tdiary_frm final : public QWidget {
    Q_OBJECT
public:
    explicit Tdiary_frm(ShellServices& shell, QWidget* parent = nullptr);

    // Opening: the year nodes, today's entry, the editor's settings.
    void init();

    // The date being shown; invalid when none is chosen.
    QDate currentDate() const { return currentDate_; }
    bool entryExists() const { return entryExists_; }
    bool isModified() const;

    // Shows a date's entry (step 4), asking first about unsaved changes.
    void showDate(const QDate& date);
    // Selects the day node of a date, loading the year and month nodes on
    // the way; false when the tree has no node for it.
    bool locateDate(const QDate& date);
    // "保存"; false when nothing was written.
    bool save();
    // "新建": picks a date in the calendar dialog.
    void newEntry();
    // "今天的日记".
    void todaysEntry();
    // "删除".
    void deleteEntry();
    // "插入时间": kind 0 date, 1 time, 2 date and time.
    void insertTime(int kind);
    void previousNode();
    void nextNode();

    Tcalendar_frm* calendarDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum NodeKind { YearNode = 1, MonthNode, DayNode, Placeholder };

    void buildToolbars();
    void buildFormatBar(QToolButton* insertTimeButton);
    void reloadTree();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, NodeKind kind, const QString& text, const QVariant& key);
    void fillChildren(QTreeWidgetItem* item);
    QTreeWidgetItem* findChildNode(QTreeWidgetItem* parent, const QVariant& key);
    QTreeWidgetItem* dayNode(const QDate& date);
    void nodeSelected(QTreeWidgetItem* item);
    void showTreeMenu(const QPoint& pos);

    // Asks about unsaved changes (Yes saves, No drops them); false when the
    // text must stay: Cancel, or the save failed. Saves without asking when
    // the session ends.
    bool confirmLeaving(const QString& question);
    void load(const QDate& date);
    void startBlankEntry(const QDate& date);
    bool refuseWithoutDate();

    void applyEditorSettings();
    void chooseFont(const QString& family);
    void chooseSize(const QString& size);
    void chooseColour(const QString& key);
    void flipStyle(const QString& key);
    QString setting(const QString& key) const;

    ShellServices& shell_;
    AppContext& ctx_;
    QDate currentDate_;
    QDate loadedDate_;
    bool entryExists_ = false;
    bool locating_ = false;
    Tcalendar_frm* calendar_ = nullptr;

    QTreeWidget* TreeView1;
    QPlainTextEdit* Memo1;
    QComboBox* cmb_fontName;
    QComboBox* cmb_fongsize;
    QMenu* insertTimeMenu_;
    QAction* dateAction_;
    QAction* timeAction_;
    QAction* dateTimeAction_;
    QAction* copyAction_;
};

} // namespace velkin
