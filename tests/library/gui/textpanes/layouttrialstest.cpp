// What the panes lay out of a text another user may have written: only what a layout trial passed,
// and that as written. The trial runs in a helper process the window never waits on, and one that
// runs past its limit is ended with its helper; a body that did not pass is not laid out, and is
// offered as its words or saved as written; a paste or a drop lands only once it passed in the
// document it lands in; a resize, a print or a PDF export lays the text out anew only once that
// passed too. The limits are made short here (or long, where timing is not the subject); no time
// is asserted: a body that takes Qt half a minute against a limit of a fraction of a second.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <QTimer>

#include <gtest/gtest.h>

#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/textreader.h"
#include "library/gui/textpanes/trialrun.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/childprocesses.h"
#include "tests/support/hostilebodies.h"
#include "tests/support/modalanswerer.h"

namespace {

using editortest::EditorWindow;
using editortest::SeamedEditor;
using std::chrono::milliseconds;
using testsupport::ModalAnswerer;
using State = BodyLayout::State;

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

// A list of so many items: Qt's HTML reader takes about a second per thousand and a half of them,
// and twice as long for twice as many.
QString longList(int items = 32000)
{
    return QStringLiteral("<ol>") + testsupport::repeated(QStringLiteral("<li>x</li>"), items) +
           QStringLiteral("</ol>");
}

const BodyLayout &bodyOf(const QTextEdit &pane)
{
    return BodyLayout::of(*pane.document());
}

// A read-only pane over a document of its own, shown at a size.
struct Reader
{
    Reader()
    {
        pane.setDocument(new TextDocument(&pane));
        pane.resize(400, 300);
        pane.show();
    }
    TextReader pane;
};

TEST(LayoutTrials, TheWindowNeverWaitsOnATrialAndOneRunningPastItsLimitIsEnded)
{
    auto limits = std::make_unique<testsupport::TrialLimits>(
        LayoutTrials::Limits{milliseconds(200), milliseconds(400)});
    Reader reader;
    TextReader &pane = reader.pane;
    pane.showHtml(longList());
    // Back before the trial was decided: nothing of the body is laid out meanwhile.
    EXPECT_EQ(bodyOf(pane).state(), State::Trying);
    EXPECT_TRUE(pane.document()->isEmpty());
    // The window's own events run while the trial does.
    bool turned = false;
    QTimer::singleShot(0, &pane, [&turned] { turned = true; });
    ASSERT_TRUE(testsupport::waitUntil("the trial to run", [&pane] {
        const LayoutTrial *trial = bodyOf(pane).shownTrial();
        return trial != nullptr && trial->running();
    }));
    const qint64 helper = bodyOf(pane).shownTrial()->processId();
    ASSERT_GT(helper, 0);
    ASSERT_TRUE(testsupport::waitUntil("an event to run", [&turned] { return turned; }));
    EXPECT_EQ(bodyOf(pane).state(), State::Trying) << "decided before the window's events ran";

    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(pane).state(), State::NotShown);
    EXPECT_EQ(bodyOf(pane).refusal(), BodyLayout::Refusal::PastLimit);
    EXPECT_TRUE(pane.document()->isEmpty()) << "a body past its limit was laid out";
    EXPECT_TRUE(pane.holdsText());
    EXPECT_TRUE(pane.notice().startsWith(QStringLiteral(
        "This text could not be laid out in the time allowed (0.2 s), so it is not shown.")))
        << pane.notice().toStdString();
    // Nothing of it goes on: its helper was killed.
    EXPECT_TRUE(testsupport::waitUntil("the helper that ran it to be gone",
                                       [helper] { return testsupport::processGone(helper); }));

