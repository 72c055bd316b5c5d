#include "library/gui/textpanes/trialrun.h"

#include <time.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextOption>
#include <QtMath>

#include "library/gui/textpanes/selectionmimedata.h"
#include "library/gui/textpanes/textdocument.h"

namespace trialrun {
namespace {

using trialprotocol::Kind;
using trialprotocol::Request;
using trialprotocol::Step;

// The widest and tallest view a trial paints: as much as a screen shows.
constexpr int largestView = 4096;
// How often the bands painted are told at most: each band is held to the limit on its own, and
// the window learns of many small ones at once.
constexpr qint64 paintedToldEveryNs = 20'000'000;

// The helper's own clock: the processor time its thread spent on the work, which a busy machine
// (the program's window among what keeps it busy) does not lengthen. The work's time is what it
// would hold the window for; the program ends a step that runs far past its limit on the wall
// clock all the same.
class WorkClock final
{
public:
    WorkClock() { start(); }
    void start() { m_started = now(); }
    qint64 nsecsElapsed() const { return now() - m_started; }

private:
    static qint64 now()
    {
        struct timespec time = {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }
    qint64 m_started = 0;
};

// A device that takes every byte and keeps none: what a print writes goes nowhere.
class DiscardingDevice final : public QIODevice
{
public:
    DiscardingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override { return length; }
};

void apply(const trialprotocol::DocumentSettings &settings, QTextDocument &document)
{
    QFont font;
    if (!settings.font.isEmpty() && font.fromString(settings.font))
        document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(static_cast<QTextOption::WrapMode>(settings.wrapMode));
    document.setDefaultTextOption(option);
    document.setDocumentMargin(settings.margin);
    document.setIndentWidth(settings.indentWidth);
    document.setUseDesignMetrics(settings.designMetrics);
}

int bounded(int position, const QTextDocument &document)
{
    return std::clamp(position, 0, std::max(0, document.characterCount() - 1));
}

// The document at the width, read from the markup and laid out whole, as a pane fills it.
void fillAt(QTextDocument &document, qreal width, const QString &markup)
{
    document.setTextWidth(width);
    document.setHtml(markup);
    finishLayout(document);
}

// The request's text inserted into the document where the request says, as a pane inserts it;
// the position just after it, where the pane puts its caret.
int insert(const Request &request, QTextDocument &document)
{
    QTextDocumentFragment fragment;
    if (request.plain) {
        fragment = QTextDocumentFragment::fromPlainText(request.markup);
    } else {
        TextDocument inserted;
        apply(request.settings, inserted);
        inserted.setHtml(request.markup);
        fragment = QTextDocumentFragment(&inserted);
    }
    QTextCursor cursor(&document);
    const int start = bounded(request.removedStart, document);
    const int end = bounded(request.removedEnd, document);
    int position = bounded(request.position, document);
    cursor.beginEditBlock();
    if (end > start) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (position >= end)
            position -= end - start;
        else if (position > start)
            position = start;
    }
    cursor.setPosition(bounded(position, document));
    cursor.insertFragment(fragment);
    cursor.endEditBlock();
    finishLayout(document);
    return cursor.position();
}

// How many frames (tables, mostly) hold the block.
int depthOf(const QTextBlock &block)
{
    int depth = 0;
    for (const QTextFrame *frame = QTextCursor(block).currentFrame(); frame != nullptr;
         frame = frame->parentFrame())
        ++depth;
    return depth;
}

int viewWidthOf(const QTextDocument &document)
{
    return std::clamp(qRound(document.textWidth()), 1, largestView);
}

int viewHeightOf(int viewHeight)
{
    return std::clamp(viewHeight, 1, largestView);
}

// Times each action the step does on its own: the longest is the step's time, and the window
// learns as each is done.
class Actions final
{
public:
    explicit Actions(const trialrun::Reports &reports) : m_reports(reports) {}
    template <class Action> void operator()(Action action)
    {
        const WorkClock clock;
        action();
        m_longest = std::max(m_longest, clock.nsecsElapsed());
        if (m_reports.ticked)
            m_reports.ticked();
    }
    qint64 longest() const { return m_longest; }

private:
    const trialrun::Reports &m_reports;
    qint64 m_longest = 0;
};

// A character typed and taken out again at the start of each block where that may cost most (the
// one that frames hold deepest, the longest, the last), each laid out and its view painted, as a
// key typed in a pane is.
qint64 typeWhereItCostsMost(QTextDocument &document, int viewHeight, const Reports &reports)
{
    QTextBlock deepest = document.firstBlock();
    QTextBlock longest = deepest;
    int deepestDepth = -1;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        const int depth = depthOf(block);
        if (depth > deepestDepth) {
            deepest = block;
            deepestDepth = depth;
        }
        if (block.length() > longest.length())
            longest = block;
    }
    std::vector<int> positions = {deepest.position(), longest.position(),
                                  document.lastBlock().position()};
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    Actions key(reports);
    // Later positions first, so that what is typed moves none of the earlier ones.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(*it);
        const auto shown = [&document, &cursor, viewHeight] {
            finishLayout(document);
            const qreal y = document.documentLayout()->blockBoundingRect(cursor.block()).y();
            paintBand(document, y, viewHeight);
        };
        key([&] {
            cursor.insertText(QStringLiteral("x"));
            shown();
        });
        key([&] {
            cursor.deletePreviousChar();
            shown();
        });
    }
    return key.longest();
}

