// What Find All's marks cost the editor, against the same work on the same text without them (an
// editor that holds the text and no marks, timed in alternated pairs): the editor of an editor
// window (1000 by 700, as the document editor builds its own) holds "e " at a 4 pixel font, and
// Find All "e" marks every letter. Timed, each until the events it queued are done:
// - a paragraph of the given size in KiB, wrapped at the pane's width: a paint of the view at the
//   end (where Find All left the cursor), and a scroll to the middle painted;
// - one line that does not wrap, of 8, 16 and 32 K characters (the longest a pane lays out): a
//   paint of the view at the line's start, and a scroll sideways to its end painted, with how the
//   time grows with the line;
// - Replace All "e" by "a" over a text of about 3,000 matches, after Find All or not.
// The medians of the pairs are printed, and the median of their ratios.
//
// Usage: findallmarks_bench [pairs] [sizes in KiB...]   (5 pairs; size 256)

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextDocument>

#include "bench/benchapplication.h"
#include "bench/medians.h"
#include "library/gui/textpanes/documenteditor.h"
#include "library/gui/textpanes/replacedialog.h"
#include "tests/library/gui/textpanes/editorview.h"

namespace {

const QSize windowSize(1000, 700);
const int replacedMatches = 3000;
const int lineCharacters[] = {8 * 1024, 16 * 1024, 32 * 1024};

// "e " repeated to the size.
QString letters(int characters)
{
    return QStringLiteral("e ").repeated(characters / 2);
}

class Editor final : public editortest::BuiltEditorView<DocumentEditor>
{
public:
    // The text as one paragraph that wraps, or as one line that does not; its matches marked by
    // Find All, or not.
    Editor(const QString &text, bool wraps, bool marked)
    {
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(4);
        document->setDefaultFont(font);
        if (wraps)
            editor()->setPlainText(text);
        else
            document->setHtml(QStringLiteral("<p style=\"white-space: pre\">%1</p>").arg(text));
        resize(windowSize);
        show();
        waitForLayout();
        m_dialog = new ReplaceDialog(editor(), editor());
        m_dialog->findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("e"));
        m_dialog->findChild<QLineEdit *>(QStringLiteral("replaceWith"))
            ->setText(QStringLiteral("a"));
        if (marked)
            bench::timedUntilIdle([this] { m_dialog->findAll(); });
        // Where Find All leaves the view (at the last match), whether it ran or not.
        editor()->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
    }

    void waitForLayout()
    {
        for (int round = 0; round < 200 && !editor()->sizeSettled(); ++round)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QCoreApplication::processEvents();
    }
    double paint()
    {
        return bench::timedUntilIdle([this] { editor()->viewport()->repaint(); });
    }
    double scroll(QScrollBar *bar, int value)
    {
        return bench::timedUntilIdle([this, bar, value] {
            bar->setValue(value);
            editor()->viewport()->repaint();
        });
    }
    double scrollToMiddle()
    {
        QScrollBar *bar = editor()->verticalScrollBar();
        return scroll(bar, bar->maximum() / 2);
    }
    double paintAtTheStart()
    {
        scroll(editor()->horizontalScrollBar(), 0);
        return paint();
    }
    double scrollSidewaysToTheEnd()
    {
        QScrollBar *bar = editor()->horizontalScrollBar();
        scroll(bar, 0);
        return scroll(bar, bar->maximum());
    }
    double replaceAll()
    {
        const double seconds = bench::timedUntilIdle([this] { m_dialog->replaceAll(); });
        if (editor()->document()->toPlainText().contains(QLatin1Char('e'))) {
            std::fprintf(stderr, "not every match was replaced\n");
            std::exit(1);
        }
        return seconds;
    }

private:
    ReplaceDialog *m_dialog = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {5, {256}});
    for (const int kib : run.sizes) {
        const QString text = letters(kib * 1024);
        Editor marked(text, true, true);
        Editor plain(text, true, false);
        const std::string what = std::to_string(kib) + " KiB of \"e \" in a paragraph";
        const bench::PairedFigures paints = bench::alternatedPairs(
            run.pairs, what + ", a paint", "marked", "unmarked", [&marked] { return marked.paint(); },
            [&plain] { return plain.paint(); });
        const bench::PairedFigures scrolls = bench::alternatedPairs(
            run.pairs, what + ", a scroll", "marked", "unmarked",
            [&marked] { return marked.scrollToMiddle(); },
            [&plain] { return plain.scrollToMiddle(); });
        std::printf("%s: a paint %.1f ms against %.1f ms unmarked, ratio %.2f; a scroll %.1f ms "
                    "against %.1f ms, ratio %.2f\n",
                    what.c_str(), paints.subject * 1e3, paints.yardstick * 1e3, paints.ratio,
                    scrolls.subject * 1e3, scrolls.yardstick * 1e3, scrolls.ratio);
    }

    std::vector<int> sizes;
    std::vector<bench::PairedFigures> paints;
    std::vector<bench::PairedFigures> scrolls;
    for (const int characters : lineCharacters) {
        const QString text = letters(characters);
        Editor marked(text, false, true);
        Editor plain(text, false, false);
        const std::string what = std::to_string(characters) + " characters of \"e \" in one line";
        sizes.push_back(characters / 1024);
        paints.push_back(bench::alternatedPairs(
            run.pairs, what + ", a paint at its start", "marked", "unmarked",
            [&marked] { return marked.paintAtTheStart(); },
            [&plain] { return plain.paintAtTheStart(); }));
        scrolls.push_back(bench::alternatedPairs(
            run.pairs, what + ", a scroll sideways to its end", "marked", "unmarked",
            [&marked] { return marked.scrollSidewaysToTheEnd(); },
            [&plain] { return plain.scrollSidewaysToTheEnd(); }));
    }
    bench::printBySize("One line, a paint at its start", "K characters", "marked", "unmarked",
                       sizes, paints);
    bench::printBySize("One line, a scroll sideways to its end", "K characters", "marked",
                       "unmarked", sizes, scrolls);

    std::vector<double> afterFindAll;
    std::vector<double> alone;
    for (int pair = 0; pair < run.pairs; ++pair) {
        Editor marked(letters(2 * replacedMatches), true, true);
        afterFindAll.push_back(marked.replaceAll());
        Editor plain(letters(2 * replacedMatches), true, false);
        alone.push_back(plain.replaceAll());
    }
    const bench::PairedFigures replaces = bench::pairedFigures(afterFindAll, alone);
    std::printf("Replace All, %d matches: after Find All %.1f ms, alone %.1f ms, ratio %.2f\n",
                replacedMatches, replaces.subject * 1e3, replaces.yardstick * 1e3, replaces.ratio);
    return 0;
}
