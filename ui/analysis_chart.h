#pragma once

#include <QList>
#include <QString>
#include <QtCharts/QChartView>

namespace velkin {

// One point of a line or one slice of a pie.
struct ChartPoint {
    QString label;
    double value = 0;
    bool operator==(const ChartPoint&) const = default;
};

// A pie slice's share of the whole in per cent, one decimal, from amounts
// rounded to the fen; 0 when the whole is not above 0.
double pieShare(double value, double total);

// Every how many months the axis names one, so that the names of `count`
// months fit `axisWidth` pixels side by side (1, 2, 3, 4, 6, 12, … months).
int monthLabelStep(int count, int axisWidth, int charWidth);

// One slice as drawn: a point, or the small points of a crowded pie put
// together as "其他".
struct PieSlicePlan {
    QString label;
    double value = 0;
    double share = 0;
    QList<int> points; // indexes into the chart's points
};
QList<PieSlicePlan> planPieSlices(const QList<ChartPoint>& points);

// The chart of an analysis: a red line through the points in their order
// (months along the bottom, as many named as fit), or a pie with a legend
// of each slice's name and share, the wide slices labelled on the pie.
// Antialiased, in the application's font and palette; hovering a point or
// slice shows its value.
class AnalysisChart : public QChartView {
    Q_OBJECT
public:
    enum class Kind { Line, Pie };

    explicit AnalysisChart(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    void setTitle(const QString& title);
    QString title() const;
    void setPoints(const QList<ChartPoint>& points);
    const QList<ChartPoint>& points() const { return points_; }
    // What hovering the point or slice shows ("2026-03：1,234.50元").
    QString hoverText(int index) const;
    // The month names the line's axis shows.
    QStringList monthLabels() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showLine();
    void showPie();
    void placeMonthLabels();

    Kind kind_;
    QList<ChartPoint> points_;
    int labelStep_ = 0;
};

} // namespace velkin