// The document written as the window writes it: as markup (a save, a print, a trial's request),
// as plain text (every count, an export), and the whole of it as a copy builds it.
qint64 serialise(QTextDocument &document, const Reports &reports)
{
    Actions writing(reports);
    writing([&document] { document.toHtml(); });
    writing([&document] { document.toPlainText(); });
    writing([&document] {
        QTextCursor all(&document);
        all.select(QTextCursor::Document);
        const SelectionMimeData copied(all.selection());
        for (const QString &format : copied.formats())
            copied.data(format);
    });
    return writing.longest();
}

void print(const Request &request, QTextDocument &document)
{
    DiscardingDevice nowhere;
    QPdfWriter writer(&nowhere);
    if (request.pageLayout.isValid())
        writer.setPageLayout(request.pageLayout);
    if (request.resolution > 0)
        writer.setResolution(request.resolution);
    document.print(&writer);
}

// How many times a pane works out where its caret stands when it puts the caret somewhere and
// makes it visible: setting the cursor does it twice for the place it leaves (its selection and its
// caret) and twice for the one it takes, and makes it visible; the pane makes it visible once more.
constexpr int caretLookups = 6;

// The caret's rectangle at the position, worked out as a pane works it out: where its paragraph
// stands, and where on its line the position is (which shapes the whole line).
QRectF caretRect(QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return {};
    const QRectF paragraph = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout *lines = block.layout();
    const int relative = position - block.position();
    const QTextLine line = lines != nullptr ? lines->lineForTextPosition(relative) : QTextLine();
    if (!line.isValid())
        return QRectF(paragraph.topLeft(), QSizeF(1, paragraph.height()));
    return QRectF(paragraph.x() + line.cursorToX(relative), paragraph.y() + line.y(), 1,
                  line.height());
}

// What a pane does with its caret once it filled its document or an insertion landed: the caret
// put at the position and made visible.
void showCaret(QTextDocument &document, int position)
{
    for (int lookup = 0; lookup < caretLookups; ++lookup)
        caretRect(document, position);
}

// The caret at the start drawn as an editor's blink draws it: the part of the view it stands in
// painted again, with the caret.
void paintCaret(QTextDocument &document)
{
    const QRectF caret = caretRect(document, 0);
    QImage view(std::clamp(qCeil(caret.width()) + 2, 1, largestView),
                std::clamp(qCeil(caret.height()), 1, largestView),
                QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&view);
    painter.translate(-caret.x(), -caret.y());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = QGuiApplication::palette();
    context.cursorPosition = 0;
    context.clip = caret.adjusted(-1, 0, 1, 0);
    document.documentLayout()->draw(&painter, context);
}

