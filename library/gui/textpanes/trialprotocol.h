#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

// What a layout trial is asked, and what it answers. Every text that another user may have
// written is read and laid out by Qt in a helper process before a pane takes it (LayoutTrials
// runs the process, trialrun does the work in it): the helper builds the document a pane would
// build and lays it out as the pane would, and the program ends it once it runs past its limit.
// Requests and answers travel over the helper's standard input and output as frames: a 32-bit
// length in network order, then the fields in QDataStream's form.
namespace trialprotocol {

enum class Kind : quint8
{
    Body = 1,   // the markup, read and laid out as a pane shows it
    TextOfBody, // the markup read, and its plain text laid out; the text is answered
    Insert,     // markup or plain text inserted into a document, which is laid out
    Print,      // the markup printed onto pages
};

// How the pane's document lays its text out.
struct DocumentSettings
{
    QString font;     // the default font, as QFont::toString gives it
    int wrapMode = 0; // QTextOption::WrapMode
    qreal margin = 4;
    qreal indentWidth = 40;
    bool designMetrics = false;
};

struct Request
{
    Kind kind = Kind::Body;
    // Body, TextOfBody and Print: the text; Insert: what is inserted.
    QString markup;
    // Insert: the markup is plain text (it takes the format where it lands).
    bool plain = false;
    // Insert: the document it lands in, as markup; the range taken out of it first (a selection
    // replaced, or the text a drag moves), and where it lands, as positions of that document.
    QString document;
    int removedStart = 0;
    int removedEnd = 0;
    int position = 0;
    // Body, TextOfBody and Insert: the text widths it is laid out at, and the height of the view
    // that is painted at each.
    QList<qreal> widths;
    int viewHeight = 0;
    DocumentSettings settings;
    // The directories of the picture path ("pictures:" names).
    QStringList pictureDirectories;
    // Print: the pages and the resolution it is printed at.
    QPageLayout pageLayout;
    int resolution = 0;
};

struct Answer
{
    // The trial ended: everything asked was read and laid out.
    bool laidOut = false;
    // TextOfBody: the text that was laid out.
    QString text;
};

// The most a frame holds: a body cut to the panes' limit and a document of the save limit, as
// UTF-16, leave room to spare.
constexpr qsizetype maximumFrameBytes = qsizetype(64) * 1024 * 1024;

// The payload in a frame.
QByteArray frame(const QByteArray &payload);

QByteArray encode(const Request &request);
QByteArray encode(const Answer &answer);
// The request or answer of a payload; nothing when it does not read whole.
std::optional<Request> decodeRequest(const QByteArray &payload);
std::optional<Answer> decodeAnswer(const QByteArray &payload);

// Gathers the bytes read from a stream and gives the payloads of its whole frames in order.
class FrameReader final
{
public:
    void append(const QByteArray &bytes);
    // The next whole frame's payload; nothing until one is whole.
    std::optional<QByteArray> next();
    // A frame announced more than maximumFrameBytes: the stream is not read further.
    bool failed() const { return m_failed; }

private:
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace trialprotocol
