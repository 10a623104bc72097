#include "ui/analysis_chart.h"

#include "data/column_kinds.h"
#include "data/money.h"

#include <QApplication>
#include <QToolTip>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

// Slices smaller than this share keep their label for the tooltip, so that
// small slices do not crowd the pie with overlapping texts.
constexpr double kLabelledShare = 5.0;

// Neighbouring slices in clearly different colours.
const QList<QColor>& sliceColours()
{
    static const QList<QColor> colours{
        QColor(0x4E, 0x79, 0xA7), QColor(0xF2, 0x8E, 0x2B), QColor(0xE1, 0x57, 0x59), QColor(0x76, 0xB7, 0xB2),
        QColor(0x59, 0xA1, 0x4F), QColor(0xED, 0xC9, 0x48), QColor(0xB0, 0x7A, 0xA1), QColor(0xFF, 0x9D, 0xA7),
        QColor(0x9C, 0x75, 0x5F), QColor(0xBA, 0xB0, 0xAC), QColor(0x86, 0xBC, 0xB6), QColor(0xD3, 0x72, 0x95),
    };
    return colours;
}

QString amountText(double value)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(MyRound(2, value), 'f', 2) + QStringLiteral("元");
}

} // namespace

double pieShare(double value, double total)
{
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
    // Lines carry one series and pies name their slices: no legend.
    c->legend()->setVisible(false);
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
    // A lone month would draw nothing without its mark.
    series->setPointsVisible(points_.size() == 1);
    QStringList labels;
    double low = 0;
    double high = 0;
    for (int i = 0; i < points_.size(); ++i) {
        series->append(i, points_.at(i).value);
        labels << points_.at(i).label;
        low = std::min(low, points_.at(i).value);
        high = std::max(high, points_.at(i).value);
    }
    QChart* c = chart();
    c->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels.isEmpty() ? QStringList{QString()} : labels);
    x->setLabelsFont(QApplication::font());
    x->setGridLineVisible(false);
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
    connect(series, &QLineSeries::hovered, this, [this](const QPointF& at, bool entered) {
        if (entered)
            QToolTip::showText(QCursor::pos(), hoverText(int(std::lround(at.x()))), this);
        else
            QToolTip::hideText();
    });
}

void AnalysisChart::showPie()
{
    auto* series = new QPieSeries;
    // Room above and below for the labels of the top and bottom slices.
    series->setPieSize(0.6);
    series->setVerticalPosition(0.55);
    // The largest slice starts at three o'clock: its label clears the title.
    series->setPieStartAngle(90);
    series->setPieEndAngle(450);
    double total = 0;
    for (const ChartPoint& p : std::as_const(points_))
        total += std::max(0.0, MyRound(2, p.value));
    for (int i = 0; i < points_.size(); ++i) {
        const ChartPoint& p = points_.at(i);
        const double share = pieShare(p.value, total);
        QPieSlice* slice = series->append(QStringLiteral("%1 %2%").arg(p.label).arg(share, 0, 'f', 1),
                                          std::max(0.0, p.value));
        slice->setLabelVisible(share >= kLabelledShare);
        slice->setLabelFont(QApplication::font());
        const QColor colour = sliceColours().at(i % sliceColours().size());
        slice->setBrush(colour);
        slice->setPen(QPen(Qt::white, 1));
        slice->setLabelColor(palette().text().color());
        connect(slice, &QPieSlice::hovered, this, [this, slice, i](bool entered) {
            slice->setExploded(entered);
            if (entered)
                QToolTip::showText(QCursor::pos(), hoverText(i), this);
            else
                QToolTip::hideText();
        });
    }
    chart()->addSeries(series);
}

} // namespace velkin
