// What the window does with a body, on every road a user takes with it: for each road, the longest
// the window's thread was busy in one go (a timer that ticks every millisecond measures the gaps),
// from the road taken until the trials it asked were decided and the events it queued done. The
// roads:
// - in the preview (a read-only pane 256 pixels wide): shown (until the first view is painted),
//   the check behind that view (until it ends), a view in the middle painted, End (the last view
//   painted), Select All (the view painted selected), narrowed to 167 pixels, widened to 400, made
//   1,200 pixels tall, the whole copied;
// - in a preview as wide as a browser window's (800 by 600): the body shown and then laid out as
//   Qt lays out the rest after the first view, until the window has been idle for a second;
// - in an editor window (1000 by 700, as the document editor builds its own): Find All "e", a
//   scroll to the middle with its marks, Replace All "e" by "a", Replace All "a" by "e" after Find
//   All "a", a key typed at the end, the text written out after that key as a save writes it, and
//   the body pasted at the end twice, the second paste while the first may still be tried.
// The yardstick takes the same roads on a plain QTextEdit shown at the same size over ordinary
// words of the same length: the first view painted, the whole laid out, views painted, resized and
// laid out whole, toHtml, every match found by QTextDocument::find and marked, a scroll painted
// with the marks, each match replaced in its own edit block (the marks taken away first, as it
// does best), a key typed, toHtml, two pastes. One pair per class and size (the pairs alternate);
// the medians of the waits and of their ratios are printed in a table, with the growth from the
// first size to the last.
//
// Then ordinary letters until shown in the preview (the time from the body given to its first view
// painted), against a plain QTextEdit's setHtml and its first view painted: with the window's
// thread and the trial helpers on one core, and with the helpers on a core of their own (alternated
// pairs, at least five).
//
// Usage: paneroads_bench [pairs] [sizes in KiB...]   (1 pair; sizes 64 256)
// Classes may be chosen, separated by ";" ("until shown" alone: only ordinary letters until shown):
//   PANEROADS_BENCH_CLASS="ordinary letters;a large-print letter, 72 pt" paneroads_bench
// Replace All after Find All is not timed over bodies past 257 KiB: it takes minutes there.
// The figures are the window's waits on a machine that may be shared: quote them with their load.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sched.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include "bench/benchapplication.h"
#include "bench/longestwait.h"
#include "bench/medians.h"
#include "bench/placing.h"
#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/documenteditor.h"
#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/layouttrials.h"
#include "library/gui/textpanes/replacedialog.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorview.h"
#include "tests/support/childprocesses.h"
#include "tests/support/hostilebodies.h"

namespace {

const QSize previewSize(256, 300);
const QSize wideSize(800, 600);
const QSize editorSize(1000, 700);
const int tallHeight = 1200;

using bench::LongestWait;

// How long the window must have been idle for what it does after a road (Qt's deferred layout, the
// marks given as a view moves) to count as done; the most a pane's size is waited for to settle,
// and the most a road is waited for.
constexpr qint64 quietMilliseconds = 1000;
constexpr qint64 settleMilliseconds = 60000;
constexpr qint64 mostMilliseconds = 600000;

// Replace All after Find All moves every mark's cursor at each replacement: past this many
// characters of body (tens of thousands of matches) it holds the window for many minutes, and is
// not timed (the text is replaced without Find All first, so that the roads after it take the
// same text).
constexpr qsizetype replaceAfterFindAllMost = 256 * 1024 + 1024;
const double notMeasured = std::numeric_limits<double>::quiet_NaN();

// The window's longest wait on a road: the road taken, then the events until it is done (as
// settled tells, when given: a new width is followed once the pane's size settled), every trial
// it asked decided (unless only until settled), and, when asked, until the window was idle for
// quietMilliseconds (what Qt's layout timer does after the first view).
enum class Until
{
    Settled,
    TrialsDecided,
    Quiet,
};

double longestWait(const std::function<void()> &road, const std::function<bool()> &settled = {},
                   Until until = Until::TrialsDecided)
{
    LongestWait waits;
    road();
    waits.tick();
    QElapsedTimer since;
    since.start();
    while (settled && !settled() && since.elapsed() < settleMilliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (until != Until::Settled) {
        while (!LayoutTrials::instance().idle() && since.elapsed() < mostMilliseconds)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }
    if (until == Until::Quiet) {
        QElapsedTimer quiet;
        quiet.start();
        QElapsedTimer step;
        while (quiet.elapsed() < quietMilliseconds && since.elapsed() < mostMilliseconds) {
            step.start();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (step.elapsed() > 50)
                quiet.restart();
        }
    }
    waits.tick();
    return waits.seconds();
}

// A preview pane over a document of its own, shown at that size.
struct Preview
{
    explicit Preview(QSize size)
    {
        pane.setDocument(&document);
        pane.resize(size);
        pane.show();
        QCoreApplication::processEvents();
    }

    TextDocument document;
    TextReader pane;
};

// A plain pane made read-only and shown at that size.
void showReadOnly(QTextEdit &pane, QSize size)
{
    pane.setReadOnly(true);
    pane.resize(size);
    pane.show();
    QCoreApplication::processEvents();
}

void typeKey(QWidget &pane)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&pane, &press);
    QCoreApplication::sendEvent(&pane, &release);
}

