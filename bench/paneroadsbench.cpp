// What the window does with a body after it was shown: for each road a user takes with it, the
// longest the window's thread was busy in one go (a timer that ticks every millisecond measures
// the gaps), from the road taken until the trials it asked were decided and the events it queued
// done. The roads:
// - in the preview (a read-only pane 256 pixels wide): End (the last view painted), Select All
//   (the view painted selected), narrowed to 167 pixels, widened to 400, the whole copied;
// - in an editor window (1000 by 700, as the document editor builds its own): Find All "e",
//   Replace All "e" by "a", a key typed at the end, the text written out as a save writes it.
// Each body is also timed until shown. The yardstick takes the same roads on a plain QTextEdit
// shown at the same size over ordinary words of the same length: End and Select All painted,
// resized and laid out whole, toHtml, every match found by QTextDocument::find and marked, each
// replaced in its own edit block, a key typed, toHtml. One pair per class and size (the pairs
// alternate); the medians of the waits and of their ratios are printed with the growth.
//
// Usage: paneroads_bench [pairs] [sizes in KiB...]   (1 pair; sizes 64 256)
// A class may be chosen alone: PANEROADS_BENCH_CLASS="large print, 36 pt" paneroads_bench

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include "bench/benchapplication.h"
#include "bench/longestwait.h"
#include "bench/medians.h"
#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/documenteditor.h"
#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/layouttrials.h"
#include "library/gui/textpanes/replacedialog.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorview.h"
#include "tests/support/hostilebodies.h"

namespace {

const QSize previewSize(256, 300);
const QSize editorSize(1000, 700);

using bench::LongestWait;

// The window's longest wait on a road: the road taken, then the events until it is done (as
// settled tells, when given: a new width is followed once the pane's size settled) and every
// trial it asked was decided.
double longestWait(const std::function<void()> &road, const std::function<bool()> &settled = {})
{
    LongestWait waits;
    road();
    waits.tick();
    QElapsedTimer since;
    since.start();
    while (settled && !settled() && since.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    while (!LayoutTrials::instance().idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    waits.tick();
    return waits.seconds();
}

void typeKey(QWidget &pane)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&pane, &press);
    QCoreApplication::sendEvent(&pane, &release);
}

void paintEnd(QTextEdit &pane)
{
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
    pane.viewport()->grab();
}

void paintSelected(QTextEdit &pane)
{
    pane.selectAll();
    pane.viewport()->grab();
}

// The roads, in the order measured.
const std::vector<std::string> roads = {"shown",     "End",        "Select All", "narrowed",
                                        "widened",   "copied",     "Find All",   "Replace All",
                                        "key typed", "written out"};

// The program's own panes: the preview and an editor window.
std::vector<double> programRoads(const QString &body)
{
    // A helper killed by a refusal is started again meanwhile, as between two messages.
    QThread::msleep(300);
    QCoreApplication::processEvents();
    std::vector<double> waits;
    {
        TextDocument document;
        TextReader pane;
        pane.setDocument(&document);
        pane.resize(previewSize);
        pane.show();
        QCoreApplication::processEvents();
        waits.push_back(longestWait([&] { pane.showHtml(body); }));
        waits.push_back(longestWait([&] { paintEnd(pane); }));
        waits.push_back(longestWait([&] { paintSelected(pane); }));
        for (const int width : {167, 400}) {
            // The pane's width, at least its least.
            const auto wanted = [&pane] {
                return std::max(pane.viewport()->width(), AbstractTextReader::minimumWidth);
            };
            const auto taken = [&pane, &document, wanted] {
                return BodyLayout::of(document).state() != BodyLayout::State::AsWritten ||
                       pane.lineWrapColumnOrWidth() == wanted();
            };
            waits.push_back(longestWait(
                [&] {
                    pane.resize(width, 300);
                    pane.viewport()->grab();
                },
                taken));
            pane.viewport()->grab();
            // A body shown takes the new width once its trial passed there.
            if (!taken())
                std::printf("the width %d was not taken: laid out at %d\n", wanted(),
                            pane.lineWrapColumnOrWidth());
        }
        waits.push_back(longestWait([&] { pane.copyToClipboard(); }));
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
        waits.push_back(longestWait([&] { find.findAll(); }));
    }
    {
        ReplaceDialog replace(&editor, &editor);
        replace.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("e"));
        replace.findChild<QLineEdit *>(QStringLiteral("replaceWith"))->setText(QStringLiteral("a"));
        waits.push_back(longestWait([&] { replace.replaceAll(); }));
    }
    editor.moveCursor(QTextCursor::End);
    waits.push_back(longestWait([&] { typeKey(editor); }));
    // A save writes the body as it was written while the text is held, else the text as edited.
    waits.push_back(longestWait([&] {
        if (editor.showsAsWritten() && !editor.isReadOnly())
            editor.document()->toHtml();
    }));
    return waits;
}

