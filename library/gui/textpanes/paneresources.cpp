#include "library/gui/textpanes/paneresources.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QThread>
#include <QUrl>

#include "library/common/trace.h"

namespace {

constexpr char pictureSearchPrefix[] = "pictures";
// The mark Qt's own text layout shows for a picture it cannot find.
constexpr char missingPictureMark[] = ":/qt-project.org/styles/commonstyle/images/file-16.png";

// Whether the name is a file name alone: nothing that could reach another directory.
bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral(".."));
}

bool inGuiThread()
{
    return QCoreApplication::instance() != nullptr &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

QImage missingPicture()
{
    QImage mark(QString::fromLatin1(missingPictureMark));
    if (mark.isNull()) {
        // Never an empty picture: the layout would then read the source by its name itself.
        mark = QImage(16, 16, QImage::Format_RGB32);
        mark.fill(Qt::lightGray);
    }
    return mark;
}

// The picture as the document takes it.
QVariant picture(const QImage &image)
{
    if (inGuiThread())
        return QPixmap::fromImage(image);
    return image;
}

} // namespace

namespace paneresources {

QString fileName(const QUrl &source)
{
    // A source with anything besides its scheme and path is nothing a pane reads.
    if (source.hasQuery() || source.hasFragment() || !source.authority().isEmpty())
        return QString();
    const QString scheme = source.scheme();
    const QString path = source.path();
    if (scheme == QLatin1String("qrc"))
        return path.startsWith(QLatin1Char('/')) ? QLatin1Char(':') + path : QString();
    if (scheme.isEmpty())
        return path.startsWith(QLatin1Char(':')) ? path : QString();
    if (scheme == QLatin1String(pictureSearchPrefix) && isBareFileName(path))
        return QLatin1String(pictureSearchPrefix) + QLatin1Char(':') + path;
    return QString();
}

std::optional<QByteArray> read(const QUrl &source)
{
    DORVANEL_TRACE();
    const QString name = fileName(source);
    if (name.isEmpty())
        return std::nullopt;
    // Looked at before it is opened: opening a FIFO would wait for a writer, and a device has no
    // end.
    const QFileInfo info(name);
    if (!info.isFile() || info.size() > maximumBytes)
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size looked at, and a byte more to tell a file that grew since (not the one looked at,
    // and not read past it): a read allocates what it is asked for before it reads.
    const qint64 size = info.size();
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size)
        return std::nullopt;
    return bytes;
}

QVariant load(int type, const QUrl &source)
{
    DORVANEL_TRACE();
    const std::optional<QByteArray> bytes = read(source);
    if (type != QTextDocument::ImageResource)
        return bytes.value_or(QByteArray());
    QImage image;
    if (!bytes || !image.loadFromData(*bytes))
        image = missingPicture();
    return picture(image);
}

} // namespace paneresources