// What a trial builds and keeps from one step to the next.
struct Work
{
    Work(const Request &asked, const Reports &told) : request(asked), reports(told)
    {
        apply(request.settings, document);
        apply(request.settings, text);
        // A trial resumed passed its first band before.
        gatePassed = request.resume;
    }

    // The document the window's work is done on: the text's, for a trial of a body's words.
    QTextDocument &shown() { return request.kind == Kind::TextOfBody ? text : document; }
    // Whether the trial stops here to yield: once its first band was painted.
    bool yields() { return gatePassed && reports.yieldAsked && reports.yieldAsked(); }

    // Whether the step took longer than it may.
    bool tooLong(Step step, qint64 nanoseconds) const
    {
        const qint64 limit = step == Step::Edit ? request.editLimitMs : request.limitMs;
        return limit >= 0 && nanoseconds > limit * 1'000'000;
    }

    const Request &request;
    const Reports &reports;
    // The time of each step done so far.
    const QList<qint64> *stepsDone = nullptr;
    TextDocument document;
    TextDocument text;
    QString words;
    // The band FirstView painted, and the document it read the body into: the window keeps its
    // own until it fills its pane's document, and drops it then, in that one event (Fill).
    std::optional<std::pair<qreal, qreal>> firstView;
    std::unique_ptr<TextDocument> glimpse;
    // How long the step that read the text into the document took (Fill): the window does that,
    // puts its caret and paints the view shown first in one event, which the first band is held
    // to as one piece with it.
    qint64 fillNs = 0;
    // The first band was painted (a trial that goes on from another passed it there), or took
    // longer than it may.
    bool gatePassed = false;
    bool firstBandTooLong = false;
    bool yielded = false;
};

// Paints the views of the document band by band, telling the part of it in which a view may be
// painted as it grows: first the view shown first, then down to the end and up to the top. A view
// of the pane's height may stand at any offset, across two bands: each band after the first is
// painted with the view's height above it (or below it, going up) once more, so that whatever
// part of the text a view of that height shows was painted within one band's time. An editor's
// caret, blinking over the view shown first, is drawn there on its own, as the window draws it.
// It stops early when asked to yield.
void paintViews(Work &work)
{
    QTextDocument &document = work.shown();
    const Request &request = work.request;
    const int height = viewHeightOf(request.viewHeight);
    const qreal end = document.documentLayout()->documentSize().height();
    qreal from = 0;
    qreal to = 0;
    if (request.resume) {
        from = std::clamp(request.paintedFrom, 0.0, end);
        to = std::clamp(request.paintedTo, from, end);
    } else {
        from = std::clamp(request.paintFrom, 0.0, std::max(0.0, end - height));
        const WorkClock first;
        paintBand(document, from, height);
        to = std::min(end, from + height);
        if (work.tooLong(Step::Paint, work.fillNs + first.nsecsElapsed())) {
            // The view shown first cannot be painted in time: the text is not to be shown.
            work.firstBandTooLong = true;
            return;
        }
        if (request.edits) {
            const WorkClock blink;
            paintCaret(document);
            if (work.tooLong(Step::Paint, blink.nsecsElapsed())) {
                work.firstBandTooLong = true;
                return;
            }
        }
    }
    QElapsedTimer told;
    told.start();
    const auto tell = [&](bool always, bool stopped) {
        const bool complete = from <= 0 && to >= end;
        if (always || complete || told.nsecsElapsed() >= paintedToldEveryNs) {
            // The words of a body shown as its text, and the time of each step before it, come
            // with its first band.
            const bool first = !work.gatePassed;
            work.reports.painted(from, to, complete, stopped, first ? work.words : QString(),
                                 first ? *work.stepsDone : QList<qint64>());
            told.start();
        }
    };
    const bool first = !work.gatePassed;
    tell(true, false);
    work.gatePassed = true;
    if (first && work.reports.windowsTurn)
        work.reports.windowsTurn();
    while (to < end || from > 0) {
        if (work.yields()) {
            work.yielded = true;
            tell(true, false);
            return;
        }
        const WorkClock clock;
        const Band band = nextBand(from, to, end, height);
        paintBand(document, band.before, height);
        paintBand(document, band.beyond, height);
        if (work.tooLong(Step::Paint, clock.nsecsElapsed())) {
            tell(true, true);
            return;
        }
        from = band.from;
        to = band.to;
        tell(false, false);
    }
}

