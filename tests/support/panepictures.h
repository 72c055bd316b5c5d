#pragma once

// Pictures for the tests of what a rich-text pane reads: a picture file of one colour, a count of
// a colour's pixels in what a pane paints, and a FIFO that feeds a picture to whoever opens it.
// A test names pictures that a pane must not read in one colour (red) and those it must show in
// another: a pane that read a refused one paints its colour, and one that opened the FIFO paints
// what the FIFO fed it instead of waiting for a writer for ever.

#include <atomic>
#include <thread>

#include <QByteArray>
#include <QColor>
#include <QString>

class QImage;

namespace testsupport {

// The size of every picture made here.
constexpr int testPictureWidth = 40;
constexpr int testPictureHeight = 30;

// A PNG picture of testPictureWidth by testPictureHeight pixels, all of the colour.
QByteArray pictureOf(const QColor &colour);

// How many of the image's pixels are exactly the colour.
int pixelsOf(const QImage &image, const QColor &colour);

// A FIFO at the path, made here, and a thread that opens it for writing and writes the picture
// into it each time a reader opens it, counting those opens. The FIFO is left in place.
class FeedingFifo final
{
public:
    FeedingFifo(const QString &path, const QByteArray &picture);
    ~FeedingFifo();
    FeedingFifo(const FeedingFifo &) = delete;
    FeedingFifo &operator=(const FeedingFifo &) = delete;

    // Whether the FIFO was made (and the thread runs).
    bool made() const { return m_made; }
    // How many times something opened the FIFO to read.
    int opens() const { return m_opens; }

private:
    void feed();

    const QByteArray m_path;
    const QByteArray m_picture;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_opens{0};
    std::thread m_writer;
};

} // namespace testsupport
