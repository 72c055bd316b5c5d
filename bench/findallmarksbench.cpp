// What Find All's marks cost the editor: the editor of an editor window (1000 by 700, as the
// document editor builds its own) holds one paragraph of "e " of the given size in KiB at a 4
// pixel font, and Find All "e" marks every letter. Timed, each until the events it queued are
// done: a paint of the view at the end (where Find All left the cursor), a scroll to the middle
// painted, and Replace All "e" by "a" after Find All over a text of about 3,000 matches. The
// medians of the runs are printed.
//
// Usage: findallmarks_bench [runs] [sizes in KiB...]   (3 runs; size 256)

#include <cstdio>
#include <cstdlib>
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

// "e " repeated to the size, in one paragraph.
QString paragraph(int characters)
{
    return QStringLiteral("e ").repeated(characters / 2);
}

class Editor final : public editortest::BuiltEditorView<DocumentEditor>
{
public:
    explicit Editor(const QString &text)
    {
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(4);
        document->setDefaultFont(font);
        editor()->setPlainText(text);
        resize(windowSize);
        show();
        waitForLayout();
        m_dialog = new ReplaceDialog(editor(), editor());
        m_dialog->findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("e"));
        m_dialog->findChild<QLineEdit *>(QStringLiteral("replaceWith"))
            ->setText(QStringLiteral("a"));
    }

    void waitForLayout()
    {
        for (int round = 0; round < 200 && !editor()->sizeSettled(); ++round)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QCoreApplication::processEvents();
    }
    double findAll()
    {
        return bench::timedUntilIdle([this] { m_dialog->findAll(); });
    }
    double paint()
    {
        return bench::timedUntilIdle([this] { editor()->viewport()->repaint(); });
    }
    double scrollToMiddle()
    {
        return bench::timedUntilIdle([this] {
            QScrollBar *bar = editor()->verticalScrollBar();
            bar->setValue(bar->maximum() / 2);
            editor()->viewport()->repaint();
        });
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
    const bench::Run run = bench::runArguments(argc, argv, {3, {256}});
    for (const int kib : run.sizes) {
        std::vector<double> paints, scrolls;
        for (int index = 0; index < run.pairs; ++index) {
            Editor editor(paragraph(kib * 1024));
            editor.findAll();
            paints.push_back(editor.paint());
            scrolls.push_back(editor.scrollToMiddle());
        }
        std::printf("%d KiB of \"e \" after Find All: a paint %.3f s, a scroll %.3f s\n", kib,
                    bench::median(paints), bench::median(scrolls));
    }
    std::vector<double> replaces;
    for (int index = 0; index < run.pairs; ++index) {
        Editor editor(paragraph(2 * replacedMatches));
        editor.findAll();
        replaces.push_back(editor.replaceAll());
    }
    std::printf("Replace All after Find All, %d matches: %.3f s\n", replacedMatches,
                bench::median(replaces));
    return 0;
}
