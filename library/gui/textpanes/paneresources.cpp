#include "library/gui/textpanes/paneresources.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextDocument>
#include <QThread>
#include <QUrl>

#include "library/common/trace.h"

namespace {

constexpr char pictureSearchPrefix[] = "pictures";
// The mark Qt's own text layout shows for a picture it cannot find.
constexpr char missingPictureMark[] = ":/qt-project.org/styles/commonstyle/images/file-16.png";

// The characters of a file name that a picture name holds percent-encoded, so that the name reads
// back as a URL's path: the escape character itself, and the starts of a query and a fragment.
constexpr char encodedInPictureNames[] = "%#?";

// Whether the name is a file name alone: one path segment, neither "." nor "..", so nothing that
// could reach another directory (a backslash is a character of a name here, like any other).
bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(QChar::Null));
}

// The file name that a picture name's URL stands for. The editors store "#", "?" and "%"
// encoded, but documents written before held them as typed, where the URL reads "#" and "?" as
// the start of a fragment and a query: those are put back in between.
QString pictureFileName(const QUrl &source)
{
    QString name = source.path(QUrl::FullyDecoded);
    if (source.hasQuery())
        name += QLatin1Char('?') + source.query(QUrl::FullyDecoded);
    if (source.hasFragment())
        name += QLatin1Char('#') + source.fragment(QUrl::FullyDecoded);
    return name;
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

QString pictureName(const QString &fileName)
{
    QString name = QLatin1String(pictureSearchPrefix) + QLatin1Char(':');
    name.reserve(name.size() + fileName.size());
    for (const QChar character : fileName) {
        if (QLatin1String(encodedInPictureNames).contains(character))
            name += QLatin1Char('%') + QString::number(character.unicode(), 16).toUpper();
        else
            name += character;
    }
    return name;
}

QString fileName(const QUrl &source)
{
    if (!source.authority().isEmpty())
        return QString();
    const QString scheme = source.scheme();
    if (scheme == QLatin1String(pictureSearchPrefix)) {
        const QString name = pictureFileName(source);
        return isBareFileName(name) ? QLatin1String(pictureSearchPrefix) + QLatin1Char(':') + name
                                    : QString();
    }
    // A resource with anything besides its scheme and path is nothing a pane reads.
    if (source.hasQuery() || source.hasFragment())
        return QString();
    const QString path = source.path();
    if (scheme == QLatin1String("qrc"))
        return path.startsWith(QLatin1Char('/')) ? QLatin1Char(':') + path : QString();
    if (scheme.isEmpty())
        return path.startsWith(QLatin1Char(':')) ? path : QString();
    return QString();
}

namespace {

// The file of the source when a pane may read it: looked at before it is opened, as opening a
// FIFO would wait for a writer, and a device has no end. Empty otherwise.
QString readableFile(const QUrl &source, qint64 &size)
{
    const QString name = fileName(source);
    if (name.isEmpty())
        return name;
    const QFileInfo info(name);
    if (!info.isFile() || info.size() > maximumBytes)
        return QString();
    size = info.size();
    return name;
}

} // namespace

std::optional<QByteArray> read(const QUrl &source)
{
    DORVANEL_TRACE();
    qint64 size = 0;
    const QString name = readableFile(source, size);
    if (name.isEmpty())
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size looked at, and a byte more to tell a file that grew since (not the one looked at,
    // and not read past it): a read allocates what it is asked for before it reads.
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size)
        return std::nullopt;
    return bytes;
}

QSize pictureSize(const QUrl &source)
{
    DORVANEL_TRACE();
    qint64 size = 0;
    const QString name = readableFile(source, size);
    if (name.isEmpty())
        return QSize();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QSize();
    QImageReader reader(&file);
    return reader.size();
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
