// The toolbox: perpetual calendar, small calculators and the financial diagnosis.
#pragma once

#include <QHash>
#include <QWidget>

class QListWidget;
class QTabWidget;
class QToolBox;

namespace velkin {

class AppContext;
class CalendarPage;
class ShellServices;
class Tjianpan_frm;

// "生活百宝箱": the calendar, the small calculators and the financial
// diagnosis, one page at a time, chosen from the page bar on the left.
class Ttools_frm final : public QWidget {
    Q_OBJECT
public:
    explicit Ttools_frm(ShellServices& shell, QWidget* parent = nullptr);

    // Shows the page of a page-bar entry ("万年历", "诊断六：偿付比例" …).
    void selectEntry(const QString& entry);
    // Shows the first entry of group 0 ("生活必备小工具") or 1 ("家庭财务诊断").
    void selectGroup(int group);
    // The caption of the one tab shown.
    QString currentPageCaption() const;

    CalendarPage* calendarPage() const { return calendarPage_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addEntry(int group, const QString& entry, QWidget* page, const QString& caption);

    AppContext& ctx_;
    Tjianpan_frm* keypad_;
    QToolBox* RzGroupBar1;
    QList<QListWidget*> groups_;
    QTabWidget* PageControl1;
    QHash<QString, QWidget*> pages_;
    CalendarPage* calendarPage_;
};

} // namespace velkin
