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

// The chart of an analysis: a red line through the points in their order
// (months along the bottom), or a pie with each slice's name and share.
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

private:
    void showLine();
    void showPie();

    Kind kind_;
    QList<ChartPoint> points_;
};

} // namespace velkin
