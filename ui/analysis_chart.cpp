/*
 * Draws analysis results with Qt Charts as a line or a pie. setPoints stores the points, removes
 * the old series and axes, and then builds either showLine or showPie. Three free functions do the
 * arithmetic: pieShare rounds to the fen and then to one decimal per cent, planPieSlices folds
 * small slices of a crowded pie into "其他", and monthLabelStep thins the month labels.
 * placeMonthLabels runs once the line is built and again on every resize; labelStep_ remembers the
 * last step so that the labels are rebuilt only when it changes. Hover texts are worked out from
 * points_ by index.
 */
#include "ui/analysis_chart.h"

#include "data/column_kinds.h"
#include "data/money.h"

#include <QApplication>
#include <QFontMetrics>
#include <QToolTip>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

// Slices at least this share wide carry their label on the pie: narrower
// ones would put labels on top of each other. The legend names them all.
constexpr double kLabelledShare = 10.0;
// With more slices than this, those below kGroupedShare become one "其他".
constexpr int kSlicesBeforeGrouping = 8;
// Grouping happens only with more than kSlicesBeforeGrouping points. A pie of 5 points keeps even
// a 0.5% slice on its own.
constexpr double kGroupedShare = 2.0;
// Room a month label needs on the axis, in average character widths.
constexpr int kLabelChars = 9;

// Neighbouring slices in clearly different colours.
const QList<QColor>& sliceColours()
{
    // Slice s takes colour s modulo the list's size, so a thirteenth slice reuses the first
    // colour.
    static const QList<QColor> colours{
        QColor(0x4E, 0x79, 0xA7), QColor(0xF2, 0x8E, 0x2B), QColor(0xE1, 0x57, 0x59), QColor(0x76, 0xB7, 0xB2),
        QColor(0x59, 0xA1, 0x4F), QColor(0xED, 0xC9, 0x48), QColor(0xB0, 0x7A, 0xA1), QColor(0xFF, 0x9D, 0xA7),
        QColor(0x9C, 0x75, 0x5F), QColor(0xBA, 0xB0, 0xAC), QColor(0x86, 0xBC, 0xB6), QColor(0xD3, 0x72, 0x95),
    };
    return colours;
}

QString amountText(double value)
{
    // Amounts show with two decimals and Chinese digit grouping, so 1234.5 becomes "1,234.50元".
    return QLocale(QLocale::Chinese, QLocale::China).toString(MyRound(2, value), 'f', 2) + QStringLiteral("元");
}

} // namespace

int monthLabelStep(int count, int axisWidth, int charWidth)
{
    if (count <= 1)
        return 1;
    // The max calls keep the divisions off zero for a zero character width or a narrow axis.
    // Example: axisWidth 600 and charWidth 7 fit 600 / 63 = 9 labels. With 30 months, needed is
    // ceil(30 / 9) = 4, which gives step 4; with 100 months, needed is 12, which gives step 12.
    const int fitting = std::max(1, axisWidth / std::max(1, kLabelChars * charWidth));
    const int needed = (count + fitting - 1) / fitting;
    // Steps that keep the labels on the same months of every year.
    for (int step : {1, 2, 3, 4, 6, 12, 24, 36, 60, 120})
        if (step >= needed)
            return step;
    // Past ten years per label the step is the bare need: 2000 months on 9 labels give 223.
    return needed;
}