    // The next body goes to a helper of its own, and is shown as written (given time enough: a
    // sanitizer build runs the helper many times slower).
    limits.reset();
    const testsupport::TrialLimits enough(testsupport::everyLimit(milliseconds(60000)));
    pane.showHtml(QStringLiteral("<p>An <b>ordinary</b> letter.</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("An ordinary letter."));
    EXPECT_EQ(bodyOf(pane).state(), State::AsWritten);
    EXPECT_TRUE(pane.notice().isEmpty());
}

// A body that did not pass, in an editor: held read-only whatever the window allows (no road
// changes it, nothing is marked modified), offered as its words, which are shown once they passed
// their own trial (or said not to), and saved as written by Export to Text File; printing and a
// PDF export say that it is not shown, and count nothing.
TEST(LayoutTrials, ABodyNotLaidOutIsHeldOfferedAsItsWordsAndSavedAsWritten)
{
    const testsupport::TrialLimits limits({milliseconds(300), milliseconds(300)});
    struct Case
    {
        const char *name;
        QString body;
        bool wordsShown;
    };
    const std::vector<Case> cases = {
        {"its words lay out", testsupport::nestedTables(20, QStringLiteral("inner words")), true},
        {"its words do not lay out either", longList(), false},
    };
    const QTemporaryDir directory;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow window;
        window.window->show();
        SeamedEditor &editor = *window.editor;
        QSignalSpy exported(&editor, &AbstractTextReader::exportBytesToTextFile);
        QSignalSpy printed(&editor, &AbstractTextReader::printBytes);
        QSignalSpy pdf(&editor, &AbstractTextReader::exportBytesToPdfFile);
        editor.showHtml(row.body);
        ASSERT_TRUE(testsupport::trialsDecided());
        ASSERT_EQ(bodyOf(editor).state(), State::NotShown);
        EXPECT_TRUE(editor.notice().contains(QStringLiteral("Show Text shows its words")));
        EXPECT_TRUE(editor.notice().contains(QStringLiteral("It is open read-only")));

        // Held: typing, a format, a paste change nothing.
        EXPECT_TRUE(editor.isReadOnly());
        QTest::keyClicks(&editor, QStringLiteral("typed"));
        editor.formatBold(true);
        editor.insertHorizontalRuler();
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        editor.pasteFromClipboard();
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(editor.document()->isEmpty());
        EXPECT_FALSE(editor.document()->isModified());
        EXPECT_FALSE(editor.showsAsWritten());
        // What the window allows is kept for when a body is shown as written.
        editor.setReadOnly(false);
        EXPECT_TRUE(editor.isReadOnly());

        // Export to Text File saves the body as written.
        ModalAnswerer answerer;
        editor.saveFileName = directory.filePath(QStringLiteral("%1.html").arg(row.wordsShown));
        editor.exportToTextFile(QStringLiteral("proposed"));
        QFile saved(editor.saveFileName);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll() == row.body.toUtf8()) << "not saved as written";
        ASSERT_EQ(exported.size(), 1);
        EXPECT_EQ(exported.at(0).at(0).toUInt(), static_cast<unsigned int>(row.body.size()));
        // Nothing is printed of what is not laid out.
        answerer.answerMessageBox(QMessageBox::Ok);
        answerer.answerMessageBox(QMessageBox::Ok);
        editor.acceptPrint = true;
        editor.printFile = directory.filePath(QStringLiteral("printed.pdf"));
        editor.print(QString());
        editor.saveFileName = directory.filePath(QStringLiteral("exported.pdf"));
        editor.exportToPdfFile(QString());
        ASSERT_TRUE(testsupport::trialsDecided());
        ASSERT_EQ(answerer.messageBoxes().size(), 2u);
        for (const auto &box : answerer.messageBoxes())
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("This text is not shown")))
                << box.text.toStdString();
        EXPECT_EQ(printed.size() + pdf.size(), 0);
        EXPECT_FALSE(QFile::exists(editor.printFile));
        EXPECT_FALSE(QFile::exists(editor.saveFileName));

        // Its words, once they passed.
        QPushButton *showText = testsupport::buttonNamed(editor, QStringLiteral("Show Text"));
        ASSERT_NE(showText, nullptr);
        EXPECT_TRUE(showText->isVisibleTo(&editor));
        // Words that lay out at once are given time enough (a sanitizer build runs the helper
        // many times slower); those of the long list take Qt half a minute to read.
        const std::optional<testsupport::TrialLimits> enough =
            row.wordsShown ? std::make_optional<testsupport::TrialLimits>(
                                 testsupport::everyLimit(milliseconds(60000)))
                           : std::nullopt;
        showText->click();
        ASSERT_TRUE(testsupport::trialsDecided());
        if (row.wordsShown) {
            EXPECT_EQ(bodyOf(editor).state(), State::TextShown);
            EXPECT_EQ(editor.toPlainText().trimmed(), QStringLiteral("inner words"));
            EXPECT_TRUE(editor.notice().contains(QStringLiteral("shown without their layout")));
        } else {
            EXPECT_EQ(bodyOf(editor).state(), State::NotShown);
            EXPECT_TRUE(editor.document()->isEmpty());
            EXPECT_TRUE(editor.notice().contains(QStringLiteral("could not be laid out in time")));
            EXPECT_FALSE(showText->isVisibleTo(&editor));
        }
        EXPECT_TRUE(editor.isReadOnly());
        EXPECT_FALSE(editor.document()->isModified());
        EXPECT_TRUE(answerer.unexpected().empty());
    }
}

