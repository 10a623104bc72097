#include "app/app_icon.h"

#include "platform/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace velkin {

namespace {

QPixmap paintIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // The book.
    QLinearGradient cover(0, 4, 0, 60);
    cover.setColorAt(0, QColor(0x3F, 0xA3, 0x5B));
    cover.setColorAt(1, QColor(0x1E, 0x6B, 0x37));
    QPainterPath book;
    book.addRoundedRect(QRectF(6, 4, 46, 56), 6, 6);
    p.fillPath(book, cover);
    p.setPen(QPen(QColor(0x14, 0x4D, 0x27), 1.5));
    p.drawPath(book);
    p.fillRect(QRectF(12, 4, 3, 56), QColor(0x14, 0x4D, 0x27, 140));
    p.setPen(QPen(QColor(255, 255, 255, 150), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int y : {16, 24, 32})
        p.drawLine(QPointF(20, y), QPointF(44, y));

    // The coin.
    QRadialGradient gold(QPointF(42, 42), 18, QPointF(37, 37));
    gold.setColorAt(0, QColor(0xFF, 0xE8, 0x8A));
    gold.setColorAt(0.7, QColor(0xF2, 0xB6, 0x1F));
    gold.setColorAt(1, QColor(0xC7, 0x85, 0x0A));
    p.setBrush(gold);
    p.setPen(QPen(QColor(0x9A, 0x63, 0x05), 1.5));
    p.drawEllipse(QPointF(44, 44), 16, 16);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(QColor(0x7A, 0x4A, 0x00));
    p.drawText(QRectF(28, 28, 32, 32), Qt::AlignCenter, QStringLiteral("¥"));
    return pixmap;
}

} // namespace

QIcon appIcon()
{
    static const QIcon icon = [] {
        QIcon built;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            built.addPixmap(paintIcon(size));
        return built;
    }();
    return icon;
}

bool saveAppIconPng(const QString& path)
{
    WholeFile file(path);
    return makePrivateFolder(QFileInfo(path).absolutePath()) && file.open() && paintIcon(256).save(file.device(), "PNG")
           && file.commit();
}

} // namespace velkin