QList<PieSlicePlan> planPieSlices(const QList<ChartPoint>& points)
{
    // Negative amounts add nothing to the total, and their slices are drawn with value 0.
    double total = 0;
    for (const ChartPoint& p : points)
        total += std::max(0.0, MyRound(2, p.value));
    QList<PieSlicePlan> plan;
    PieSlicePlan others;
    others.label = QStringLiteral("其他");
    for (int i = 0; i < points.size(); ++i) {
        const double share = pieShare(points.at(i).value, total);
        // Example: with 10 points, two of which have shares 1.5 and 0.5, both go into "其他" and its
        // share is worked out from their summed value.
        if (points.size() > kSlicesBeforeGrouping && share < kGroupedShare) {
            others.points << i;
            others.value += std::max(0.0, points.at(i).value);
            continue;
        }
        // Unfolded slices keep the points' order; "其他" always comes last.
        plan.append({points.at(i).label, std::max(0.0, points.at(i).value), share, {int(i)}});
    }
    // One small slice stays itself: "其他" would only rename it.
    if (others.points.size() == 1) {
        const int i = others.points.first();
        plan.append({points.at(i).label, others.value, pieShare(points.at(i).value, total), {i}});
    } else if (!others.points.isEmpty()) {
        others.share = pieShare(others.value, total);
        plan.append(others);
    }
    return plan;
}

double pieShare(double value, double total)
{
    // Example: value 33.333 and total 100 give 33.33 / 100 × 100 = 33.33, shown as 33.3. A total
    // of 0 or less gives 0, which avoids dividing by zero.
    const double whole = MyRound(2, total);
    if (whole <= 0)
        return 0;
    return MyRound(1, MyRound(2, value) / whole * 100);
}

AnalysisChart::AnalysisChart(Kind kind, QWidget* parent) : QChartView(parent), kind_(kind)
{
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    QChart* c = chart();
    c->setTheme(QChart::ChartThemeLight);
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(6, 6, 6, 6));
    c->setBackgroundBrush(palette().base());
    c->setAnimationOptions(QChart::NoAnimation);
    QFont titleFont = QApplication::font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    titleFont.setBold(true);
    c->setTitleFont(titleFont);
    c->legend()->setFont(QApplication::font());
    c->legend()->setAlignment(Qt::AlignRight);
    c->legend()->setVisible(false);
    // An empty line or pie is built at once, so the chart has its layout before any points arrive.
    setPoints({});
}

void AnalysisChart::setTitle(const QString& title)
{
    chart()->setTitle(title);
}

QString AnalysisChart::title() const
{
    return chart()->title();
}

void AnalysisChart::setPoints(const QList<ChartPoint>& points)
{
    points_ = points;
    // monthLabelStep never returns 0, so after new points the next placement always rebuilds the
    // labels.
    labelStep_ = 0;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes())
        c->removeAxis(axis);
    if (kind_ == Kind::Line)
        showLine();
    else
        showPie();
}

QString AnalysisChart::hoverText(int index) const
{
    if (index < 0 || index >= points_.size())
        return QString();
    const ChartPoint& p = points_.at(index);
    QString text = p.label + QStringLiteral("：") + amountText(p.value);
    if (kind_ == Kind::Pie) {
        // The total is formed the same way as in planPieSlices, so a point's hover share agrees
        // with its slice's share.
        double total = 0;
        for (const ChartPoint& q : points_)
            total += std::max(0.0, MyRound(2, q.value));
        text += QStringLiteral("（%1%）").arg(pieShare(p.value, total), 0, 'f', 1);
    }
    return text;
}

void AnalysisChart::showLine()
{
    auto* series = new QLineSeries;
    QPen pen(Qt::red);
    pen.setWidthF(2);
    series->setPen(pen);
    // Both bounds start at 0, so the value axis always includes 0.
    double low = 0;
    double high = 0;
    for (int i = 0; i < points_.size(); ++i) {
        series->append(i, points_.at(i).value);
        low = std::min(low, points_.at(i).value);
        high = std::max(high, points_.at(i).value);
    }
    if (points_.size() == 1) {
        // A lone month is a short level line with its mark, not a lost dot.
        series->clear();
        series->append(-0.25, points_.first().value);
        series->append(0.25, points_.first().value);
        series->setPointsVisible(true);
        series->setMarkerSize(9);
    }
    QChart* c = chart();
    c->legend()->setVisible(false);
    c->addSeries(series);
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Each point gets half a unit on either side. With no points the range stays -0.5 to 0.5.
    x->setRange(-0.5, std::max<qsizetype>(points_.size(), 1) - 0.5);
    x->setLabelsFont(QApplication::font());
    x->setGridLineVisible(false);
    x->setTruncateLabels(false);
    auto* y = new QValueAxis;
    // Whole-number labels need a span of some size to stay distinct.
    y->setRange(low, std::max(high, low + 10));
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelsFont(QApplication::font());
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    placeMonthLabels();
    connect(series, &QLineSeries::hovered, this, [this](const QPointF& at, bool entered) {
        // The hovered spot lies anywhere on the line, and rounding x picks the nearest month. For
        // a lone point, both ends of its segment (±0.25) round to index 0.
        if (entered)
            QToolTip::showText(QCursor::pos(), hoverText(int(std::lround(at.x()))), this);
        else
            QToolTip::hideText();
    });
}

