// The cost of showing another user's body in a pane as the message browser's preview shows it: a
// read-only pane 256 pixels wide over the program's text document, shown, the body given to it,
// painted and laid out whole (as a resize, a print or an export lays it out), until the events it
// queued are done. Each class of body that would hold a reader's
// program (one long word, large lengths in styles, cells with large spans or paddings, tags read
// two ways, cells outside rows, tables nested deep, a flat table) against the yardstick that takes
// the same steps: ordinary paragraphs of ordinary words of the same size, shown the same way. The
// two are run in pairs, alternating, and the medians of each size and of their ratios are printed,
// with the growth of each side's median time from the first size to the last.
//
// Usage: panemarkup_bench [pairs] [sizes in KiB...]   (3 pairs; sizes 64 256 1024)
// A class may be chosen alone: PANEMARKUP_BENCH_CLASS="one long word" panemarkup_bench
// The pane may be made narrower or wider: PANEMARKUP_BENCH_WIDTH=40 panemarkup_bench

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>

#include "bench/benchapplication.h"
#include "bench/medians.h"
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

// The body shown in a fresh preview pane; the seconds it took.
double shown(const QString &body)
{
    TextDocument document;
    TextReader pane;
    pane.setDocument(&document);
    pane.resize(previewSize());
    pane.show();
    QCoreApplication::processEvents();
    return bench::timedUntilIdle([&] {
        pane.showHtml(body);
        pane.viewport()->grab();
        // The whole document laid out, as a resize, a print or an export lays it out.
        pane.document()->documentLayout()->documentSize();
    });
}

} // namespace

int main(int argc, char **argv)
{
    bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {3, {64, 256, 1024}});
    const char *chosen = std::getenv("PANEMARKUP_BENCH_CLASS");
    for (const testsupport::HostileClass &hostile : testsupport::hostileClasses()) {
        if (chosen != nullptr && std::string(chosen) != hostile.name)
            continue;
        std::vector<bench::PairedFigures> figures;
        for (const int kibibytes : run.sizes) {
            const qsizetype characters = qsizetype(kibibytes) * 1024;
            const QString body = hostile.body(characters);
            const QString yardstick = testsupport::ordinaryWords(body.size());
            figures.push_back(bench::alternatedPairs(
                run.pairs, std::string(hostile.name) + ", " + std::to_string(kibibytes) + " KiB",
                "body", "ordinary words", [&] { return shown(body); },
                [&] { return shown(yardstick); }));
        }
        bench::printBySize(hostile.name, "KiB", "body", "ordinary words", run.sizes, figures);
    }
    return 0;
}