// Paints the band of the document from y, a view of the text width at a time across the
// document's width; with the whole of it selected, or nothing (a cursor that selects the whole
// lays the whole out).
void paintBandAcross(QTextDocument &document, qreal y, int viewHeight, qreal documentWidth,
                     bool selected)
{
    const int width = viewWidthOf(document);
    QImage view(width, viewHeightOf(viewHeight), QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = QGuiApplication::palette();
    QAbstractTextDocumentLayout::Selection everything;
    if (selected) {
        everything.cursor = QTextCursor(&document);
        everything.cursor.select(QTextCursor::Document);
        everything.format.setBackground(palette.brush(QPalette::Active, QPalette::Highlight));
        everything.format.setForeground(
            palette.brush(QPalette::Active, QPalette::HighlightedText));
    }
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // Whatever reaches past the text width (a wide table, a long word) is painted too, a view at
    // a time, as a pane scrolled sideways shows it.
    const qreal wide = std::max<qreal>(width, documentWidth);
    for (qreal x = 0; x < wide; x += width) {
        QPainter painter(&view);
        painter.translate(-x, -y);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette;
        context.clip = QRectF(x, y, view.width(), view.height());
        if (selected)
            context.selections << everything;
        layout->draw(&painter, context);
    }
}

// How wide the document is down to y (its widest paragraph, table cell or line that reaches past
// the text width), found by laying out no more of it than that.
qreal widthDownTo(QTextDocument &document, qreal y)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    qreal widest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF area = layout->blockBoundingRect(block);
        if (area.top() >= y)
            break;
        widest = std::max(widest, area.right());
    }
    return widest;
}

// The body read into a document of its own at the width, laid out no further than Qt lays it out
// for the view shown first, and that view painted: what the window does to show that view while
// the rest is tried. Nothing of it is kept but the band painted.
void showFirstView(Work &work)
{
    const Request &request = work.request;
    work.glimpse = std::make_unique<TextDocument>();
    TextDocument &glimpse = *work.glimpse;
    apply(request.settings, glimpse);
    glimpse.setTextWidth(request.width);
    glimpse.setHtml(request.markup);
    const int height = viewHeightOf(request.viewHeight);
    const qreal from = std::max<qreal>(0, request.paintFrom);
    // As the pane paints it: nothing of it can be selected yet.
    paintBandAcross(glimpse, from, height, widthDownTo(glimpse, from + height), false);
    work.firstView = std::make_pair(from, from + height);
}

// The body read into the document at the width and laid out whole, as a pane fills its document
// with it: the pane's caret, at the start of the empty document, stays there (a cursor kept there
// as the text comes in), and is put and made visible there once it is filled.
void fillBody(QTextDocument &document, const std::function<void()> &read)
{
    QTextCursor caret(&document);
    caret.setKeepPositionOnInsert(true);
    read();
    finishLayout(document);
    showCaret(document, caret.position());
}

void prepare(Work &work)
{
    const Request &request = work.request;
    switch (request.kind) {
    case Kind::TextOfBody:
        work.document.setHtml(request.markup);
        work.words = work.document.toPlainText();
        break;
    case Kind::Insert:
    case Kind::Width:
        fillAt(work.document, request.fromWidth, request.document);
        break;
    case Kind::Body:
    case Kind::Print:
    case Kind::Yield:
    case Kind::GoOn:
        break;
    }
}

