/*
 * Checks saveAnalyChart, which asks a file dialog for a name and saves the chart view as a BMP
 * picture in the export folder. FakeFileDialogs answers each question from its answers list and
 * records the name and folder it was offered; an empty answer acts as cancel. The chart is a
 * three-point line series in a 320×200 view, and the saved picture must match the view's size.
 */
#include "ui/chart_picture.h"
#include "data/export_names.h"

#include "support/fake_file_dialogs.h"
#include "support/test_context.h"

#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLineSeries>
#include <QTest>

using namespace velkin;

class ChartPictureTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<QChartView> chart;
    test::FakeFileDialogs dialogs;

    // Queues one dialog answer and returns the saved path, which is empty when nothing was saved.
    QString save(const QString& answer)
    {
        dialogs.answers = {answer};
        return saveAnalyChart(t->ctx(), chart.get(), QStringLiteral("支出分析_2026-12-13"), dialogs);
    }
    QStringList savedFiles() const { return QDir(exportFolder(t->ctx())).entryList(QDir::Files, QDir::Name); }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        auto* series = new QLineSeries;
        series->append({{1, 30}, {2, 45}, {3, 12}});
        chart = std::make_unique<QChartView>();
        chart->chart()->addSeries(series);
        chart->resize(320, 200);
    }

    void cleanup()
    {
        chart.reset();
        t.reset();
    }

    void aTypedExtensionIsNotDoubled()
    {
        const QString folder = exportFolder(t->ctx());
        // A name typed without an extension gets .bmp added, and a name already ending in .bmp is
        // not given a second one.
        QCOMPARE(save(QStringLiteral("结果")), folder + "结果.bmp");
        QCOMPARE(dialogs.offeredName, QStringLiteral("支出分析_2026-12-13"));
        QCOMPARE(dialogs.offeredFolder, folder);
        QCOMPARE(save(QStringLiteral("图表.bmp")), folder + "图表.bmp");
        QCOMPARE(savedFiles(), (QStringList{"图表.bmp", "结果.bmp"}));

        QImage picture(folder + "结果.bmp", "BMP");
        QCOMPARE(picture.size(), chart->size());
        QVERIFY(t->prompter.messages.isEmpty());
    }

    // Cancelling returns an empty path without a message; a folder that does not exist also
    // returns empty and gives one failure prompt.
    void cancelSavesNothingAndAFailureSaysSo()
    {
        QCOMPARE(save(QString()), QString());
        QVERIFY(savedFiles().isEmpty());
        QVERIFY(t->prompter.messages.isEmpty());
        QCOMPARE(save(t->appDir() + "no such folder/结果"), QString());
        QCOMPARE(t->prompter.texts(), QStringList{"保存失败！"});
    }
};

QTEST_MAIN(ChartPictureTest)
#include "chart_picture_test.moc"
