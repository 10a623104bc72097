/*
 * Shows a month view under a bar of combos and check boxes, with the boxes' states kept under
 * [calendar] in the application settings. The year, month and day combos carry their numbers as
 * item data. locate reads them and moves the view to that solar date, or, with the style combo on
 * its second item, to the solar date of that lunar date. Each box's user click runs its apply
 * method, which sets the view and writes "1" or "0" back. restoreSettings ticks the boxes from the
 * settings and then calls all three applies itself.
 */
#include "tools/calendar_page.h"

#include "data/app_context.h"
#include "data/ini_file.h"
#include "data/prompter.h"
#include "tools/calendar_view.h"
#include "tools/lunar_calendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Settings section holding the ftv, lunar and gz keys.
const QString kCalendar = QStringLiteral("calendar");
// The years whose solar and lunar dates the calendar computes.
constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2099;

// Items from..to inclusive, each with the number as both text and data, so callers read
// currentData rather than the index.
QComboBox* numbers(QWidget* parent, const char* name, int from, int to)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (int n = from; n <= to; ++n)
        combo->addItem(QString::number(n), n);
    return combo;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& caption)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

} // namespace

CalendarPage::CalendarPage(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), LssCalendar1(new CalendarView(ctx.clock(), this)),
      style_cmb(new QComboBox(this)), year_cmb(numbers(this, "year_cmb", kFirstYear, kLastYear)),
      month_cmb(numbers(this, "month_cmb", 1, 12)), day_cmb(numbers(this, "day_cmb", 1, 31)),
      ftv_chk(box(this, "ftv_chk", QStringLiteral("不显示节日"))),
      lunar_chk(box(this, "lunar_chk", QStringLiteral("不显示农历"))),
      gz_chk(box(this, "gz_chk", QStringLiteral("显示为干支")))
{
    LssCalendar1->setFontSizes(15, 15, 12);
    style_cmb->setObjectName(QStringLiteral("style_cmb"));
    style_cmb->addItems({QStringLiteral("公历"), QStringLiteral("农历")});
    const QDate today = ctx.clock().today();
    // Looked up by data; a year outside 1901–2099 gives -1, which leaves no year selected.
    year_cmb->setCurrentIndex(year_cmb->findData(today.year()));
    // Months and days start with 1 at index 0; every month offers days 1–31, and locate checks the
    // result.
    month_cmb->setCurrentIndex(today.month() - 1);
    day_cmb->setCurrentIndex(today.day() - 1);

    auto* locateButton = new QPushButton(QStringLiteral("快速定位"), this);
    locateButton->setObjectName(QStringLiteral("locate_btn"));
    locateButton->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(style_cmb);
    bar->addWidget(year_cmb);
    bar->addWidget(new QLabel(QStringLiteral("年"), this));
    bar->addWidget(month_cmb);
    bar->addWidget(new QLabel(QStringLiteral("月"), this));
    bar->addWidget(day_cmb);
    bar->addWidget(new QLabel(QStringLiteral("日"), this));
    bar->addWidget(locateButton);
    bar->addSpacing(24);
    bar->addWidget(ftv_chk);
    bar->addWidget(lunar_chk);
    bar->addWidget(gz_chk);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(LssCalendar1, 1);

    // clicked is emitted only by user action, not by setChecked, which is why restoreSettings
    // applies the boxes itself.
    connect(locateButton, &QPushButton::clicked, this, &CalendarPage::locate);
    connect(ftv_chk, &QCheckBox::clicked, this, &CalendarPage::applyFestivals);
    connect(lunar_chk, &QCheckBox::clicked, this, &CalendarPage::applyLunar);
    connect(gz_chk, &QCheckBox::clicked, this, &CalendarPage::applyChineseEra);
}

void CalendarPage::restoreSettings()
{
    // Anything but "0", a missing key included, ticks the box.
    const IniFile& settings = ctx_.settings();
    ftv_chk->setChecked(settings.GetIniValue(kCalendar, QStringLiteral("ftv")) != QLatin1String("0"));
    lunar_chk->setChecked(settings.GetIniValue(kCalendar, QStringLiteral("lunar")) != QLatin1String("0"));
    gz_chk->setChecked(settings.GetIniValue(kCalendar, QStringLiteral("gz")) != QLatin1String("0"));
    // Applying also rewrites each value as "1" or "0".
    applyFestivals();
    applyChineseEra();
    applyLunar();
}

void CalendarPage::applyFestivals()
{
    // The caption reads as a "don't show" choice, so a ticked box hides festivals; lunar_chk works
    // the same way, while gz_chk is passed as it stands.
    LssCalendar1->setShowFestivals(!ftv_chk->isChecked());
    ctx_.settings().setIniValue(kCalendar, QStringLiteral("ftv"), ftv_chk->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void CalendarPage::applyLunar()
{
    LssCalendar1->setShowLunar(!lunar_chk->isChecked());
    ctx_.settings().setIniValue(kCalendar, QStringLiteral("lunar"), lunar_chk->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void CalendarPage::applyChineseEra()
{
    LssCalendar1->setChineseEra(gz_chk->isChecked());
    ctx_.settings().setIniValue(kCalendar, QStringLiteral("gz"), gz_chk->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void CalendarPage::locate()
{
    const int year = year_cmb->currentData().toInt();
    const int month = month_cmb->currentData().toInt();
    const int day = day_cmb->currentData().toInt();
    // Index 0 is "公历": the numbers must form a valid Gregorian date, so for example 2023-2-30 only
    // brings a warning.
    if (style_cmb->currentIndex() == 0) {
        const QDate date(year, month, day);
        if (!date.isValid()) {
            ctx_.prompter().warning(kSystemTitle, QStringLiteral("%1-%2-%3 不是一个有效的日期！").arg(year).arg(month).arg(day));
            return;
        }
        LssCalendar1->setDate(date);
        return;
    }
    // Otherwise they are a lunar year, month and day. When toSolar finds no such day, the warning
    // names the day by dayName, or by its number if dayName returns an empty string.
    const std::optional<QDate> solar = LunarCalendar::toSolar({year, month, day, false});
    if (!solar) {
        ctx_.prompter().warning(kSystemTitle,
                                QStringLiteral("农历%1年%2没有%3！").arg(year).arg(LunarCalendar::monthName(month, false),
                                                                             LunarCalendar::dayName(day).isEmpty()
                                                                                 ? QString::number(day)
                                                                                 : LunarCalendar::dayName(day)));
        return;
    }
    LssCalendar1->setDate(*solar);
}

} // namespace velkin
