// The window's longest wait on the roads where its own work after a passed trial held it past the
// limit, with the trial helpers on the window's core and on a core of their own: for each road the
// longest the window's thread was busy in one go (a timer that ticks every millisecond measures
// the gaps), from the body given until its trials were decided and the events they queued done:
// - a 1 MiB letter in 72 points in a preview 240 pixels wide, taller than Qt's scroll range
//   reaches: from its first band shown over the next WINDOWWAITS_BENCH_SECONDS seconds (20), its
//   check still running, and the processor time the window's process took over them;
// - a text ending in a costly line (a few paragraphs, then one letter with 100,000 combining marks)
//   in a preview;
// - the swap from the first view to the whole: 1 MiB of conjoining Hangul after a screen of prose,
//   in a preview 240 pixels wide (WINDOWWAITS_BENCH_SWAP_KIB sets another size, in KiB of
//   characters: one that a machine's trial passes, so that the swap is taken);
// - the editors' largest tables (Insert Table's 99 x 99, as many as fit the save limit) opened in a
//   document editor window as the windows open a document.
// The yardstick takes the same road with a plain QTextEdit of the same size: setHtml and the view
// painted (the letter in 72 points is not left to it afterwards: it lays such a letter out in
// steps, one of which holds its thread for minutes). The pairs alternate; the medians of the waits
// and of their ratios are printed.
//
// Usage: windowwaits_bench [pairs]   (3 pairs)
// Roads may be chosen, separated by ";":
//   WINDOWWAITS_BENCH_ROAD="a costly last line;the swap" windowwaits_bench
// The figures are the window's waits on a machine that may be shared: quote them with their load.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QTextTableFormat>
#include <QThread>
#include <QTimer>

#include "bench/benchapplication.h"
#include "bench/longestwait.h"
#include "bench/medians.h"
#include "bench/placing.h"
#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/documenteditor.h"
#include "library/gui/textpanes/layouttrials.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorview.h"
#include "tests/support/hostilebodies.h"