void fill(Work &work)
{
    const Request &request = work.request;
    switch (request.kind) {
    case Kind::Body:
        work.document.setTextWidth(request.width);
        fillBody(work.document, [&work, &request] { work.document.setHtml(request.markup); });
        // The window drops the first view it showed once it filled its document.
        work.glimpse.reset();
        break;
    case Kind::TextOfBody:
        work.text.setTextWidth(request.width);
        fillBody(work.text, [&work] { work.text.setPlainText(work.words); });
        break;
    case Kind::Insert:
        showCaret(work.document, insert(request, work.document));
        break;
    case Kind::Width:
        work.document.setTextWidth(request.width);
        finishLayout(work.document);
        break;
    case Kind::Print:
        work.document.setHtml(request.markup);
        break;
    case Kind::Yield:
    case Kind::GoOn:
        break;
    }
}

// Runs the step; its time, when it is that of its longest action rather than the whole of it.
std::optional<qint64> runStep(Step step, Work &work)
{
    switch (step) {
    case Step::Prepare:
        prepare(work);
        break;
    case Step::Fill:
        fill(work);
        break;
    case Step::Paint:
        paintViews(work);
        break;
    case Step::Serialise:
        return serialise(work.shown(), work.reports);
    case Step::Edit:
        return typeWhereItCostsMost(work.shown(), work.request.viewHeight, work.reports);
    case Step::Print:
        print(work.request, work.document);
        break;
    case Step::FirstView:
        showFirstView(work);
        break;
    }
    return std::nullopt;
}

} // namespace

Band nextBand(qreal from, qreal to, qreal end, int viewHeight)
{
    Band band{0, 0, from, to};
    if (to < end) {
        band.before = std::max<qreal>(0, to - viewHeight);
        band.beyond = to;
        band.to = std::min(end, to + viewHeight);
    } else {
        band.from = std::max<qreal>(0, from - viewHeight);
        band.before = band.from;
        band.beyond = from;
    }
    return band;
}

void finishLayout(QTextDocument &document)
{
    document.documentLayout()->documentSize();
}

void paintBand(QTextDocument &document, qreal y, int viewHeight)
{
    paintBandAcross(document, y, viewHeight, document.documentLayout()->documentSize().width(),
                    true);
}

trialprotocol::Answer run(const Request &request, const Reports &reports)
{
    QDir::setSearchPaths(QStringLiteral("pictures"), request.pictureDirectories);
    Work work(request, reports);
    trialprotocol::Answer answer;
    work.stepsDone = &answer.stepNanoseconds;
    const QList<Step> steps = trialprotocol::steps(request);
    for (int index = 0; index < steps.size(); ++index) {
        if (work.yields()) {
            work.yielded = true;
            break;
        }
        reports.began(index);
        const WorkClock clock;
        const Step step = steps.at(index);
        const std::optional<qint64> longest = runStep(step, work);
        if (work.yielded)
            break;
        const qint64 took = longest.value_or(clock.nsecsElapsed());
        answer.stepNanoseconds << took;
        if (step == Step::Fill && !request.resume)
            work.fillNs = took;
        // Before the first band, a step that took too long ends the trial: the text is not shown,
        // and nothing after it is needed. A body's writing out and its edit, checked before its
        // first view in an editor, leave it shown all the same, held.
        const bool held = request.kind == Kind::Body &&
                          (step == Step::Serialise || step == Step::Edit);
        if (work.firstBandTooLong ||
            (!work.gatePassed && step != Step::Paint && !held && work.tooLong(step, took)))
            break;
        if (step == Step::FirstView && work.firstView && reports.firstView)
            reports.firstView(work.firstView->first, work.firstView->second);
    }
    answer.type = trialprotocol::Answer::Type::Done;
    answer.yielded = work.yielded;
    answer.text = work.words;
    return answer;
}

} // namespace trialrun