void paintAt(QTextEdit &pane, double part)
{
    QScrollBar &bar = *pane.verticalScrollBar();
    bar.setValue(bar.minimum() + int((bar.maximum() - bar.minimum()) * part));
    pane.viewport()->grab();
}

void paintEnd(QTextEdit &pane)
{
    paintAt(pane, 1);
}

void paintSelected(QTextEdit &pane)
{
    pane.selectAll();
    pane.viewport()->grab();
}

void putOnClipboard(const QString &html)
{
    // An editor pastes only a clipboard with text; the markup is what lands.
    auto *data = new QMimeData;
    data->setText(html);
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
}

// Whether a body given to a pane is shown, or was refused: no longer tried.
bool tried(QTextDocument &document)
{
    const BodyLayout &body = BodyLayout::of(document);
    return !body.waitsForView() && body.state() != BodyLayout::State::Trying &&
           body.state() != BodyLayout::State::TextTrying;
}

// Whether a pane shows a body's first view: while the rest of it is tried, or once it was.
bool firstViewShown(QTextDocument &document)
{
    return BodyLayout::of(document).firstView() != nullptr || tried(document);
}

// The roads, in the order measured.
const std::vector<std::string> roads = {
    "shown",
    "the check behind it",
    "a view in the middle",
    "End",
    "Select All",
    "narrowed",
    "widened",
    "made 1,200 px tall",
    "copied",
    "deferred layout (800 px)",
    "Find All",
    "a scroll with its marks",
    "Replace All",
    "Replace All after Find All",
    "key typed",
    "written out after the key",
    "a paste after a paste",
};

