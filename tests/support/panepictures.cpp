/*
 * Builds one-colour PNG pictures in memory, counts the pixels of a colour, and serves a picture
 * through a FIFO from a thread. The thread blocks in open() until a reader comes, writes the
 * picture, closes its end and waits again. The destructor sets m_stop and then opens the FIFO as a
 * reader itself to wake the thread, so that it can be joined.
 */
#include "tests/support/panepictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

QByteArray pictureOf(const QColor &colour)
{
    QImage image(testPictureWidth, testPictureHeight, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int pixelsOf(const QImage &image, const QColor &colour)
{
    // RGB32 pixels read back with alpha 255, as QColor::rgb() gives it, so the comparison rests on
    // the colour alone.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            count += pixels.pixel(x, y) == colour.rgb() ? 1 : 0;
    return count;
}

FeedingFifo::FeedingFifo(const QString &path, const QByteArray &picture)
    : m_path(QFile::encodeName(path)), m_picture(picture)
{
    m_made = ::mkfifo(m_path.constData(), 0600) == 0;
    if (m_made)
        m_writer = std::thread([this] { feed(); });
}

FeedingFifo::~FeedingFifo()
{
    if (!m_made)
        return;
    m_stop = true;
    // A reader that does not wait lets the writer's open return, and the writer stops.
    const int release = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
    // The read end stays open until the join, so that a writer not yet in its open() still finds a
    // reader.
    m_writer.join();
    if (release >= 0)
        ::close(release);
}

void FeedingFifo::feed()
{
    for (;;) {
        const int fd = ::open(m_path.constData(), O_WRONLY);
        if (fd < 0)
            return;
        if (m_stop) {
            ::close(fd);
            return;
        }
        // Counted after the stop test, so the destructor's own open is left out.
        ++m_opens;
        qsizetype written = 0;
        while (written < m_picture.size()) {
            const ssize_t step = ::write(fd, m_picture.constData() + written,
                                         static_cast<size_t>(m_picture.size() - written));
            if (step <= 0)
                break;
            written += step;
        }
        ::close(fd);
    }
}

} // namespace testsupport