// A trial that runs long shows its progress with a way to cancel it; cancelled, the body is not
// shown, and its helper is ended.
TEST(LayoutTrials, ATrialRunningLongShowsItsProgressAndCanBeCancelled)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    EditorWindow window;
    window.window->show();
    window.editor->showHtml(longList(64000));
    QPushButton *cancel = nullptr;
    ASSERT_TRUE(testsupport::waitUntil("the progress and the cancel button", [&] {
        cancel = testsupport::buttonNamed(*window.editor, QStringLiteral("Cancel"));
        return cancel != nullptr && cancel->isVisibleTo(window.editor);
    }));
    auto *progress = window.editor->findChild<QProgressBar *>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisibleTo(window.editor));
    EXPECT_TRUE(window.editor->notice().startsWith(QStringLiteral("Laying out this text")));
    const qint64 helper = bodyOf(*window.editor).shownTrial()->processId();
    cancel->click();
    EXPECT_EQ(bodyOf(*window.editor).state(), State::NotShown);
    EXPECT_EQ(bodyOf(*window.editor).refusal(), BodyLayout::Refusal::Cancelled);
    EXPECT_TRUE(window.editor->document()->isEmpty());
    EXPECT_TRUE(window.editor->notice().startsWith(
        QStringLiteral("Laying out this text was cancelled, so it is not shown.")));
    EXPECT_TRUE(testsupport::waitUntil("the helper that ran it to be gone",
                                       [helper] { return testsupport::processGone(helper); }));
}

