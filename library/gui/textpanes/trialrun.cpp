#include "library/gui/textpanes/trialrun.h"

#include <algorithm>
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

// The request's text inserted into the document where the request says, as a pane inserts it.
void insert(const Request &request, QTextDocument &document)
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
        QElapsedTimer clock;
        clock.start();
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
    TextDocument document;
    TextDocument text;
    QString words;
    // The first band was painted (a trial that goes on from another passed it there), or took
    // longer than it may.
    bool gatePassed = false;
    bool firstBandTooLong = false;
    bool yielded = false;
};

// Paints the views of the document band by band: from the view shown first (or, going on from a
// band painted before, from its edges) down to the end, then up to the top, telling the bands
// painted as it goes. It stops early when asked to yield.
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
        paintBand(document, from, height);
        to = std::min(end, from + height);
    }
    QElapsedTimer told;
    told.start();
    const auto tell = [&](bool always, bool stopped) {
        const bool complete = from <= 0 && to >= end;
        if (always || complete || told.nsecsElapsed() >= paintedToldEveryNs) {
            // The words of a body shown as its text come with its first band.
            const QString &text = !work.gatePassed ? work.words : QString();
            work.reports.painted(from, to, complete, stopped, text);
            told.start();
        }
    };
    if (!request.resume && work.tooLong(Step::Paint, told.nsecsElapsed())) {
        // The view shown first cannot be painted in time: the text is not to be shown.
        work.firstBandTooLong = true;
        return;
    }
    tell(true, false);
    work.gatePassed = true;
    while (to < end || from > 0) {
        if (work.yields()) {
            work.yielded = true;
            tell(true, false);
            return;
        }
        QElapsedTimer band;
        band.start();
        qreal nextFrom = from;
        qreal nextTo = to;
        if (to < end) {
            paintBand(document, to, height);
            nextTo = std::min(end, to + height);
        } else {
            nextFrom = std::max<qreal>(0, from - height);
            paintBand(document, nextFrom, height);
        }
        if (work.tooLong(Step::Paint, band.nsecsElapsed())) {
            tell(true, true);
            return;
        }
        from = nextFrom;
        to = nextTo;
        tell(false, false);
    }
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
        break;
    }
}

void fill(Work &work)
{
    const Request &request = work.request;
    switch (request.kind) {
    case Kind::Body:
        fillAt(work.document, request.width, request.markup);
        break;
    case Kind::TextOfBody:
        work.text.setTextWidth(request.width);
        work.text.setPlainText(work.words);
        finishLayout(work.text);
        break;
    case Kind::Insert:
        insert(request, work.document);
        break;
    case Kind::Width:
        work.document.setTextWidth(request.width);
        finishLayout(work.document);
        break;
    case Kind::Print:
        work.document.setHtml(request.markup);
        break;
    case Kind::Yield:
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
    }
    return std::nullopt;
}

} // namespace

void finishLayout(QTextDocument &document)
{
    document.documentLayout()->documentSize();
}

void paintBand(QTextDocument &document, qreal y, int viewHeight)
{
    const int width = viewWidthOf(document);
    QImage view(width, viewHeightOf(viewHeight), QImage::Format_ARGB32_Premultiplied);
    const QPalette palette = QGuiApplication::palette();
    QAbstractTextDocumentLayout::Selection everything;
    everything.cursor = QTextCursor(&document);
    everything.cursor.select(QTextCursor::Document);
    everything.format.setBackground(palette.brush(QPalette::Active, QPalette::Highlight));
    everything.format.setForeground(palette.brush(QPalette::Active, QPalette::HighlightedText));
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // Whatever reaches past the text width (a wide table, a long word) is painted too, a view at
    // a time, as a pane scrolled sideways shows it.
    const qreal wide = std::max<qreal>(width, layout->documentSize().width());
    for (qreal x = 0; x < wide; x += width) {
        QPainter painter(&view);
        painter.translate(-x, -y);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = palette;
        context.clip = QRectF(x, y, view.width(), view.height());
        context.selections << everything;
        layout->draw(&painter, context);
    }
}

trialprotocol::Answer run(const Request &request, const Reports &reports)
{
    QDir::setSearchPaths(QStringLiteral("pictures"), request.pictureDirectories);
    Work work(request, reports);
    trialprotocol::Answer answer;
    const QList<Step> steps = trialprotocol::steps(request);
    for (int index = 0; index < steps.size(); ++index) {
        if (work.yields()) {
            work.yielded = true;
            break;
        }
        reports.began(index);
        QElapsedTimer clock;
        clock.start();
        const Step step = steps.at(index);
        const std::optional<qint64> longest = runStep(step, work);
        if (work.yielded)
            break;
        const qint64 took = longest.value_or(clock.nsecsElapsed());
        answer.stepNanoseconds << took;
        // Before the first band, a step that took too long ends the trial: the text is not shown,
        // and nothing after it is needed.
        if (work.firstBandTooLong || (!work.gatePassed && step != Step::Paint && work.tooLong(step, took)))
            break;
    }
    answer.type = trialprotocol::Answer::Type::Done;
    answer.yielded = work.yielded;
    answer.text = work.words;
    return answer;
}

} // namespace trialrun