QStringList AnalysisChart::monthLabels() const
{
    QStringList shown;
    if (auto* x = qobject_cast<QCategoryAxis*>(chart()->axes(Qt::Horizontal).value(0)))
        shown = x->categoriesLabels();
    return shown;
}

void AnalysisChart::placeMonthLabels()
{
    auto* x = qobject_cast<QCategoryAxis*>(chart()->axes(Qt::Horizontal).value(0));
    if (!x)
        return;
    // Before the first layout the plot area can still be 0 wide; the widget's width less 80 pixels
    // stands in for it until then.
    const int axisWidth = int(chart()->plotArea().width() > 0 ? chart()->plotArea().width() : width() - 80);
    const int step = monthLabelStep(int(points_.size()), axisWidth, QFontMetrics(x->labelsFont()).averageCharWidth());
    // An unchanged step with labels already in place needs no rebuild, so repeated resizes are
    // cheap.
    if (step == labelStep_ && !x->categoriesLabels().isEmpty())
        return;
    labelStep_ = step;
    for (const QString& label : x->categoriesLabels())
        x->remove(label);
    // Labels sit on months 0, step, 2·step and so on, each placed at its own index.
    for (int i = 0; i < points_.size(); i += step)
        x->append(points_.at(i).label, i);
}

void AnalysisChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // A pie has no axis to relabel.
    if (kind_ == Kind::Line)
        placeMonthLabels();
}

void AnalysisChart::showPie()
{
    auto* series = new QPieSeries;
    // Room above and below for the labels of the top and bottom slices.
    series->setPieSize(0.7);
    series->setVerticalPosition(0.53);
    // The largest slice starts at three o'clock: its label clears the title.
    series->setPieStartAngle(90);
    series->setPieEndAngle(450);
    const QList<PieSlicePlan> plan = planPieSlices(points_);
    for (int s = 0; s < plan.size(); ++s) {
        const PieSlicePlan& part = plan.at(s);
        // The slice's name carries its share, for example "餐饮 12.5%", and the legend shows that
        // name.
        QPieSlice* slice = series->append(QStringLiteral("%1 %2%").arg(part.label).arg(part.share, 0, 'f', 1), part.value);
        // Slices under 10% show no label on the pie; only the legend names them.
        slice->setLabelVisible(part.share >= kLabelledShare);
        slice->setLabelFont(QApplication::font());
        const QColor colour = sliceColours().at(s % sliceColours().size());
        slice->setBrush(colour);
        slice->setPen(QPen(Qt::white, 1));
        slice->setLabelColor(palette().text().color());
        QStringList hover;
        for (int i : part.points)
            hover << hoverText(i);
        // Each slice's hover text is built once, with one line per point it covers, so "其他" lists
        // each folded point. The hovered slice is pulled out from the pie while the mouse is over
        // it.
        connect(slice, &QPieSlice::hovered, this, [this, slice, text = hover.join(QLatin1Char('\n'))](bool entered) {
            slice->setExploded(entered);
            if (entered)
                QToolTip::showText(QCursor::pos(), text, this);
            else
                QToolTip::hideText();
        });
    }
    chart()->addSeries(series);
    // The legend names every slice, also those too narrow for a label.
    chart()->legend()->setVisible(!plan.isEmpty());
}

} // namespace velkin