// The program's own panes: the preview, a wide preview and an editor window.
std::vector<double> programRoads(const QString &body)
{
    // A helper killed by a refusal is started again meanwhile, as between two messages.
    QThread::msleep(300);
    QCoreApplication::processEvents();
    std::vector<double> waits;
    {
        Preview preview(previewSize);
        TextDocument &document = preview.document;
        TextReader &pane = preview.pane;
        waits.push_back(longestWait([&] { pane.showHtml(body); },
                                    [&] {
                                        if (!tried(document))
                                            return false;
                                        pane.viewport()->grab();
                                        return true;
                                    },
                                    Until::Settled));
        waits.push_back(
            longestWait([] {}, [&] { return !BodyLayout::of(document).checking(); }));
        waits.push_back(longestWait([&] { paintAt(pane, 0.5); }));
        waits.push_back(longestWait([&] { paintEnd(pane); }));
        waits.push_back(longestWait([&] { paintSelected(pane); }));
        // The pane's width and height, the width at least its least.
        const auto wanted = [&pane] {
            return std::max(pane.viewport()->width(), AbstractTextReader::minimumWidth);
        };
        const auto taken = [&pane, &document, wanted] {
            const BodyLayout &layout = BodyLayout::of(document);
            return layout.state() != BodyLayout::State::AsWritten ||
                   (pane.lineWrapColumnOrWidth() == wanted() &&
                    layout.checkedHeight(wanted()) >= pane.viewport()->height());
        };
        for (const QSize size : {QSize(167, 300), QSize(400, 300), QSize(400, tallHeight)}) {
            waits.push_back(longestWait(
                [&] {
                    pane.resize(size);
                    pane.viewport()->grab();
                },
                taken));
            pane.viewport()->grab();
            // A body shown takes the new size once its trial passed there.
            if (!taken())
                std::printf("the size %dx%d was not taken: laid out at %d, checked %d high\n",
                            wanted(), pane.viewport()->height(), pane.lineWrapColumnOrWidth(),
                            BodyLayout::of(document).checkedHeight(wanted()));
        }
        waits.push_back(longestWait([&] { pane.copyToClipboard(); }));
    }
    {
        Preview preview(wideSize);
        TextReader &pane = preview.pane;
        waits.push_back(longestWait([&] { pane.showHtml(body); }, {}, Until::Quiet));
    }
    editortest::BuiltEditorView<DocumentEditor> window;
    DocumentEditor &editor = *window.editor();
    window.resize(editorSize);
    window.show();
    QCoreApplication::processEvents();
    editor.setReadOnly(false);
    editor.showHtml(body);
    longestWait([] {});
    {
        FindDialog find(&editor, &editor);
        find.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("e"));
        waits.push_back(longestWait([&] { find.findAll(); }, {}, Until::Quiet));
        waits.push_back(longestWait([&] { paintAt(editor, 0.5); }, {}, Until::Quiet));
    }
    const auto replaceAll = [&](const QString &what, const QString &by, bool findFirst) {
        ReplaceDialog replace(&editor, &editor);
        replace.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(what);
        replace.findChild<QLineEdit *>(QStringLiteral("replaceWith"))->setText(by);
        if (findFirst)
            longestWait([&] { replace.findAll(); });
        waits.push_back(longestWait([&] { replace.replaceAll(); }));
    };
    replaceAll(QStringLiteral("e"), QStringLiteral("a"), false);
    if (body.size() <= replaceAfterFindAllMost) {
        replaceAll(QStringLiteral("a"), QStringLiteral("e"), true);
    } else {
        replaceAll(QStringLiteral("a"), QStringLiteral("e"), false);
        waits.back() = notMeasured;
    }
    editor.moveCursor(QTextCursor::End);
    waits.push_back(longestWait([&] { typeKey(editor); }));
    // A save writes the body as it was written while the text is held, else the text as edited.
    waits.push_back(longestWait([&] {
        if (editor.showsAsWritten() && !editor.isReadOnly())
            editor.document()->toHtml();
    }));
    int pasted = 0;
    QObject::connect(&editor, &AbstractTextEditor::pasteBytesFromClipboard,
                     [&pasted](unsigned int) { ++pasted; });
    putOnClipboard(body);
    editor.moveCursor(QTextCursor::End);
    waits.push_back(longestWait([&] {
        editor.pasteFromClipboard();
        editor.pasteFromClipboard();
    }));
    if (pasted != 2)
        std::printf("%d of the 2 pastes landed (%s)\n", pasted,
                    qPrintable(editor.notice().simplified().left(100)));
    return waits;
}

// The yardstick: a plain QTextEdit over ordinary words, the same roads at its best.
std::vector<double> plainRoads(const QString &words)
{
    std::vector<double> waits;
    {
        QTextEdit pane;
        showReadOnly(pane, previewSize);
        const auto whole = [&pane] { pane.document()->documentLayout()->documentSize(); };
        waits.push_back(longestWait([&] {
            pane.setHtml(words);
            pane.viewport()->grab();
        }));
        waits.push_back(longestWait(whole));
        waits.push_back(longestWait([&] { paintAt(pane, 0.5); }));
        waits.push_back(longestWait([&] { paintEnd(pane); }));
        waits.push_back(longestWait([&] { paintSelected(pane); }));
        for (const QSize size : {QSize(167, 300), QSize(400, 300), QSize(400, tallHeight)})
            waits.push_back(longestWait([&] {
                pane.resize(size);
                whole();
                pane.viewport()->grab();
            }));
        waits.push_back(longestWait([&] { pane.copy(); }));
    }
    {
        QTextEdit pane;
        showReadOnly(pane, wideSize);
        waits.push_back(longestWait(
            [&] {
                pane.setHtml(words);
                pane.viewport()->grab();
            },
            {}, Until::Quiet));
    }
    QTextEdit editor;
    editor.resize(editorSize);
    editor.show();
    editor.setHtml(words);
    QCoreApplication::processEvents();
    QTextDocument &document = *editor.document();
    const auto markAll = [&](const QString &what) {
        QList<QTextEdit::ExtraSelection> marks;
        for (QTextCursor match = document.find(what); !match.isNull();
             match = document.find(what, match))
            marks.append({match, QTextCharFormat()});
        editor.setExtraSelections(marks);
    };
    const auto replaceAll = [&](const QString &what, const QString &by) {
        editor.setExtraSelections({});
        const QSizeF pageSize = document.pageSize();
        document.setPageSize(QSizeF(0, 0));
        QTextCursor from(&document);
        for (QTextCursor match = document.find(what, from); !match.isNull();
             match = document.find(what, from)) {
            match.beginEditBlock();
            match.insertText(by);
            match.endEditBlock();
            from = match;
        }
        document.setPageSize(pageSize);
    };
    waits.push_back(longestWait([&] { markAll(QStringLiteral("e")); }, {}, Until::Quiet));
    waits.push_back(longestWait([&] { paintAt(editor, 0.5); }, {}, Until::Quiet));
    editor.setExtraSelections({});
    waits.push_back(longestWait([&] { replaceAll(QStringLiteral("e"), QStringLiteral("a")); }));
    longestWait([&] { markAll(QStringLiteral("a")); });
    waits.push_back(longestWait([&] { replaceAll(QStringLiteral("a"), QStringLiteral("e")); }));
    editor.moveCursor(QTextCursor::End);
    waits.push_back(longestWait([&] { typeKey(editor); }));
    waits.push_back(longestWait([&] { document.toHtml(); }));
    putOnClipboard(words);
    editor.moveCursor(QTextCursor::End);
    waits.push_back(longestWait([&] {
        editor.paste();
        editor.paste();
    }));
    return waits;
}

