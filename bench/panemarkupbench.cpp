// What showing another user's body costs the window, as the message browser's preview shows it: a
// read-only pane 256 pixels wide over the program's text document, shown, the body given to it,
// until the pane settled (the body shown and painted, or refused) and the events it queued are
// done. For each class of body that would hold a reader's program, and for ordinary letters, it
// prints
// - the window's longest wait: the longest the window's thread was busy in one go from the body
//   given to the pane settled (a timer that ticks every millisecond measures the gaps);
// - the time until the pane settled, and whether the body was shown or refused;
// against the yardstick that takes the same steps on a plain QTextEdit: ordinary words of the same
// size given to setHtml, laid out and painted (its time is its window's wait). The two are run in
// pairs, alternating; the medians of each size and of their ratios are printed, with the growth
// from the first size to the last. The yardstick of the ordinary letters is the same letter, so
// that their ratio is the cost of the trial against a plain setHtml.
//
// Usage: panemarkup_bench [pairs] [sizes in KiB...]   (3 pairs; sizes 64 256 1024)
// A class may be chosen alone: PANEMARKUP_BENCH_CLASS="one long word" panemarkup_bench
// The pane may be made narrower or wider: PANEMARKUP_BENCH_WIDTH=40 panemarkup_bench

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include "bench/benchapplication.h"
#include "bench/longestwait.h"
#include "bench/medians.h"
#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/layouttrials.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/support/hostilebodies.h"

namespace {

// The preview's size: 256 pixels wide unless chosen.
QSize previewSize()
{
    const int width = qEnvironmentVariableIntValue("PANEMARKUP_BENCH_WIDTH");
    return QSize(width > 0 ? width : 256, 300);
}

using bench::LongestWait;

struct Shown
{
    double settled = 0;
    double longestWait = 0;
    bool refused = false;
};

// The body shown in a fresh preview pane.
Shown shown(const QString &body)
{
    // A helper killed by the last refusal is started again meanwhile, as it is between two
    // messages a reader selects.
    QThread::msleep(300);
    QCoreApplication::processEvents();
    TextDocument document;
    TextReader pane;
    pane.setDocument(&document);
    pane.resize(previewSize());
    pane.show();
    QCoreApplication::processEvents();
    const BodyLayout &layout = BodyLayout::of(document);
    QElapsedTimer clock;
    LongestWait waits;
    clock.start();
    pane.showHtml(body);
    waits.tick();
    while (layout.state() == BodyLayout::State::Trying)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    pane.viewport()->grab();
    // The whole document laid out, as the pane goes on to lay it out in steps.
    pane.document()->documentLayout()->documentSize();
    waits.tick();
    QCoreApplication::processEvents();
    Shown result;
    result.settled = clock.nsecsElapsed() / 1e9;
    result.longestWait = waits.seconds();
    result.refused = layout.state() != BodyLayout::State::AsWritten;
    return result;
}

// The yardstick: a plain QTextEdit given the markup, painted and laid out whole.
double plain(const QString &body)
{
    QTextEdit pane;
    pane.resize(previewSize());
    pane.show();
    QCoreApplication::processEvents();
    return bench::timedUntilIdle([&] {
        pane.setHtml(body);
        pane.viewport()->grab();
        pane.document()->documentLayout()->documentSize();
    });
}

struct Class
{
    std::string name;
    QString (*body)(qsizetype characters);
};

} // namespace

int main(int argc, char **argv)
{
    bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {3, {64, 256, 1024}});
    const char *chosen = std::getenv("PANEMARKUP_BENCH_CLASS");
    std::vector<Class> classes = {{"ordinary letters", testsupport::ordinaryWords}};
    for (const testsupport::HostileClass &hostile : testsupport::hostileClasses())
        classes.push_back({hostile.name, hostile.body});
    std::printf("pane limit %lld ms\n",
                static_cast<long long>(LayoutTrials::instance().limits().pane.count()));
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Pane);
    for (const Class &kind : classes) {
        if (chosen != nullptr && kind.name != chosen)
            continue;
        std::vector<bench::PairedFigures> waits;
        std::vector<bench::PairedFigures> settled;
        for (const int kibibytes : run.sizes) {
            const qsizetype characters = qsizetype(kibibytes) * 1024;
            const QString body = kind.body(characters);
            const QString yardstick = kind.body == testsupport::ordinaryWords
                                          ? body
                                          : testsupport::ordinaryWords(body.size());
            const std::string what = kind.name + ", " + std::to_string(kibibytes) + " KiB";
            std::vector<double> waitTimes;
            std::vector<double> settledTimes;
            std::vector<double> yardstickTimes;
            int refusals = 0;
            for (int pair = 1; pair <= run.pairs; ++pair) {
                const Shown measured = shown(body);
                const double compared = plain(yardstick);
                waitTimes.push_back(measured.longestWait);
                settledTimes.push_back(measured.settled);
                yardstickTimes.push_back(compared);
                refusals += measured.refused ? 1 : 0;
                std::printf("%s, pair %d: %s, longest wait %.1f ms, settled %.1f ms; plain "
                            "setHtml %.1f ms\n",
                            what.c_str(), pair, measured.refused ? "refused" : "shown",
                            measured.longestWait * 1e3, measured.settled * 1e3, compared * 1e3);
                std::fflush(stdout);
            }
            waits.push_back(bench::pairedFigures(waitTimes, yardstickTimes));
            settled.push_back(bench::pairedFigures(settledTimes, yardstickTimes));
            std::printf("%s: %s %d of %d\n", what.c_str(), "refused", refusals, run.pairs);
        }
        bench::printBySize(kind.name + ", the window's longest wait", "KiB", "pane",
                           "plain setHtml", run.sizes, waits);
        bench::printBySize(kind.name + ", until settled", "KiB", "pane", "plain setHtml", run.sizes,
                           settled);
    }
    return 0;
}
