/*
 * Asks the dialogs for a name in the export folder, turns it into a bitmap path, writes a grab of
 * the chart widget there as BMP through a WholeFile, and reports any failure through the context's
 * prompter before returning an empty string.
 */
#include "ui/chart_picture.h"

#include "data/app_context.h"
#include "data/export_names.h"
#include "data/file_dialogs.h"
#include "data/prompter.h"
#include "platform/whole_file.h"
#include "ui/qt_file_dialogs.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace velkin {

QString saveAnalyChart(AppContext& ctx, QWidget* chart, const QString& defaultName, FileDialogs& dialogs)
{
    const QString chosen =
        dialogs.saveFileName(exportFolder(ctx), defaultName, QStringLiteral("位图文件 (*.bmp)"), QString());
    if (chosen.isEmpty())
        return QString();
    const QString path = bitmapFileName(chosen);
    bool saved = false;
    {
        // The block ends the busy cursor and the file before the error prompt is shown.
        BusyCursor busy;
        WholeFile file(path);
        // Each step runs only if the one before it succeeded: a null chart, a failed open, a
        // failed encode or a failed commit leaves saved false, and commit comes only after the
        // image is written.
        saved = chart && file.open() && chart->grab().toImage().save(file.device(), "BMP") && file.commit();
    }
    if (!saved) {
        ctx.prompter().error(kSystemTitle, QStringLiteral("保存失败！"));
        return QString();
    }
    return path;
}

} // namespace velkin