// A large-print letter as the editors make it: ordinary prose in one division of that size.
QString largePrintLetter(int points, qsizetype characters)
{
    return QStringLiteral("<div style=\"font-size:%1pt\">").arg(points) +
           testsupport::ordinaryWords(characters) + QStringLiteral("</div>");
}

struct Class
{
    std::string name;
    std::function<QString(qsizetype)> body;
};

std::vector<Class> classes()
{
    std::vector<Class> all = {
        {"ordinary letters", testsupport::ordinaryWords},
        {"a wall of glyphs below a letter",
         [](qsizetype) { return testsupport::letterWithAWall(); }},
        {"glyphs stacked after empty lines",
         [](qsizetype) { return testsupport::stackedGlyphs(); }},
        {"large print, 36 pt", [](qsizetype n) { return testsupport::largePrint(36, n); }},
    };
    for (const int points : {36, 48, 72})
        all.push_back({"a large-print letter, " + std::to_string(points) + " pt",
                       [points](qsizetype n) { return largePrintLetter(points, n); }});
    all.push_back({"fragments in a long family",
                   [](qsizetype n) { return testsupport::longFamilyFragments(100000, int(n / 10)); }});
    for (const testsupport::HostileClass &hostile : testsupport::hostileClasses())
        all.push_back({hostile.name, hostile.body});
    return all;
}

// The classes chosen by PANEROADS_BENCH_CLASS (separated by ";"), or every one.
bool chosen(const std::string &name)
{
    return bench::chosenBy("PANEROADS_BENCH_CLASS", name);
}

// One row of the table: the road, the body, its size, the medians and their ratio, and on a
// class's last size the growth of each side from its first size.
void printHeader()
{
    std::printf("%-28s | %-44s | %5s | %10s | %10s | %6s | %s\n", "road", "body", "KiB",
                "ours ms", "plain ms", "ratio", "growth ours / plain");
}

void printRows(const std::string &road, const std::string &body, const std::vector<int> &sizes,
               const std::vector<bench::PairedFigures> &figures)
{
    for (std::size_t index = 0; index < sizes.size() && index < figures.size(); ++index) {
        std::string growth;
        if (index + 1 == sizes.size() && index > 0) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1fx / %.1fx (%gx the size)",
                          figures[index].subject / figures.front().subject,
                          figures[index].yardstick / figures.front().yardstick,
                          double(sizes[index]) / sizes.front());
            growth = text;
        }
        if (std::isnan(figures[index].subject))
            std::printf("%-28s | %-44s | %5d | %10s | %10.1f | %6s | %s\n", road.c_str(),
                        body.c_str(), sizes[index], "not timed", figures[index].yardstick * 1e3,
                        "-", growth.c_str());
        else
            std::printf("%-28s | %-44s | %5d | %10.1f | %10.1f | %6.2f | %s\n", road.c_str(),
                        body.c_str(), sizes[index], figures[index].subject * 1e3,
                        figures[index].yardstick * 1e3, figures[index].ratio, growth.c_str());
    }
}