namespace {

constexpr qint64 mostMilliseconds = 600000;
// The editors save at most this many bytes of UTF-8.
constexpr qsizetype saveLimit = 0x100000;

// The processor time this process has taken, in seconds.
double processSeconds()
{
    struct timespec time = {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + time.tv_nsec / 1e9;
}

// The window's longest wait from the road taken until done() (or the most), its helpers placed
// anew as they start.
double longestWait(const std::function<void()> &road, const std::function<bool()> &done,
                   const std::function<void()> &place)
{
    bench::LongestWait waits;
    QTimer placing;
    QObject::connect(&placing, &QTimer::timeout, place);
    placing.start(50);
    road();
    waits.tick();
    QElapsedTimer since;
    since.start();
    while (!done() && since.elapsed() < mostMilliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    waits.tick();
    return waits.seconds();
}

bool trialsDecided()
{
    return LayoutTrials::instance().idle();
}

bool shown(QTextDocument &document)
{
    const BodyLayout &body = BodyLayout::of(document);
    return !body.waitsForView() && body.state() != BodyLayout::State::Trying &&
           body.state() != BodyLayout::State::TextTrying;
}

// The editors' largest tables: Insert Table's 99 x 99, padding and spacing 99 or none in turn, as
// many as fit the save limit.
QString editorsTables()
{
    TextDocument document;
    QTextCursor cursor(&document);
    QString fits = document.toHtml();
    for (int round = 0;; ++round) {
        QTextTableFormat format;
        format.setCellPadding(round % 2 == 0 ? 99 : 0);
        format.setCellSpacing(round % 2 == 0 ? 99 : 0);
        const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                            Qt::AlignJustify};
        format.setAlignment(alignments[round % 4]);
        cursor.movePosition(QTextCursor::End);
        cursor.insertTable(99, 99, format);
        const QString html = document.toHtml();
        if (html.toUtf8().size() > saveLimit)
            return fits;
        fits = html;
    }
}

struct Road
{
    std::string name;
    QString body;
    QSize size;
    bool editor = false;
    // Left to the window after its first band was shown, in seconds (0: until its trials ended).
    int watched = 0;
};

std::vector<Road> roads()
{
    const QString prose = testsupport::ordinaryWords(3 * 1024);
    const int watched = std::max(1, qEnvironmentVariableIntValue("WINDOWWAITS_BENCH_SECONDS") > 0
                                        ? qEnvironmentVariableIntValue("WINDOWWAITS_BENCH_SECONDS")
                                        : 20);
    const qsizetype swapped = qEnvironmentVariableIntValue("WINDOWWAITS_BENCH_SWAP_KIB") > 0
                                  ? qEnvironmentVariableIntValue("WINDOWWAITS_BENCH_SWAP_KIB") * 1024
                                  : BodyLayout::maximumCharacters;
    return {
        {"72-pt letter, 240 px",
         QStringLiteral("<div style=\"font-size:72pt\">") +
             testsupport::ordinaryWords(BodyLayout::maximumCharacters - 64) +
             QStringLiteral("</div>"),
         QSize(240, 300), false, watched},
        {"a costly last line",
         prose + QStringLiteral("<p>a") + QString(100000, QChar(0x0301)) + QStringLiteral("</p>"),
         QSize(400, 300)},
        {"the swap",
         prose + QStringLiteral("<p>") +
             testsupport::filled(QString(QChar(0x1100)) + QChar(0x1161) + QChar(0x11A8),
                                 std::min(swapped, BodyLayout::maximumCharacters) -
                                     prose.size() - 64) +
             QStringLiteral("</p>"),
         QSize(240, 300)},
        {"eight tables opened", editorsTables(), QSize(800, 600), true},
    };
}

// The roads chosen by WINDOWWAITS_BENCH_ROAD (separated by ";"), or every one.
bool chosen(const std::string &name)
{
    return bench::chosenBy("WINDOWWAITS_BENCH_ROAD", name);
}

struct Waits
{
    double longest = 0;
    double processor = 0;
};

// The program's pane (or editor window) on the road.
Waits program(const Road &road, const std::function<void()> &place)
{
    QThread::msleep(300);
    QCoreApplication::processEvents();
    place();
    Waits waits;
    if (road.editor) {
        editortest::BuiltEditorView<DocumentEditor> window;
        DocumentEditor &editor = *window.editor();
        window.resize(road.size);
        waits.longest = longestWait(
            [&] {
                editor.showHtml(road.body);
                window.show();
            },
            [] { return trialsDecided(); }, place);
        if (BodyLayout::of(*editor.document()).state() != BodyLayout::State::AsWritten)
            std::printf("%s: not shown (%s)\n", road.name.c_str(),
                        qPrintable(editor.notice().simplified().left(120)));
        return waits;
    }
    TextDocument document;
    TextReader pane;
    pane.setDocument(&document);
    pane.resize(road.size);
    pane.show();
    QCoreApplication::processEvents();
    if (road.watched == 0) {
        waits.longest = longestWait([&] { pane.showHtml(road.body); },
                                    [] { return trialsDecided(); }, place);
    } else {
        longestWait([&] { pane.showHtml(road.body); }, [&] { return shown(document); }, place);
        const double before = processSeconds();
        QElapsedTimer watched;
        watched.start();
        waits.longest = longestWait([] {},
                                    [&] { return watched.elapsed() >= road.watched * 1000; },
                                    place);
        waits.processor = processSeconds() - before;
        BodyLayout::of(document).cancel();
        longestWait([] {}, [] { return trialsDecided(); }, place);
    }
    if (BodyLayout::of(document).state() != BodyLayout::State::AsWritten)
        std::printf("%s: not shown (%s)\n", road.name.c_str(),
                    qPrintable(pane.notice().simplified().left(120)));
    return waits;
}

// A plain QTextEdit on the same road: the body set and its view painted.
Waits plain(const Road &road)
{
    Waits waits;
    QTextEdit pane;
    pane.setReadOnly(!road.editor);
    pane.resize(road.size);
    pane.show();
    QCoreApplication::processEvents();
    waits.longest = longestWait(
        [&] {
            pane.setHtml(road.body);
            pane.viewport()->repaint();
        },
        [] { return true; }, [] {});
    // Left to itself afterwards, a plain QTextEdit lays such a letter out in steps, one of which
    // holds the thread for minutes: it is not watched.
    return waits;
}

} // namespace

int main(int argc, char **argv)
{
    bench::WindowsApplication application(argc, argv);
    // A road refused is said in a box: it is answered as it comes.
    const bench::BoxesAnswered answered;
    const int pairs = bench::runArguments(argc, argv, {3, {}}).pairs;
    const std::vector<int> processors = bench::allowedProcessors();
    if (processors.size() < 2) {
        std::printf("one processor only: the helper cannot have a core of its own\n");
        return 1;
    }
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Pane);
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Editor);
    struct Placing
    {
        const char *name;
        int helper;
    };
    const Placing placings[] = {{"the helper on the window's core", processors.at(0)},
                                {"the helper on a core of its own", processors.at(1)}};
    std::printf("%-22s | %-32s | %10s | %10s | %6s | %s\n", "road", "placing", "ours ms",
                "plain ms", "ratio", "our window's processor s over the time watched");
    for (const Road &road : roads()) {
        if (!chosen(road.name))
            continue;
        for (const Placing &placing : placings) {
            const auto place = [&] { bench::pin(processors.at(0), placing.helper); };
            std::vector<double> ours;
            std::vector<double> theirs;
            std::vector<double> oursProcessor;
            const bench::PairedFigures figures = bench::alternatedPairs(
                pairs, road.name + ", " + placing.name, "program", "plain QTextEdit",
                [&] {
                    const Waits waits = program(road, place);
                    oursProcessor.push_back(waits.processor);
                    return waits.longest;
                },
                [&] {
                    place();
                    return plain(road).longest;
                });
            std::string processor;
            if (road.watched > 0) {
                char text[64];
                std::snprintf(text, sizeof text, "%.1f in %d s", bench::median(oursProcessor),
                              road.watched);
                processor = text;
            }
            std::printf("%-22s | %-32s | %10.1f | %10.1f | %6.2f | %s\n", road.name.c_str(),
                        placing.name, figures.subject * 1e3, figures.yardstick * 1e3,
                        figures.ratio, processor.c_str());
            std::fflush(stdout);
        }
        bench::unpin(processors);
    }
    return 0;
}
