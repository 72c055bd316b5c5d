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
// build and does with it, step by step, what the window will do with it. Each step is timed on its
// own, and the program ends the helper once a step runs past its limit.
//
// The views of a document are painted one band of the view's height after another, from the view
// a pane shows first, and each band is held to the limit on its own: a pane shows the text once
// the steps before its first band passed and that band was painted, and paints only the bands
// painted in a trial. Once the first band was painted the trial may be asked to yield (Yield),
// between two bands or two steps, to a trial that waits; what is left of it is tried again later:
// the same request, resumed. Once it told a body's first view, and once it told its first band, a
// trial waits (untimed) for the window to do its part with it (GoOn), which it was timed for.
//
// Requests and answers travel over the helper's standard input and output as frames: a 32-bit
// length in network order, then the fields in QDataStream's form, in the machine's byte order.
namespace trialprotocol {

enum class Kind : quint8
{
    Body = 1,   // the markup, read and laid out as a pane shows it
    TextOfBody, // the markup read, and its plain text laid out; the text is answered
    Insert,     // markup or plain text inserted into a document, which is laid out
    Print,      // the markup read and printed onto pages
    Width,      // a document laid out at one width laid out anew at another, in place
    Yield,      // no trial: the one under way stops at its next band or step, and answers
    GoOn,       // no trial: the window did its part with what the one under way told (showed
                // the first view of FirstView; filled its document and painted on the first
                // band), which goes on with the rest
};

// The steps of a trial, in the order they run. Each is timed from its start to its end, and each
// but Prepare is work the window does again with the text:
enum class Step : quint8
{
    Prepare = 1, // the document as it stands in the pane, built for what is tried in it (an
                 // insertion, another width), or a body read for its words: not the window's work
                 // (nor is Fill in a trial resumed)
    Fill,        // the text read into the document and laid out whole at the width (Width: the
                 // document laid out anew at the new width, in place)
    Paint,       // every view of the document painted, band by band, with the whole of it selected
                 // (Select All draws every line twice): the first band is the view shown first
    Serialise,   // the document written as markup and as plain text, and the whole of it copied:
                 // each of these held to the limit on its own
    Edit,        // a character typed and taken out again where that costs most, laid out and
                 // painted: what a key typed costs in an editor, each key held to the limit on
                 // its own
    Print,       // the document printed onto the pages
    FirstView,   // Body in a pane: the text read into a document of its own, laid out only as far
                 // as Qt lays it out for the view shown first, and that view painted. The window
                 // does just that to show the view while the rest is tried (Fill), and throws that
                 // document away once the body is filled.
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
    // Insert and Width: the document as it stands in the pane, as markup; Insert: the range taken
    // out of it first (a selection replaced, or the text a drag moves), and where it lands, as
    // positions of that document.
    QString document;
    int removedStart = 0;
    int removedEnd = 0;
    int position = 0;
    // The text width it is laid out at (Width: the new one), and the width the pane lays the
    // document out at now (Insert and Width).
    qreal width = 0;
    qreal fromWidth = 0;
    // The height of the views that are painted, and where the first of them begins.
    int viewHeight = 0;
    qreal paintFrom = 0;
    // A trial that yielded, resumed: its document is built again, and it goes on painting from the
    // band painted already (from, to).
    bool resume = false;
    qreal paintedFrom = 0;
    qreal paintedTo = 0;
    // The document was written out, an edit timed, or every view that is to be painted painted,
    // already: those steps are not run.
    bool serialised = false;
    bool edited = false;
    bool painted = false;
    // An edit is timed too (an editor's text).
    bool edits = false;
    // What each step may take, and the edit step; each band of views on its own. A step before
    // the first band that took longer ends the trial there; a band that took longer ends the
    // painting before it. Below 0: none.
    qint64 limitMs = -1;
    qint64 editLimitMs = -1;
    DocumentSettings settings;
    // The directories of the picture path ("pictures:" names).
    QStringList pictureDirectories;
    // Print: the pages and the resolution it is printed at.
    QPageLayout pageLayout;
    int resolution = 0;
};

// The steps a request runs, in order.
QList<Step> steps(const Request &request);

struct Answer
{
    enum class Type : quint8
    {
        Ready = 1, // the helper has started and waits for its first request
        Began,     // a step of the request began
        Ticked,    // one of the actions of a step (a key typed, a writing out) was done, within
                   // its limit: the next begins
        Painted,   // the band from paintedFrom to paintedTo is painted (complete: the whole text)
        Done,      // the request ended: every step was done, or it yielded
        FirstView, // FirstView was done within its limit: the view from paintedFrom to paintedTo
                   // may be shown while the rest is tried
    };
    Type type = Type::Done;
    // Began: the index of the step that began, among steps(request).
    int step = 0;
    // Done, TextOfBody: the text that was laid out.
    QString text;
    // Done: how long each step done took, in nanoseconds of the helper's own clock, the processor
    // time of its work (for one done an action or a band at a time, its longest action; its
    // painting, all its bands); fewer than the request's steps when it yielded. The first Painted
    // of a trial: those of the steps before its first band.
    QList<qint64> stepNanoseconds;
    bool yielded = false;
    // Painted (and FirstView): the band painted so far, in the document's coordinates, and whether it is the whole
    // document; stopped: the painting ended there, the next band having run past the limit.
    qreal paintedFrom = 0;
    qreal paintedTo = 0;
    bool complete = false;
    bool stopped = false;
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