// Ordinary letters until shown in the preview against a plain setHtml, the helpers on the
// window's core and on their own.
void untilShown(const bench::Run &run)
{
    const std::vector<int> processors = bench::allowedProcessors();
    if (processors.empty()) {
        std::printf("until shown: this process's processors cannot be read\n");
        return;
    }
    struct Placing
    {
        std::string name;
        int helper;
    };
    std::vector<Placing> placings = {{"the helper on the window's core", processors.front()}};
    if (processors.size() >= 2)
        placings.push_back({"the helper on a core of its own", processors.at(1)});
    else
        std::printf("until shown: one processor only, the helper cannot have its own\n");
    const int pairs = std::max(run.pairs, 5);
    std::vector<std::pair<std::string, std::vector<bench::PairedFigures>>> rows;
    for (const Placing &placing : placings) {
        std::vector<bench::PairedFigures> figures;
        for (const int kibibytes : run.sizes) {
            const QString words = testsupport::ordinaryWords(qsizetype(kibibytes) * 1024);
            const std::string what = "ordinary letters until shown, " + placing.name + ", " +
                                     std::to_string(kibibytes) + " KiB";
            figures.push_back(bench::alternatedPairs(
                pairs, what, "program", "plain setHtml",
                [&] {
                    QThread::msleep(100);
                    QCoreApplication::processEvents();
                    bench::pin(processors.front(), placing.helper);
                    Preview preview(previewSize);
                    TextDocument &document = preview.document;
                    TextReader &pane = preview.pane;
                    QElapsedTimer shown;
                    shown.start();
                    pane.showHtml(words);
                    while (!firstViewShown(document) && shown.elapsed() < mostMilliseconds)
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                    pane.viewport()->grab();
                    const double seconds = shown.nsecsElapsed() / 1e9;
                    while (!tried(document) && shown.elapsed() < mostMilliseconds)
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                    if (BodyLayout::of(document).state() != BodyLayout::State::AsWritten)
                        std::printf("an ordinary letter was not shown as written\n");
                    longestWait([] {});
                    return seconds;
                },
                [&] {
                    QTextEdit pane;
                    showReadOnly(pane, previewSize);
                    QElapsedTimer shown;
                    shown.start();
                    pane.setHtml(words);
                    pane.viewport()->grab();
                    return shown.nsecsElapsed() / 1e9;
                }));
        }
        rows.emplace_back(placing.name, figures);
    }
    // Both back on every processor allowed.
    bench::unpin(processors);
    std::printf("\nordinary letters until shown (the first view painted), program against a plain "
                "setHtml, %d alternated pairs; the window on core %d\n",
                pairs, processors.front());
    printHeader();
    for (const auto &[name, figures] : rows)
        printRows("until shown", "ordinary letters, " + name, run.sizes, figures);
}

} // namespace

int main(int argc, char **argv)
{
    bench::WindowsApplication application(argc, argv);
    // A road refused is said in a box: it is answered as it comes.
    const bench::BoxesAnswered answered;
    const bench::Run run = bench::runArguments(argc, argv, {1, {64, 256}});
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Pane);
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Editor);
    std::vector<double> worst(roads.size(), 0);
    std::vector<std::string> worstClass(roads.size());
    for (const Class &kind : classes()) {
        if (!chosen(kind.name))
            continue;
        std::vector<std::vector<bench::PairedFigures>> figures(roads.size());
        for (const int kibibytes : run.sizes) {
            const QString body = kind.body(qsizetype(kibibytes) * 1024);
            const QString words = testsupport::ordinaryWords(body.size());
            std::vector<std::vector<double>> program(roads.size());
            std::vector<std::vector<double>> plain(roads.size());
            for (int pair = 1; pair <= run.pairs; ++pair) {
                const std::vector<double> mine = programRoads(body);
                const std::vector<double> theirs = plainRoads(words);
                for (std::size_t road = 0; road < roads.size(); ++road) {
                    program[road].push_back(mine[road]);
                    plain[road].push_back(theirs[road]);
                    if (mine[road] > worst[road]) {
                        worst[road] = mine[road];
                        worstClass[road] = kind.name + ", " + std::to_string(kibibytes) + " KiB";
                    }
                }
            }
            for (std::size_t road = 0; road < roads.size(); ++road)
                figures[road].push_back(bench::pairedFigures(program[road], plain[road]));
        }
        std::printf("\n%s: the window's longest wait per road, program against a plain QTextEdit "
                    "over ordinary words\n",
                    kind.name.c_str());
        printHeader();
        for (std::size_t road = 0; road < roads.size(); ++road)
            printRows(roads[road], kind.name, run.sizes, figures[road]);
        std::fflush(stdout);
    }
    std::printf("\n");
    for (std::size_t road = 0; road < roads.size(); ++road)
        if (!worstClass[road].empty())
            std::printf("%s: the window's longest wait over every class %.1f ms (%s)\n",
                        roads[road].c_str(), worst[road] * 1e3, worstClass[road].c_str());
    if (chosen("ordinary letters") || chosen("until shown"))
        untilShown(run);
    return 0;
}