// A paste or a drop is tried in the document it lands in, as it would stand with it: it lands
// (in place of the selection, counted once) only once that passed, and otherwise changes nothing
// and says so, until the document changes.
TEST(LayoutTrials, APasteOrADropLandsOnlyOnceItPassedInTheDocumentItLandsIn)
{
    // A key typed in the deepest cell lays those tables out again: it is given the time too.
    const milliseconds limit = testsupport::realWorkLimit(milliseconds(2000));
    const testsupport::TrialLimits limits({limit, limit, limit});
    const auto htmlOf = [](const QString &html) {
        auto *data = new QMimeData;
        data->setHtml(html);
        data->setText(QStringLiteral("plain"));
        return data;
    };
    // Tables 12 deep lay out at once alone; within the innermost cell of tables 8 deep they make
    // tables 20 deep, which take Qt half a minute.
    const QString deep = testsupport::nestedTables(12, QStringLiteral("pasted"));
    {
        SCOPED_TRACE("alone");
        EditorWindow window;
        window.window->show();
        QSignalSpy pasted(window.editor, &AbstractTextEditor::pasteBytesFromClipboard);
        window.setText(QStringLiteral("kept words"));
        window.select(5, 10);
        QApplication::clipboard()->setMimeData(htmlOf(deep));
        window.editor->pasteFromClipboard();
        EXPECT_EQ(pasted.size(), 0) << "counted before it landed";
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(window.editor->toPlainText().startsWith(QStringLiteral("kept ")));
        EXPECT_TRUE(window.editor->toPlainText().contains(QStringLiteral("pasted")));
        EXPECT_FALSE(window.editor->toPlainText().contains(QStringLiteral("words")));
        EXPECT_EQ(testsupport::frameDepth(*window.document->rootFrame()), 12);
        ASSERT_EQ(pasted.size(), 1);
        EXPECT_EQ(pasted.at(0).at(0).toUInt(), 5u);
        EXPECT_TRUE(window.editor->notice().isEmpty());
    }
    struct Road
    {
        const char *name;
        std::function<void(EditorWindow &)> bring;
    };
    const std::vector<Road> roads = {
        {"a paste",
         [&](EditorWindow &window) {
             QApplication::clipboard()->setMimeData(htmlOf(deep));
             window.editor->pasteFromClipboard();
         }},
        {"a middle click",
         [&](EditorWindow &window) {
             const std::unique_ptr<QMimeData> data(htmlOf(deep));
             window.editor->insertMimeData(data.get());
         }},
        {"a drop from elsewhere",
         [&](EditorWindow &window) {
             const std::unique_ptr<QMimeData> data(htmlOf(deep));
             const QPoint at = window.editor->cursorRect().center();
             QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(window.editor->viewport(), &enter);
             QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                             Qt::NoModifier);
             drop.setDropAction(Qt::MoveAction);
             QApplication::sendEvent(window.editor->viewport(), &drop);
             // Taken as a copy: what it came from keeps it until it landed.
             EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        EditorWindow window;
        window.window->show();
        QSignalSpy pasted(window.editor, &AbstractTextEditor::pasteBytesFromClipboard);
        window.editor->showHtml(testsupport::nestedTables(8, QStringLiteral("cell")));
        ASSERT_TRUE(testsupport::trialsDecided());
        ASSERT_EQ(bodyOf(*window.editor).state(), State::AsWritten);
        QTextCursor innermost = window.document->find(QStringLiteral("cell"));
        ASSERT_FALSE(innermost.isNull());
        innermost.clearSelection();
        window.editor->setTextCursor(innermost);
        const QString before = window.document->toHtml();
        road.bring(window);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(window.document->toHtml() == before) << "inserted though it did not pass";
        EXPECT_FALSE(window.document->isModified());
        EXPECT_EQ(pasted.size(), 0);
        EXPECT_EQ(window.editor->notice(),
                  QStringLiteral("What was inserted could not be laid out in time in this text, "
                                 "so it was not inserted."));
        // Said until the document changes.
        QTest::keyClick(window.editor, Qt::Key_A);
        EXPECT_TRUE(window.editor->notice().isEmpty());
    }
}

// After a resize, the pane takes its new width only once what its document holds passed a trial
// there (a trial that cannot pass leaves the width it had); narrower than the narrowest width,
// the text is laid out at that width.
TEST(LayoutTrials, AResizeLaysTheTextOutAnewOnlyAtAWidthItWasTriedAt)
{
    Reader reader;
    TextReader &pane = reader.pane;
    pane.showHtml(testsupport::ordinaryWords(4000));
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_EQ(bodyOf(pane).state(), State::AsWritten);
    const int before = pane.lineWrapColumnOrWidth();
    EXPECT_EQ(pane.lineWrapMode(), QTextEdit::FixedPixelWidth);
    EXPECT_EQ(before, pane.viewport()->width());

    // Every trial fails: the width stays.
    {
        const testsupport::TrialLimits none({milliseconds(0), milliseconds(0)});
        pane.resize(700, 300);
        QTest::qWait(300);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_NE(pane.viewport()->width(), before);
        EXPECT_EQ(pane.lineWrapColumnOrWidth(), before);
    }
    pane.resize(650, 300);
    ASSERT_TRUE(testsupport::waitUntil("the new width to be taken", [&pane] {
        return pane.lineWrapColumnOrWidth() == pane.viewport()->width();
    }));
    pane.resize(60, 300);
    ASSERT_TRUE(testsupport::waitUntil("the narrowest width to be taken", [&pane] {
        return pane.lineWrapColumnOrWidth() == AbstractTextReader::minimumWidth;
    }));
}

// A body given to a pane whose window is shown only afterwards (as a window fills its panes while
// it is made) is laid out once, at the width the pane is shown at, not first at the width the pane
// had before it was shown.
TEST(LayoutTrials, ABodyGivenBeforeItsWindowIsShownIsLaidOutAtTheWidthShown)
{
    TextReader pane;
    pane.setDocument(new TextDocument(&pane));
    // The width the pane lays its text out at whenever the document takes text.
    QList<int> laidOutAt;
    QObject::connect(pane.document(), &QTextDocument::contentsChanged, &pane, [&pane, &laidOutAt] {
        if (!pane.document()->isEmpty())
            laidOutAt << pane.lineWrapColumnOrWidth();
    });
    pane.showHtml(testsupport::ordinaryWords(2000));
    pane.resize(600, 300);
    pane.show();
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_EQ(bodyOf(pane).state(), State::AsWritten);
    EXPECT_EQ(pane.lineWrapColumnOrWidth(), pane.viewport()->width());
    ASSERT_FALSE(laidOutAt.isEmpty());
    for (const int width : laidOutAt)
        EXPECT_EQ(width, pane.viewport()->width()) << "laid out at another width first";
}

// An editor is given its document before its window is shown (as the editor windows open one):
// its body is not tried, nor laid out, however long the window takes to be shown, and is then
// laid out once, at the width shown.
TEST(LayoutTrials, AnEditorsBodyIsTriedOnlyOnceItsWindowIsShown)
{
    EditorWindow window;
    SeamedEditor &editor = *window.editor;
    QList<int> laidOutAt;
    QObject::connect(window.document, &QTextDocument::contentsChanged, &editor,
                     [&editor, &laidOutAt] {
                         if (!editor.document()->isEmpty())
                             laidOutAt << editor.lineWrapColumnOrWidth();
                     });
    editor.showHtml(testsupport::ordinaryWords(2000));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(bodyOf(editor).waitsForView()) << "tried before its window was shown";
    EXPECT_TRUE(laidOutAt.isEmpty()) << "laid out before its window was shown";
    window.window->resize(700, 400);
    window.window->show();
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_TRUE(testsupport::sizeTaken(editor));
    ASSERT_EQ(bodyOf(editor).state(), State::AsWritten);
    EXPECT_EQ(editor.lineWrapColumnOrWidth(), editor.viewport()->width());
    ASSERT_FALSE(laidOutAt.isEmpty());
    for (const int width : laidOutAt)
        EXPECT_EQ(width, editor.viewport()->width()) << "laid out at another width first";
}

// A print, a preview and a PDF export lay the text out on pages: nothing is printed or written
// until that passed a trial, and one that does not pass says so and counts nothing.
TEST(LayoutTrials, PagesArePrintedOnlyOnceTheyPassed)
{
    const QTemporaryDir directory;
    EditorWindow window;
    window.setText(QStringLiteral("Alpha beta"));
    SeamedEditor &editor = *window.editor;
    QSignalSpy printed(&editor, &AbstractTextReader::printBytes);
    QSignalSpy pdf(&editor, &AbstractTextReader::exportBytesToPdfFile);
    editor.acceptPrint = true;
    editor.printFile = directory.filePath(QStringLiteral("printed.pdf"));
    editor.saveFileName = directory.filePath(QStringLiteral("exported.pdf"));
    ModalAnswerer answerer;
    {
        const testsupport::TrialLimits none({milliseconds(0), milliseconds(0)});
        answerer.answerMessageBox(QMessageBox::Ok);
        answerer.answerMessageBox(QMessageBox::Ok);
        answerer.answerMessageBox(QMessageBox::Ok);
        editor.print(QString());
        editor.exportToPdfFile(QString());
        editor.printPreview(QString());
        ASSERT_TRUE(testsupport::trialsDecided());
    }
    // Each is said, in whatever order the trials ended.
    std::multiset<std::string> said;
    for (const auto &box : answerer.messageBoxes())
        said.insert(box.text.toStdString());
    const std::string printing = "This text could not be laid out on the printer's pages in "
                                 "time, so nothing was printed.";
    EXPECT_EQ(said, (std::multiset<std::string>{
                        printing, printing,
                        "This text could not be laid out on the pages in time, so no PDF file "
                        "was written."}));
    EXPECT_EQ(printed.size() + pdf.size(), 0);
    EXPECT_FALSE(QFile::exists(editor.printFile));
    EXPECT_FALSE(QFile::exists(editor.saveFileName));
    EXPECT_TRUE(answerer.unexpected().empty());

    editor.print(QString());
    editor.exportToPdfFile(QString());
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(pdf.size(), 1);
    EXPECT_TRUE(QFile::exists(editor.printFile));
    EXPECT_TRUE(QFile::exists(editor.saveFileName));
}

// A document written by another hand while its body is tried (cleared, say, as a list moves on)
// keeps what was written: the trial's verdict no longer fills it.
TEST(LayoutTrials, ABodyReplacedWhileTriedIsNotShownAfterwards)
{
    Reader reader;
    TextReader &pane = reader.pane;
    pane.showHtml(QStringLiteral("<p>the first message</p>"));
    pane.clear();
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(pane.document()->isEmpty());
    EXPECT_EQ(bodyOf(pane).state(), State::AsWritten);
    EXPECT_TRUE(pane.notice().isEmpty());

    pane.showHtml(QStringLiteral("<p>the first message</p>"));
    pane.showHtml(QStringLiteral("<p>the second message</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("the second message"));
}

// A view of the pane's height may stand at any offset of a text, across two bands: wherever it
// stands, the part of the text it shows was painted within one piece of a trial's timed work (the
// view shown first alone, or one band after it), however tall the text and wherever its first view.
TEST(LayoutTrials, EveryViewOfATextIsPaintedWithinOneBandsTime)
{
    constexpr int height = 300;
    for (const qreal end : {120.0, 300.0, 301.0, 1000.0, 4567.5}) {
        for (const qreal asked : {0.0, 450.0, 2100.0, end}) {
            SCOPED_TRACE(testing::Message() << "a text " << end << " tall, first view at " << asked);
            // The view shown first, where the trial puts it.
            const qreal first = std::clamp(asked, 0.0, std::max(0.0, end - height));
            std::vector<std::pair<qreal, qreal>> pieces{{first, std::min(end, first + height)}};
            qreal from = pieces.front().first;
            qreal to = pieces.front().second;
            while ((to < end || from > 0) && pieces.size() < 100) {
                const trialrun::Band band = trialrun::nextBand(from, to, end, height);
                const qreal top = std::min(band.before, band.beyond);
                const qreal bottom = std::max(band.before, band.beyond) + height;
                // One piece: the two views it paints leave no gap between them.
                ASSERT_LE(std::abs(band.beyond - band.before), height);
                pieces.emplace_back(top, std::min(end, bottom));
                from = band.from;
                to = band.to;
            }
            EXPECT_LE(from, 0);
            EXPECT_GE(to, end);
            for (qreal y = 0; y <= std::max(0.0, end - height); y += 1) {
                const qreal bottom = std::min(end, y + height);
                EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                        [y, bottom](const std::pair<qreal, qreal> &piece) {
                                            return piece.first <= y && piece.second >= bottom;
                                        }))
                    << "the view at " << y << " was painted in no one piece";
                if (HasFailure())
                    break;
            }
        }
    }
}

} // namespace
