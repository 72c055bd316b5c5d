// Draws the program's own pictures into client/resources: the window icon (a shield with a key)
// and the log-on picture. Run through scripts/draw-images.sh; the results are committed.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

// Paints two pictures in memory and writes them below the directory named by the single argument:
// a 32-pixel PNG icon and a 400 by 120 JPEG. The shield outline follows a rectangle and the key a
// scale factor, so one icon routine serves both the small icon and the 96-pixel copy set into the
// larger picture. Both saves are attempted, and the exit status is 0 only if both succeed.
QPainterPath shieldPath(const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.center().x(), r.top());
    path.cubicTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.12, r.left(),
                 r.top() + r.height() * 0.12, r.left(), r.top() + r.height() * 0.14);
    path.lineTo(r.left(), r.top() + r.height() * 0.45);
    path.cubicTo(r.left(), r.top() + r.height() * 0.75, r.center().x() - r.width() * 0.2,
                 r.bottom() - r.height() * 0.08, r.center().x(), r.bottom());
    path.cubicTo(r.center().x() + r.width() * 0.2, r.bottom() - r.height() * 0.08, r.right(),
                 r.top() + r.height() * 0.75, r.right(), r.top() + r.height() * 0.45);
    path.lineTo(r.right(), r.top() + r.height() * 0.14);
    path.cubicTo(r.right(), r.top() + r.height() * 0.12, r.left() + r.width() * 0.7,
                 r.top() + r.height() * 0.12, r.center().x(), r.top());
    path.closeSubpath();
    return path;
}

// Shapes are in key units with the origin at the centre of the bow, so bow is where that centre
// lands. The hole is erased rather than painted, which takes the shield behind it away too and
// needs an image with an alpha channel.
void drawKey(QPainter &p, const QPointF &bow, qreal scale, const QColor &colour)
{
    p.save();
    p.translate(bow);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath key;
    key.addEllipse(QPointF(0, 0), 4.2, 4.2);
    key.addRect(QRectF(-1.2, 3.0, 2.4, 10.0));
    key.addRect(QRectF(1.0, 9.0, 2.8, 1.8));
    key.addRect(QRectF(1.0, 11.4, 2.0, 1.6));
    // The bow and shaft overlap between y 3.0 and 4.2; the default odd-even rule would leave a gap
    // there.
    key.setFillRule(Qt::WindingFill);
    p.drawPath(key.simplified());
    p.setBrush(QColor(255, 255, 255, 0));
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QPointF(0, 0), 1.7, 1.7);
    p.restore();
}

QImage shieldKeyIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the area outside the shield must be cleared.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(size * 0.09, size * 0.04, size * 0.82, size * 0.92);
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0.0, QColor(66, 133, 199));
    fill.setColorAt(1.0, QColor(24, 63, 122));
    p.setPen(QPen(QColor(16, 40, 80), size / 32.0));
    p.setBrush(fill);
    p.drawPath(shieldPath(r));
    drawKey(p, QPointF(size * 0.5, size * 0.36), size / 32.0, QColor(245, 198, 64));
    return image;
}

QImage logonPicture()
{
    const QSize size(400, 120);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0.0, QColor(20, 46, 92));
    sky.setColorAt(1.0, QColor(58, 118, 176));
    p.fillRect(image.rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    // Starting at -120 lets the slanted lines cover the upper left corner; the first ends at (0,
    // 0).
    for (int x = -size.height(); x < size.width(); x += 14)
        p.drawLine(x, size.height(), x + size.height(), 0);
    QImage icon = shieldKeyIcon(96);
    // A top margin of 12 centres the 96-pixel icon in the height of 120.
    p.drawImage(QPointF(20, 12), icon);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(132, 22, 260, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Dorvanel"));
    font.setPixelSize(14);
    font.setBold(false);
    // The painter keeps its own copy of the font, so the changed one must be set again.
    p.setFont(font);
    p.setPen(QColor(220, 230, 245));
    p.drawText(QRectF(134, 66, 260, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Secure documents and messages"));
    return image;
}

bool save(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the count check because Qt removes its own options from argc; text drawing
    // needs it as well.
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-images RESOURCE_DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = save(shieldKeyIcon(32), root + QStringLiteral("/icons/32x32/shield_key.png"), "PNG");
    // The call stands left of && so that it runs even when the icon failed.
    ok = save(logonPicture(), root + QStringLiteral("/images/login.jpg"), "JPEG", 90) && ok;
    return ok ? 0 : 1;
}
