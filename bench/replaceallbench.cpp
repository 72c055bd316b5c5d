// The cost of Replace All in the editor: "beta" replaced by "BETA" at n matches (four to a
// paragraph) through the replace dialog over the editor of an editor window as the document and
// message editors build theirs, shown, until the events it queued are done. Against a bare
// QTextEdit shown at the same size over a document with the same font and text, doing the same
// work at its best: the same matches found one after the other from the start, each replaced in
// an edit block of its own (so each is its own undo step, as in the editor), with the layout held
// meanwhile (an empty page size) and the cursor put after the last replacement and scrolled into
// view once. The two are run in pairs, alternating, and the medians of each size and of their
// ratios are printed, with the growth of each side's median time from one size to the next.
//
// Usage: replaceall_bench [pairs] [sizes...]   (5 pairs; sizes 1000 4000 16000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFont>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "bench/benchapplication.h"
#include "bench/medians.h"
#include "library/gui/textpanes/replacedialog.h"
#include "tests/library/gui/textpanes/editorview.h"

namespace {

const QSize windowSize(1000, 700);
const QString findWhat = QStringLiteral("beta");
const QString replaceWith = QStringLiteral("BETA");

// n matches of "beta", four to a paragraph.
QString text(int matches)
{
    QString result;
    for (int match = 0; match < matches; ++match) {
        result += QStringLiteral("alpha beta gamma delta ");
        if (match % 4 == 3)
            result += QLatin1Char('\n');
    }
    return result;
}

void mustHold(const QTextDocument &document, int matches)
{
    const QString plain = document.toPlainText();
    if (plain.count(replaceWith) != matches || plain.contains(findWhat)) {
        std::fprintf(stderr, "%lld of %d matches replaced\n",
                     static_cast<long long>(plain.count(replaceWith)), matches);
        std::exit(1);
    }
}

// The editor window as the concrete editor windows build theirs.
class Editor final : public editortest::BuiltEditorView<DocumentEditor>
{
public:
    explicit Editor(const QString &text)
    {
        editor()->setPlainText(text);
        resize(windowSize);
        show();
        QCoreApplication::processEvents();
    }

    // Replace All from the dialog over the editor (the slot its button is wired to).
    double replaceAll(int matches)
    {
        ReplaceDialog dialog(editor(), editor());
        dialog.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(findWhat);
        dialog.findChild<QLineEdit *>(QStringLiteral("replaceWith"))->setText(replaceWith);
        const double seconds = bench::timedUntilIdle([&dialog] { dialog.replaceAll(); });
        mustHold(*editor()->document(), matches);
        return seconds;
    }
};

// The bare QTextEdit over a document with the editor's font.
class Bare final
{
public:
    explicit Bare(const QString &text)
    {
        m_document.setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
        m_edit.setDocument(&m_document);
        m_edit.setPlainText(text);
        m_edit.resize(windowSize);
        m_edit.show();
        QCoreApplication::processEvents();
    }

    double replaceAll(int matches)
    {
        const double seconds = bench::timedUntilIdle([this] {
            QTextCursor from(&m_document);
            QTextCursor last;
            const QSizeF pageSize = m_document.pageSize();
            m_document.setPageSize(QSizeF(0, 0));
            for (QTextCursor match = m_document.find(findWhat, from); !match.isNull();
                 match = m_document.find(findWhat, from)) {
                match.beginEditBlock();
                match.insertText(replaceWith);
                match.endEditBlock();
                from = match;
                last = match;
            }
            m_document.setPageSize(pageSize);
            m_edit.setTextCursor(last);
            m_edit.ensureCursorVisible();
        });
        mustHold(m_document, matches);
        return seconds;
    }

private:
    QTextDocument m_document;
    QTextEdit m_edit;
};

bench::PairedFigures measure(int matches, int pairs)
{
    const QString shown = text(matches);
    return bench::alternatedPairs(
        pairs, std::to_string(matches) + " matches", "editor", "bare QTextEdit",
        [&] { return Editor(shown).replaceAll(matches); },
        [&] { return Bare(shown).replaceAll(matches); });
}

} // namespace

int main(int argc, char **argv)
{
    bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {5, {1000, 4000, 16000}});
    std::vector<bench::PairedFigures> figures;
    for (const int matches : run.sizes)
        figures.push_back(measure(matches, run.pairs));
    bench::printBySize("Replace All", "matches", "editor", "bare QTextEdit", run.sizes, figures);
    for (std::size_t index = 1; index < run.sizes.size(); ++index)
        std::printf("Replace All, growth from %d to %d matches (%.1fx): editor %.1fx, bare "
                    "QTextEdit %.1fx\n",
                    run.sizes[index - 1], run.sizes[index],
                    static_cast<double>(run.sizes[index]) / run.sizes[index - 1],
                    figures[index].subject / figures[index - 1].subject,
                    figures[index].yardstick / figures[index - 1].yardstick);
    return 0;
}