// The yardstick: a plain QTextEdit over ordinary words, the same roads at its best.
std::vector<double> plainRoads(const QString &words)
{
    std::vector<double> waits;
    {
        QTextEdit pane;
        pane.setReadOnly(true);
        pane.resize(previewSize);
        pane.show();
        QCoreApplication::processEvents();
        const auto whole = [&pane] { pane.document()->documentLayout()->documentSize(); };
        waits.push_back(longestWait([&] {
            pane.setHtml(words);
            whole();
            pane.viewport()->grab();
        }));
        waits.push_back(longestWait([&] { paintEnd(pane); }));
        waits.push_back(longestWait([&] { paintSelected(pane); }));
        waits.push_back(longestWait([&] {
            pane.resize(167, 300);
            whole();
            pane.viewport()->grab();
        }));
        waits.push_back(longestWait([&] {
            pane.resize(400, 300);
            whole();
            pane.viewport()->grab();
        }));
        waits.push_back(longestWait([&] { pane.copy(); }));
    }
    QTextEdit editor;
    editor.resize(editorSize);
    editor.show();
    editor.setHtml(words);
    QCoreApplication::processEvents();
    QTextDocument &document = *editor.document();
    waits.push_back(longestWait([&] {
        QList<QTextEdit::ExtraSelection> marks;
        for (QTextCursor match = document.find(QStringLiteral("e")); !match.isNull();
             match = document.find(QStringLiteral("e"), match))
            marks.append({match, QTextCharFormat()});
        editor.setExtraSelections(marks);
    }));
    editor.setExtraSelections({});
    waits.push_back(longestWait([&] {
        const QSizeF pageSize = document.pageSize();
        document.setPageSize(QSizeF(0, 0));
        QTextCursor from(&document);
        for (QTextCursor match = document.find(QStringLiteral("e"), from); !match.isNull();
             match = document.find(QStringLiteral("e"), from)) {
            match.beginEditBlock();
            match.insertText(QStringLiteral("a"));
            match.endEditBlock();
            from = match;
        }
        document.setPageSize(pageSize);
    }));
    editor.moveCursor(QTextCursor::End);
    waits.push_back(longestWait([&] { typeKey(editor); }));
    waits.push_back(longestWait([&] { document.toHtml(); }));
    return waits;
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
        {"fragments in a long family",
         [](qsizetype n) { return testsupport::longFamilyFragments(100000, int(n / 10)); }},
    };
    for (const testsupport::HostileClass &hostile : testsupport::hostileClasses())
        all.push_back({hostile.name, hostile.body});
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    bench::WindowsApplication application(argc, argv);
    // A road refused is said in a box: it is answered as it comes (its loop keeps the ticks).
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    answer.start(20);
    const bench::Run run = bench::runArguments(argc, argv, {1, {64, 256}});
    const char *chosen = std::getenv("PANEROADS_BENCH_CLASS");
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Pane);
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Editor);
    std::vector<double> worst(roads.size(), 0);
    std::vector<std::string> worstClass(roads.size());
    for (const Class &kind : classes()) {
        if (chosen != nullptr && kind.name != chosen)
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
        for (std::size_t road = 0; road < roads.size(); ++road)
            bench::printBySize(kind.name + ", " + roads[road] + ", the window's longest wait",
                               "KiB", "program", "plain QTextEdit", run.sizes, figures[road]);
        std::fflush(stdout);
    }
    for (std::size_t road = 0; road < roads.size(); ++road)
        std::printf("%s: the window's longest wait over every class %.1f ms (%s)\n",
                    roads[road].c_str(), worst[road] * 1e3, worstClass[road].c_str());
    return 0;
}
