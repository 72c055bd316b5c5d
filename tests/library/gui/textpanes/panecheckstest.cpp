// What a pane does with another user's text once its trial passed is what the trial did with it,
// the way the trial did it: only the views painted in the trial are painted (a wall of glyphs
// below the first view stays blank, End and Select All included); a new width is taken by laying
// the text out anew at once, as the trial did; the text is written out (a copy, a drag, an
// export) only once the trial wrote it out, and the width trial needs none of it; an editor holds
// a text in which one key would hold the window, and refuses a paste that would; a print is made
// of the text its trial tried, whatever the pane shows meanwhile; a document set back after an
// edit is laid out only once tried at the pane's width; insertions land in the order asked, and
// what the user does after one lands after it. The limits are short where the subject is a
// refusal, long where it is what is shown: no time is asserted.

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QThread>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/documenteditor.h"
#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/replacedialog.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/library/gui/textpanes/editorview.h"
#include "tests/support/childprocesses.h"
#include "tests/support/hostilebodies.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprinters.h"
#include "tests/support/trials.h"

namespace {

using editortest::EditorWindow;
using editortest::SeamedEditor;
using std::chrono::milliseconds;
using testsupport::ModalAnswerer;
using State = BodyLayout::State;

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

const BodyLayout &bodyOf(const QTextEdit &pane)
{
    return BodyLayout::of(*pane.document());
}

// A read-only pane over a document of its own, shown at a size.
struct Reader
{
    explicit Reader(QSize size = QSize(400, 300))
    {
        pane.setDocument(new TextDocument(&pane));
        pane.resize(size);
        pane.show();
    }
    TextReader pane;
};

// Whether the pane's view shows nothing from the row `fromY` down: every pixel there the colour
// of its background.
bool blank(QWidget &viewport, int fromY = 0)
{
    const QImage view = viewport.grab().toImage();
    const QRgb background = view.pixel(view.width() - 1, view.height() - 1);
    for (int y = std::max(fromY, 0); y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            if (view.pixel(x, y) != background)
                return false;
    return true;
}

// The text of a PDF file, as pdftotext reads it.
QString pdfText(const QString &fileName)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    reader.waitForFinished(30000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// A body that passes its first view at once and holds a view below it past any limit here is
// shown, and painted only down to that view: End and Select All show nothing of it, an editor
// holds it; one whose first view is past the limit is not shown.
TEST(PaneChecks, OnlyTheViewsATrialPaintedArePainted)
{
    // The views above the wall take Qt a fifth of a second each, the wall's many seconds.
    const milliseconds limit = testsupport::realWorkLimit(milliseconds(1500));
    const testsupport::TrialLimits limits({limit, limit});
    struct Case
    {
        const char *name;
        QString body;
    };
    const Case cases[] = {
        {"a wall of glyphs below sixty paragraphs", testsupport::letterWithAWall(2000)},
        {"glyphs stacked below empty lines", testsupport::stackedGlyphs()},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Reader reader;
        TextReader &pane = reader.pane;
        pane.showHtml(row.body);
        ASSERT_TRUE(testsupport::trialsDecided());
        const BodyLayout &body = bodyOf(pane);
        ASSERT_EQ(body.state(), State::AsWritten) << "its first view was not shown";
        EXPECT_TRUE(body.paintStopped()) << pane.notice().toStdString();
        const std::optional<std::pair<qreal, qreal>> band = body.paintable(pane.lineWrapColumnOrWidth());
        ASSERT_TRUE(band.has_value());
        const qreal height = pane.document()->documentLayout()->documentSize().height();
        EXPECT_LT(band->second, height);
        EXPECT_TRUE(pane.notice().startsWith(
            QStringLiteral("Part of this text could not be drawn in the time allowed (") +
            testsupport::secondsSaid(limit) +
            QStringLiteral("): it is not shown past that point.")))
            << pane.notice().toStdString();
        EXPECT_FALSE(blank(*pane.viewport())) << "the top of the letter is not shown";

        // End, then Select All: nothing past the band is painted. Where a slower machine's band
        // reaches into that view, the rows above its end may show.
        pane.moveCursor(QTextCursor::End);
        pane.ensureCursorVisible();
        const int top = pane.verticalScrollBar()->value();
        ASSERT_GT(top + pane.viewport()->height(), band->second);
        const int pastBand = static_cast<int>(std::ceil(band->second)) - top;
        EXPECT_TRUE(blank(*pane.viewport(), pastBand)) << "a view past the band was painted";
        pane.selectAll();
        EXPECT_TRUE(blank(*pane.viewport(), pastBand))
            << "a view past the band was painted selected";
    }
    // In an editor it is held.
    EditorWindow window;
    window.window->show();
    window.editor->setReadOnly(false);
    window.editor->showHtml(testsupport::letterWithAWall(2000));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(bodyOf(*window.editor).paintStopped());
    EXPECT_TRUE(window.editor->isReadOnly());
    EXPECT_TRUE(window.editor->notice().contains(QStringLiteral("It is open read-only")))
        << window.editor->notice().toStdString();

    // The same wall in the first view: not shown.
    Reader top;
    top.pane.showHtml(QStringLiteral("<p style=\"font-size:500px; letter-spacing:-301px; "
                                     "white-space:nowrap\">") +
                      QString(20000, QLatin1Char('W')) + QStringLiteral("</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(top.pane).state(), State::NotShown);
    EXPECT_EQ(bodyOf(top.pane).refusal(), BodyLayout::Refusal::PastLimit);
}

// A long letter whose every view paints at once is painted whole, however long painting all of
// it takes: each band is held to the limit, not the bands together.
TEST(PaneChecks, ALongLetterIsPaintedWholeThoughAllItsViewsTakeLongerThanTheLimit)
{
    // Laying it out and writing it out take Qt about a tenth of a second each, painting all its
    // views near a second.
    const milliseconds limit = testsupport::realWorkLimit(milliseconds(400));
    const testsupport::TrialLimits limits({limit, limit});
    Reader reader(QSize(400, 40));
    TextReader &pane = reader.pane;
    pane.showHtml(testsupport::ordinaryWords(512 * 1024));
    // Once it is shown, a letter given to another pane makes its check make way: the check goes
    // on later from where it stopped, each band held to the limit on its own still.
    ASSERT_TRUE(testsupport::waitUntil("the letter to be shown", [&pane] {
        return bodyOf(pane).state() != State::Trying;
    }, testsupport::trialWaitMs));
    Reader other;
    other.pane.showHtml(QStringLiteral("<p>A short letter.</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(other.pane).state(), State::AsWritten);
    const BodyLayout &body = bodyOf(pane);
    ASSERT_EQ(body.state(), State::AsWritten) << pane.notice().toStdString();
    EXPECT_FALSE(body.paintStopped()) << pane.notice().toStdString();
    EXPECT_TRUE(pane.notice().isEmpty()) << pane.notice().toStdString();
    pane.moveCursor(QTextCursor::End);
    pane.ensureCursorVisible();
    EXPECT_FALSE(blank(*pane.viewport())) << "the end of the letter is not shown";
}

// Counts the timer events an object receives: a document's layout gets them while it lays the
// document out in steps.
class TimerCount final : public QObject
{
public:
    explicit TimerCount(QObject &watched) { watched.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

// A narrower pane takes its width once the trial laid the text out anew there, in place, as the
// pane does: at once, with no step of Qt's own layout left to its timer (which, at a new width,
// can take minutes where the whole layout takes a fraction of a second).
TEST(PaneChecks, ANewWidthIsTakenByLayingTheTextOutAnewAtOnce)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader reader(QSize(280, 300));
    TextReader &pane = reader.pane;
    pane.showHtml(testsupport::largePrint(36, 256 * 1024));
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_EQ(bodyOf(pane).state(), State::AsWritten);
    pane.document()->documentLayout()->documentSize();
    QTest::qWait(50);
    const int before = pane.lineWrapColumnOrWidth();

    TimerCount steps(*pane.document()->documentLayout());
    pane.resize(190, 300);
    ASSERT_TRUE(testsupport::waitUntil("the new width to be taken", [&pane, before] {
        return pane.lineWrapColumnOrWidth() != before;
    }));
    EXPECT_EQ(pane.lineWrapColumnOrWidth(), pane.viewport()->width());
    ASSERT_TRUE(testsupport::trialsDecided());
    steps.count = 0;
    QTest::qWait(300);
    // Laying out in steps takes a timer event every few milliseconds; the layout's last one,
    // telling its size, may come once.
    EXPECT_LE(steps.count, 1) << "the text is laid out in steps after the width was taken";
}

// A text that Qt writes out far longer than it shows it: shown, but never written out on the
// window's thread. A copy (by the command or a drag) is refused and said, Export to Text File
// saves it as written, and a new width is tried on the body as kept: the pane takes it.
TEST(PaneChecks, WhatIsWrittenOutWasWrittenOutInATrial)
{
    const milliseconds limit = testsupport::realWorkLimit(milliseconds(1500));
    const testsupport::TrialLimits limits({limit, limit});
    const QString body = testsupport::longFamilyFragments(40000, 5000);
    EditorWindow window;
    window.window->show();
    window.window->copyAction()->setEnabled(true);
    SeamedEditor &pane = *window.editor;
    QSignalSpy copied(&pane, &AbstractTextReader::copyBytesToClipboard);
    QSignalSpy exported(&pane, &AbstractTextReader::exportBytesToTextFile);
    pane.showHtml(body);
    ASSERT_TRUE(testsupport::trialsDecided());
    const BodyLayout &shown = bodyOf(pane);
    ASSERT_EQ(shown.state(), State::AsWritten);
    EXPECT_TRUE(shown.serialiseRefused());
    EXPECT_TRUE(pane.notice().contains(
        QStringLiteral("could not be written out in the time allowed (") +
        testsupport::secondsSaid(limit) + QStringLiteral("), so it cannot be copied")))
        << pane.notice().toStdString();
    EXPECT_TRUE(pane.isReadOnly());

    QApplication::clipboard()->setText(QStringLiteral("before"));
    ModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    pane.selectAll();
    pane.copyToClipboard();
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_TRUE(answerer.messageBoxes().front().text.contains(
        QStringLiteral("could not be written out in the time allowed")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(copied.size(), 0);
    const std::unique_ptr<QMimeData> dragged(pane.mimeDataFromSelection());
    EXPECT_TRUE(dragged->formats().isEmpty()) << "a drag carries what was not written out";

    const QTemporaryDir directory;
    pane.saveFileName = directory.filePath(QStringLiteral("saved.html"));
    pane.exportToTextFile(QStringLiteral("saved"));
    QFile saved(pane.saveFileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll() == body.toUtf8()) << "not saved as written";
    EXPECT_EQ(exported.size(), 1);

    // The width trial is of the body as kept, which the window need not write out.
    const int before = pane.lineWrapColumnOrWidth();
    window.window->resize(window.window->width() + 120, window.window->height());
    ASSERT_TRUE(testsupport::waitUntil("the new width to be taken", [&pane, before] {
        return pane.lineWrapColumnOrWidth() != before;
    }));
    EXPECT_EQ(pane.lineWrapColumnOrWidth(), pane.viewport()->width());
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(answerer.unexpected().empty());
}

// An editor opens a text in which one key typed would hold the window past the edit limit, but
// holds it read-only and says so; a paste that would make a text so is not made, and is said.
TEST(PaneChecks, AnEditorHoldsATextOneEditOfWhichWouldHoldTheWindow)
{
    const QString table = testsupport::flatTable(4000);
    {
        const testsupport::TrialLimits limits(
            {milliseconds(60000), milliseconds(60000), milliseconds(5)});
        EditorWindow window;
        window.window->show();
        window.editor->setReadOnly(false);
        window.editor->showHtml(table);
        ASSERT_TRUE(testsupport::trialsDecided());
        ASSERT_EQ(bodyOf(*window.editor).state(), State::AsWritten);
        EXPECT_TRUE(bodyOf(*window.editor).editsHeld());
        EXPECT_TRUE(window.editor->isReadOnly());
        EXPECT_EQ(window.editor->notice(),
                  QStringLiteral("One edit of this text would take longer than 0.005 s, so it is "
                                 "open read-only."));
        const QString before = window.editor->toHtml();
        QTest::keyClicks(window.editor, QStringLiteral("typed"));
        EXPECT_TRUE(window.editor->toHtml() == before);

        EditorWindow other;
        other.window->show();
        other.window->pasteAction()->setEnabled(true);
        other.editor->setReadOnly(false);
        auto *data = new QMimeData;
        data->setHtml(table);
        data->setText(QStringLiteral("the table"));
        QApplication::clipboard()->setMimeData(data);
        other.editor->pasteFromClipboard();
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(other.editor->document()->isEmpty()) << "the paste landed";
        EXPECT_EQ(other.editor->notice(),
                  QStringLiteral("What was inserted would make one edit of this text take longer "
                                 "than 0.005 s, so it was not inserted."));

    }
    {
        // Each place a key may cost most is tried, whichever comes where: the longest paragraph,
        // the cell that tables hold deepest, the last paragraph. A key typed in a short paragraph
        // costs far less than the limit here, one in the costly place far more, in whatever build
        // the test runs.
        const testsupport::TrialLimits limits({milliseconds(60000), milliseconds(60000),
                                               testsupport::realWorkLimit(milliseconds(12))});
        QString lines;
        for (int line = 0; line < 150; ++line)
            lines += QStringLiteral("<p>.</p>");
        QString paragraph;
        while (paragraph.size() < 400000)
            paragraph += QStringLiteral("the minutes of the meeting ");
        const QString longest = QStringLiteral("<p>") + paragraph + QStringLiteral("</p>");
        const QString plain = QStringLiteral("<p>") + paragraph.left(120) + QStringLiteral("</p>");
        struct Row
        {
            const char *name;
            QString body;
        };
        const Row rows[] = {
            {"the longest paragraph last", QStringLiteral("<p>Short.</p>") + lines + longest},
            {"the longest paragraph between short ones",
             QStringLiteral("<p>Short.</p>") + longest + lines},
            {"the deepest cell first", plain + testsupport::nestedTables(12, QStringLiteral("x")) +
                                           lines},
        };
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            EditorWindow window;
            window.window->show();
            window.editor->setReadOnly(false);
            window.editor->showHtml(row.body);
            ASSERT_TRUE(testsupport::trialsDecided());
            ASSERT_EQ(bodyOf(*window.editor).state(), State::AsWritten);
            EXPECT_TRUE(bodyOf(*window.editor).editsHeld());
            EXPECT_TRUE(window.editor->isReadOnly());
        }
        // The same places cost little in a text of short paragraphs alone.
        EditorWindow shortOnes;
        shortOnes.window->show();
        shortOnes.editor->setReadOnly(false);
        shortOnes.editor->showHtml(plain + lines);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_FALSE(bodyOf(*shortOnes.editor).editsHeld()) << "a key costs the limit anywhere";
    }
    // With time enough for an edit, the same text is edited.
    const testsupport::TrialLimits limits(
        {milliseconds(60000), milliseconds(60000), milliseconds(60000)});
    EditorWindow window;
    window.window->show();
    window.editor->setReadOnly(false);
    window.editor->showHtml(table);
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_FALSE(bodyOf(*window.editor).editsHeld());
    EXPECT_FALSE(window.editor->isReadOnly());
    EXPECT_TRUE(window.editor->notice().isEmpty()) << window.editor->notice().toStdString();
}

// A print or a PDF export is made of the text its trial tried: the pane showing another text
// meanwhile prints the first, and the whole text is printed with a selection in it unless the
// selection was asked for.
TEST(PaneChecks, APrintIsMadeOfTheTextItsTrialTried)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    const QTemporaryDir directory;
    EditorWindow window;
    window.window->show();
    SeamedEditor &pane = *window.editor;
    pane.showHtml(QStringLiteral("<p>The opening letter.</p><p>Its second paragraph.</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    window.select(4, 9);
    pane.acceptPrint = true;
    pane.printFile = directory.filePath(QStringLiteral("printed.pdf"));
    pane.print(QString());
    // The pane moves on to another text before the pages were tried.
    pane.showHtml(QStringLiteral("<p>Another text.</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    const QString printed = pdfText(pane.printFile);
    EXPECT_TRUE(printed.contains(QStringLiteral("The opening letter.")))
        << "printed: " << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Its second paragraph.")))
        << "the selection was printed";
    EXPECT_FALSE(printed.contains(QStringLiteral("Another"))) << printed.toStdString();

    // The selection, when asked for.
    window.select(0, 7);
    pane.printSelection = true;
    pane.printFile = directory.filePath(QStringLiteral("selection.pdf"));
    pane.print(QString());
    ASSERT_TRUE(testsupport::trialsDecided());
    const QString selection = pdfText(pane.printFile);
    EXPECT_TRUE(selection.contains(QStringLiteral("Another"))) << selection.toStdString();
    EXPECT_FALSE(selection.contains(QStringLiteral("text."))) << selection.toStdString();
}

// A document set back in a pane after it was edited elsewhere is laid out only once it passed at
// the pane's width as it stands: until then the pane shows nothing of it and holds it; nothing of
// it is lost, and it is saved as it stands.
TEST(PaneChecks, ADocumentSetBackAfterAnEditIsLaidOutOnlyOnceTried)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    EditorWindow window;
    window.window->show();
    SeamedEditor &pane = *window.editor;
    pane.setReadOnly(false);
    pane.showHtml(testsupport::ordinaryWords(4000));
    ASSERT_TRUE(testsupport::trialsDecided());
    pane.moveCursor(QTextCursor::End);
    QTest::keyClicks(&pane, QStringLiteral(" typed"));
    TextDocument *live = window.document;
    auto *other = new TextDocument(window.window);
    pane.setDocument(other);
    EXPECT_EQ(pane.document(), other);

    pane.setDocument(live);
    EXPECT_EQ(pane.pendingDocument(), live);
    EXPECT_NE(pane.document(), live) << "laid out before it was tried";
    EXPECT_TRUE(pane.toPlainText().isEmpty());
    EXPECT_TRUE(pane.isReadOnly());
    EXPECT_TRUE(pane.showsAsWritten());
    EXPECT_TRUE(live->toPlainText().endsWith(QStringLiteral(" typed")));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(pane.document(), live);
    EXPECT_EQ(pane.pendingDocument(), nullptr);
    EXPECT_EQ(pane.lineWrapColumnOrWidth(), pane.viewport()->width());
    EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral(" typed")));
    EXPECT_FALSE(pane.isReadOnly());

    // Set back in the pane made wider meanwhile, it is laid out at the width it was tried at
    // until it passed at the new one.
    const int tried = pane.lineWrapColumnOrWidth();
    pane.setDocument(other);
    window.window->resize(window.window->width() + 160, window.window->height());
    ASSERT_TRUE(testsupport::waitUntil("the pane to be widened",
                                       [&pane, tried] { return pane.viewport()->width() > tried; }));
    ASSERT_TRUE(testsupport::trialsDecided());
    pane.setDocument(live);
    EXPECT_EQ(pane.document(), live);
    EXPECT_EQ(pane.lineWrapColumnOrWidth(), tried) << "laid out at a width never tried";
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(pane.lineWrapColumnOrWidth(), pane.viewport()->width());
}

// What a user pastes or types while his editor still checks its text lands, in the order asked:
// pastes at the end of a letter many views tall, each tried in the document as it stands with
// those before it, while the check of the one before still paints the views below; keys typed
// while the letter's views are still painted, and right after a paste landed.
TEST(PaneChecks, WhatIsPastedOrTypedWhileATextIsCheckedLandsInOrder)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    EditorWindow window;
    window.window->show();
    window.window->pasteAction()->setEnabled(true);
    SeamedEditor &pane = *window.editor;
    pane.setReadOnly(false);
    const QString letter = testsupport::ordinaryWords(256 * 1024);
    pane.showHtml(letter);
    ASSERT_TRUE(testsupport::waitUntil("the letter to be shown", [&pane] {
        return bodyOf(pane).state() != State::Trying;
    }, testsupport::trialWaitMs));
    ASSERT_EQ(bodyOf(pane).state(), State::AsWritten);
    ASSERT_TRUE(bodyOf(pane).checking()) << "its views were all painted before it was shown";
    EXPECT_FALSE(pane.isReadOnly()) << "held against the keyboard while its views are painted";
    QTest::keyClicks(&pane, QStringLiteral("Typed "));
    EXPECT_TRUE(pane.toPlainText().startsWith(QStringLiteral("Typed "))) << "the keys were lost";

    pane.moveCursor(QTextCursor::End);
    for (const char *text : {"-first", "-second", "-third"}) {
        auto *data = new QMimeData;
        data->setHtml(QStringLiteral("<b>%1</b>").arg(QLatin1String(text)));
        data->setText(QLatin1String(text));
        QApplication::clipboard()->setMimeData(data);
        pane.pasteFromClipboard();
    }
    ASSERT_TRUE(testsupport::waitUntil("the pastes to land", [&pane] {
        return pane.toPlainText().endsWith(QStringLiteral("-third"));
    }, testsupport::trialWaitMs)) << pane.notice().toStdString() << " / "
                                  << pane.toPlainText().right(40).toStdString();
    // At once after the last landed, while its check paints the views below.
    QTest::keyClicks(&pane, QStringLiteral(" more"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("-first-second-third more")))
        << pane.toPlainText().right(60).toStdString();
    EXPECT_TRUE(pane.notice().isEmpty()) << pane.notice().toStdString();
}

// What the user does in an editor window right after asking a paste or a drop (keys, deletes,
// Undo and Redo, a click, another paste) waits while that is tried and lands after it, in the
// order he did it, as it would have had the paste landed at once; over a selected word too. Undo
// takes back the paste as one step. Where the paste does not land (cancelled), what followed it
// lands where he was when he asked.
TEST(PaneChecks, WhatTheUserDoesAfterAPasteLandsAfterItInOrder)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    using Window = editortest::BuiltEditorView<DocumentEditor>;
    using Step = std::function<void(Window &)>;
    const auto paste = [](const char *text) -> Step {
        return [text](Window &window) {
            QApplication::clipboard()->setText(QLatin1String(text));
            window.editor()->pasteFromClipboard();
        };
    };
    const auto keys = [](const char *text) -> Step {
        return [text](Window &window) { QTest::keyClicks(window.editor(), QLatin1String(text)); };
    };
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) -> Step {
        return [key, modifiers](Window &window) { QTest::keyClick(window.editor(), key, modifiers); };
    };
    const Step undo = [](Window &window) { window.undoAction()->trigger(); };
    const Step redo = [](Window &window) { window.redoAction()->trigger(); };
    const Step clickAtTheStart = [](Window &window) {
        DocumentEditor &editor = *window.editor();
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier,
                          editor.cursorRect(QTextCursor(editor.document())).center());
    };
    const Step dropAtTheEnd = [](Window &window) {
        DocumentEditor &editor = *window.editor();
        QTextCursor end(editor.document());
        end.movePosition(QTextCursor::End);
        const QPoint at = editor.cursorRect(end).center();
        QMimeData data;
        data.setText(QStringLiteral("-dropped"));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.viewport(), &drop);
    };
    const Step cancel = [](Window &window) {
        BodyLayout::of(*window.editor()->document()).cancel();
    };
    struct Case
    {
        const char *name;
        bool overTheWord; // "Ann," selected before the paste
        std::vector<Step> steps;
        QString expected;
    };
    const Case cases[] = {
        {"keys", false, {paste("-pasted"), keys(" typed")}, QStringLiteral("Dear Ann,-pasted typed")},
        {"keys over a selected word", true, {paste("-pasted"), keys(" typed")},
         QStringLiteral("Dear -pasted typed")},
        {"Undo", false, {paste("-pasted"), undo}, QStringLiteral("Dear Ann,")},
        {"Undo over a selected word", true, {paste("-pasted"), undo}, QStringLiteral("Dear Ann,")},
        {"Undo and Redo", false, {paste("-pasted"), undo, redo},
         QStringLiteral("Dear Ann,-pasted")},
        {"Undo and keys", false, {paste("-pasted"), undo, keys(" typed")},
         QStringLiteral("Dear Ann, typed")},
        {"deletes", false, {paste("-pasted"), key(Qt::Key_Backspace), key(Qt::Key_Backspace)},
         QStringLiteral("Dear Ann,-past")},
        {"the Paste and Undo keys", false,
         {key(Qt::Key_V, Qt::ControlModifier), key(Qt::Key_Z, Qt::ControlModifier), keys(" typed")},
         QStringLiteral("Dear Ann, typed")},
        {"keys, another paste and keys", false,
         {paste("-pasted"), keys(" one"), paste("-again"), keys(" two")},
         QStringLiteral("Dear Ann,-pasted one-again two")},
        {"a click and keys", false, {paste("-pasted"), keys(" a"), clickAtTheStart, keys("b")},
         QStringLiteral("bDear Ann,-pasted a")},
        {"a drop and keys", false, {dropAtTheEnd, keys(" typed")},
         QStringLiteral("Dear Ann,-dropped typed")},
        {"keys after a paste cancelled", false, {paste("-pasted"), keys(" typed"), cancel},
         QStringLiteral("Dear Ann, typed")},
        {"keys after a paste cancelled over a selected word", true,
         {paste("-pasted"), keys(" typed"), cancel}, QStringLiteral("Dear  typed")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Window window;
        window.resize(600, 400);
        window.show();
        window.pasteAction()->setEnabled(true);
        DocumentEditor &editor = *window.editor();
        editor.setFocus();
        QTest::keyClicks(&editor, QStringLiteral("Dear Ann,"));
        ASSERT_EQ(editor.toPlainText(), QStringLiteral("Dear Ann,"));
        if (row.overTheWord) {
            QTextCursor word = editor.document()->find(QStringLiteral("Ann,"));
            editor.setTextCursor(word);
        } else {
            editor.moveCursor(QTextCursor::End);
        }
        for (const Step &step : row.steps)
            step(window);
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("Dear Ann,"))
            << "landed before the paste was tried";
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(editor.toPlainText(), row.expected);
    }
}

// A pane lays its text out at the font its trial tried, the document's own, whatever is done to
// the pane's: Ctrl and the wheel over a pane the user does not type in (a reader, an editor held
// while its text is tried) zoom nothing, and a font given to the pane, or to the whole program,
// does not become the document's. The text shown is not laid out anew, and a text still tried is
// laid out at the font tried.
TEST(PaneChecks, NoZoomNorFontGivenToThePaneLaysTheTextOutAtAnotherFont)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    const auto wheel = [](int steps) {
        return [steps](QTextEdit &pane) {
            const QPointF at = QRectF(pane.viewport()->rect()).center();
            QWheelEvent turned(at, pane.viewport()->mapToGlobal(at), QPoint(),
                               QPoint(0, 120 * steps), Qt::NoButton, Qt::ControlModifier,
                               Qt::NoScrollPhase, false);
            QApplication::sendEvent(pane.viewport(), &turned);
        };
    };
    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPointSize(17);
    struct Road
    {
        const char *name;
        std::function<void(QTextEdit &)> take;
        bool zoom; // the pane's own font stays too
    };
    const Road roads[] = {
        {"Ctrl and the wheel up", wheel(3), true},
        {"Ctrl and the wheel down", wheel(-3), true},
        {"a font given to the pane", [&large](QTextEdit &pane) { pane.setFont(large); }, false},
        {"the program's font", [&large](QTextEdit &) { QApplication::setFont(large); }, false},
    };
    const QFont programFont = QApplication::font();
    const QString body = testsupport::ordinaryWords(8 * 1024);
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        {
            SCOPED_TRACE("a reader showing its text");
            Reader reader;
            TextReader &pane = reader.pane;
            // As the message windows hold it.
            pane.setReadOnly(true);
            pane.showHtml(body);
            ASSERT_TRUE(testsupport::trialsDecided());
            ASSERT_EQ(bodyOf(pane).state(), State::AsWritten);
            const QString font = pane.document()->defaultFont().toString();
            const QString paneFont = pane.font().toString();
            const QSizeF size = pane.document()->documentLayout()->documentSize();
            QSignalSpy laidOut(pane.document()->documentLayout(),
                               &QAbstractTextDocumentLayout::update);
            road.take(pane);
            QApplication::processEvents();
            EXPECT_EQ(pane.document()->defaultFont().toString(), font);
            if (road.zoom) {
                EXPECT_EQ(pane.font().toString(), paneFont) << "zoomed";
            }
            EXPECT_EQ(pane.document()->documentLayout()->documentSize(), size);
            EXPECT_EQ(laidOut.size(), 0) << "the text was laid out anew";
            QApplication::setFont(programFont);
        }
        {
            SCOPED_TRACE("an editor while its text is tried");
            EditorWindow window;
            window.window->resize(600, 400);
            window.window->show();
            SeamedEditor &editor = *window.editor;
            editor.showHtml(body);
            ASSERT_EQ(bodyOf(editor).state(), State::Trying);
            const QString tried = editor.document()->defaultFont().toString();
            road.take(editor);
            QApplication::setFont(programFont);
            ASSERT_TRUE(testsupport::trialsDecided());
            ASSERT_EQ(bodyOf(editor).state(), State::AsWritten);
            EXPECT_EQ(editor.document()->defaultFont().toString(), tried)
                << "laid out at a font no trial tried";
        }
    }
}

// After Replace All, as after any edit, the pane shows the text it holds: what the replacements
// changed is painted, never left blank.
TEST(PaneChecks, AfterReplaceAllThePaneShowsTheTextItHolds)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    struct Case
    {
        const char *name;
        QString body;
    };
    const Case cases[] = {
        {"a letter of one paragraph", QString(64 * 1024 / 8, QLatin1Char('x')).replace(
                                          QLatin1String("x"), QLatin1String("the eel "))},
        {"a letter of many paragraphs", testsupport::ordinaryWords(64 * 1024)},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow window;
        window.window->show();
        SeamedEditor &pane = *window.editor;
        pane.setReadOnly(false);
        pane.showHtml(row.body);
        ASSERT_TRUE(testsupport::trialsDecided());
        ASSERT_FALSE(pane.isReadOnly());
        {
            ReplaceDialog dialog(&pane, window.window);
            dialog.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("e"));
            dialog.findChild<QLineEdit *>(QStringLiteral("replaceWith"))
                ->setText(QStringLiteral("a"));
            dialog.replaceAll();
        }
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_FALSE(pane.toPlainText().contains(QLatin1Char('e')));
        EXPECT_FALSE(blank(*pane.viewport())) << "the replaced text is not painted";
        EXPECT_TRUE(pane.notice().isEmpty()) << pane.notice().toStdString();
        // Keys typed after it land and are painted too.
        pane.moveCursor(QTextCursor::Start);
        QTest::keyClicks(&pane, QStringLiteral("Typed"));
        EXPECT_TRUE(pane.toPlainText().startsWith(QStringLiteral("Typed")));
        EXPECT_FALSE(blank(*pane.viewport()));
    }
}

// Nothing of a text's layout is left to Qt's layout in steps over its timer events (which, for a
// long letter in large print, lays it out for minutes where the whole layout at once takes a
// fraction of a second): not after the fill, nor after a change Qt takes for a new layout of all
// of it (a page size, as a font or a margin).
TEST(PaneChecks, NoLayoutIsLeftToQtsStepsOverTimerEvents)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader reader(QSize(320, 300));
    TextReader &pane = reader.pane;
    TimerCount steps(*pane.document()->documentLayout());
    pane.showHtml(testsupport::largePrint(72, 256 * 1024));
    ASSERT_TRUE(testsupport::waitUntil("the letter to be shown", [&pane] {
        return bodyOf(pane).state() != State::Trying;
    }, testsupport::trialWaitMs));
    ASSERT_EQ(bodyOf(pane).state(), State::AsWritten);
    QTest::qWait(500);
    // The layout's last timer event, telling its size, may come once.
    EXPECT_LE(steps.count, 1) << "the text is laid out in steps after the fill";

    steps.count = 0;
    pane.document()->setPageSize(pane.document()->pageSize());
    QTest::qWait(500);
    EXPECT_LE(steps.count, 1) << "the text is laid out in steps after a new page size";
}

// Counts the times Qt lays a document out anew (all of it, or a part that changed): its layout
// tells each such change, and the size it comes to as it goes.
class LayoutCount final
{
public:
    explicit LayoutCount(QAbstractTextDocumentLayout &layout)
    {
        QObject::connect(&layout, &QAbstractTextDocumentLayout::update, &m_guard,
                         [this](const QRectF &) { ++count; });
        QObject::connect(&layout, &QAbstractTextDocumentLayout::documentSizeChanged, &m_guard,
                         [this](const QSizeF &) { ++count; });
    }
    int count = 0;

private:
    QObject m_guard;
};

// A long letter in large print in the narrow preview is taller than Qt's scroll range reaches
// (its height times a hundred overflows an int): the window lays it out once, and then not again,
// while the check behind its view runs nor after it ended; End is taken all the same.
TEST(PaneChecks, ALetterTallerThanQtsScrollRangeIsLaidOutOnceAndScrolled)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader reader(QSize(240, 300));
    TextReader &pane = reader.pane;
    pane.showHtml(QStringLiteral("<div style=\"font-size:72pt\">") +
                  testsupport::ordinaryWords(BodyLayout::maximumCharacters - 64) +
                  QStringLiteral("</div>"));
    ASSERT_TRUE(testsupport::waitUntil("the letter to be shown", [&pane] {
        return bodyOf(pane).state() != State::Trying;
    }, testsupport::trialWaitMs));
    ASSERT_EQ(bodyOf(pane).state(), State::AsWritten) << pane.notice().toStdString();
    QAbstractTextDocumentLayout &layout = *pane.document()->documentLayout();
    const qreal height = layout.documentSize().height();
    ASSERT_GT(height, std::numeric_limits<int>::max() / 100.0)
        << "the letter is not taller than Qt's scroll range reaches";
    // The size the fill came to is told once.
    QTest::qWait(300);

    LayoutCount laidOut(layout);
    QTest::qWait(500);
    EXPECT_EQ(laidOut.count, 0) << "laid out anew while its check runs";
    ASSERT_TRUE(bodyOf(pane).checking()) << "its check ended before it was looked at";
    // The check behind the view ends (its painting takes minutes here: it is cancelled).
    BodyLayout::of(*pane.document()).cancel();
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_FALSE(bodyOf(pane).checking());
    QTest::qWait(500);
    EXPECT_EQ(laidOut.count, 0) << "laid out anew after its check ended";

    EXPECT_GE(pane.verticalScrollBar()->maximum(), height - pane.viewport()->height() - 1);
    pane.moveCursor(QTextCursor::End);
    pane.ensureCursorVisible();
    EXPECT_GT(pane.verticalScrollBar()->value(), height / 2) << "End was not taken";
    EXPECT_EQ(laidOut.count, 0);
}

// Stops a helper where it stands, and lets it go on when dropped (a stopped helper that is later
// killed takes the signal as any other).
class HeldHelper final
{
public:
    void hold(qint64 processId)
    {
        m_processId = processId;
        if (m_processId > 0)
            ::kill(pid_t(m_processId), SIGSTOP);
    }
    void release()
    {
        if (m_processId > 0)
            ::kill(pid_t(m_processId), SIGCONT);
        m_processId = 0;
    }
    // Holds the helper that tries the body as the body's first view comes.
    void holdAtFirstView(BodyLayout &body)
    {
        QObject::connect(&body, &BodyLayout::firstViewChanged, &m_guard, [this, &body] {
            if (body.firstView() == nullptr || m_heldAtFirstView)
                return;
            m_heldAtFirstView = true;
            hold(body.shownTrial()->processId());
        });
    }
    // Waits until the helper is held at the body's first view: whether it came to it.
    bool heldAtFirstView() const
    {
        return testsupport::waitUntil("the first view to be shown",
                                      [this] { return m_heldAtFirstView; },
                                      testsupport::trialWaitMs);
    }
    ~HeldHelper() { release(); }

private:
    qint64 m_processId = 0;
    bool m_heldAtFirstView = false;
    QObject m_guard;
};

// Whether two pictures of a view agree where both reach (a notice or a scroll bar may take part
// of one), but for the caret's place (it blinks).
bool sameView(const QImage &one, const QImage &other, const QRect &caret)
{
    const QRect caretPlace = caret.adjusted(-2, -2, 2, 2);
    for (int y = 0; y < std::min(one.height(), other.height()); ++y)
        for (int x = 0; x < std::min(one.width(), other.width()); ++x)
            if (!caretPlace.contains(x, y) && one.pixel(x, y) != other.pixel(x, y))
                return false;
    return true;
}

// Whether the pane's view shows nothing but, maybe, its caret.
bool blankButTheCaret(QTextEdit &pane)
{
    const QImage view = pane.viewport()->grab().toImage();
    QImage nothing(view.size(), view.format());
    nothing.fill(view.pixel(view.width() - 1, view.height() - 1));
    return sameView(view, nothing, pane.cursorRect());
}

// A long letter shows its first view as soon as that alone passed, painted from a document of its
// own, built as the pane's, that Qt lays out no further while the rest is tried: the pane's
// document stays empty for every other road meanwhile. Once the whole passed, the pane shows that same view from the body
// laid out whole.
TEST(PaneChecks, ALongLetterShowsItsFirstViewAloneWhileTheRestIsTried)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader reader(QSize(320, 300));
    TextReader &pane = reader.pane;
    // In a font of the pane's own, as an owner sets it.
    QFont font = pane.document()->defaultFont();
    font.setPointSize(font.pointSize() + 4);
    pane.document()->setDefaultFont(font);
    HeldHelper helper;
    std::optional<QImage> firstView;
    bool documentEmpty = false;
    QObject::connect(&BodyLayout::of(*pane.document()), &BodyLayout::firstViewChanged, &pane,
                     [&] {
                         const BodyLayout &body = bodyOf(pane);
                         if (body.firstView() == nullptr || firstView)
                             return;
                         // The rest is not tried until the view was looked at.
                         helper.hold(body.shownTrial()->processId());
                         documentEmpty = pane.document()->isEmpty() &&
                                         body.state() == State::Trying;
                         firstView = pane.viewport()->grab().toImage();
                     });
    pane.showHtml(testsupport::ordinaryWords(256 * 1024));
    ASSERT_TRUE(testsupport::waitUntil("the first view to be shown",
                                       [&firstView] { return firstView.has_value(); },
                                       testsupport::trialWaitMs));
    EXPECT_TRUE(documentEmpty) << "the pane's document holds the text before it passed whole";
    EXPECT_FALSE(blankButTheCaret(pane)) << "the first view is not painted";
    QTest::qWait(300);
    const QTextDocument *shown = bodyOf(pane).firstView();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lastBlock().layout()->lineCount(), 0)
        << "Qt laid out the first view's document further over its timer events";

    helper.release();
    ASSERT_TRUE(testsupport::waitUntil("the letter to be shown", [&pane] {
        return bodyOf(pane).state() != State::Trying;
    }, testsupport::trialWaitMs));
    ASSERT_EQ(bodyOf(pane).state(), State::AsWritten);
    EXPECT_EQ(bodyOf(pane).firstView(), nullptr);
    const QImage whole = pane.viewport()->grab().toImage();
    EXPECT_TRUE(sameView(*firstView, whole, pane.cursorRect()))
        << "the first view shown while the rest was tried is not the one shown after";
}

// Once its trial passed, the window takes a long letter in the one piece its trial timed: it lays
// it out once (no scroll bar that comes lays it out again), its caret stays at the start (it is
// never worked out at the end, where the text would push it), and the trial's helper waits,
// asleep, until the window did, so as not to take its processor meanwhile.
TEST(PaneChecks, AWindowTakesALetterInThePieceItsTrialTimedWhileTheTrialWaits)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader reader(QSize(320, 300));
    TextReader &pane = reader.pane;
    BodyLayout &body = BodyLayout::of(*pane.document());
    qint64 helper = 0;
    QObject::connect(&body, &BodyLayout::firstViewChanged, &pane, [&] {
        if (body.shownTrial() != nullptr && helper == 0)
            helper = body.shownTrial()->processId();
    });
    int laidOut = 0;
    QObject::connect(pane.document()->documentLayout(), &QAbstractTextDocumentLayout::update,
                     &pane, [&](const QRectF &) {
                         if (!pane.document()->isEmpty())
                             ++laidOut;
                     });
    QList<int> caret;
    QObject::connect(&pane, &QTextEdit::cursorPositionChanged, &pane,
                     [&] { caret << pane.textCursor().position(); });
    int samples = 0;
    int running = 0;
    QObject::connect(&body, &BodyLayout::filled, &pane, [&] {
        // The window is busy a while longer with what it took.
        for (int sample = 0; sample < 8; ++sample) {
            QThread::msleep(50);
            if (sample >= 1 && helper > 0) {
                ++samples;
                running += testsupport::processState(helper) == 'R' ? 1 : 0;
            }
        }
    });
    pane.showHtml(testsupport::ordinaryWords(BodyLayout::maximumCharacters));
    ASSERT_TRUE(testsupport::waitUntil("the letter to be shown", [&pane] {
        return bodyOf(pane).state() != State::Trying;
    }, testsupport::trialWaitMs));
    ASSERT_EQ(body.state(), State::AsWritten);
    EXPECT_EQ(laidOut, 1) << "the letter was laid out more than once as it was filled";
    for (const int position : caret)
        EXPECT_EQ(position, 0) << "the caret was put where the text pushed it";
    ASSERT_GT(samples, 0) << "no helper was seen";
    EXPECT_EQ(running, 0) << "the helper went on while the window took the letter";
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_FALSE(body.paintStopped());
    EXPECT_TRUE(body.serialisable());
}

// While a letter's first view is shown and the rest is tried, what the user asks of it waits for
// the whole and is then done, in order (Select All, a copy, Ctrl+Home and Page Down typed, the
// Copy command), or is said plainly to wait: a print preview, a PDF export, a text export and a
// find say that the text is still being laid out, never that it is not shown.
TEST(PaneChecks, WhatIsAskedOfAFirstViewWaitsForTheWholeOrSaysSo)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader reader(QSize(320, 300));
    TextReader &pane = reader.pane;
    HeldHelper helper;
    BodyLayout &body = BodyLayout::of(*pane.document());
    helper.holdAtFirstView(body);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QSignalSpy copied(&pane, &AbstractTextReader::copyBytesToClipboard);
    pane.showHtml(testsupport::ordinaryWords(64 * 1024));
    ASSERT_TRUE(helper.heldAtFirstView());
    ASSERT_EQ(body.state(), State::Trying);

    const QString stillLaidOut =
        QStringLiteral("This text is still being laid out: try again in a moment.");
    ModalAnswerer answerer;
    for (int box = 0; box < 5; ++box)
        answerer.answerMessageBox(QMessageBox::Ok);
    pane.printPreview(QString());
    pane.exportToPdfFile(QStringLiteral("letter"));
    pane.exportToTextFile(QStringLiteral("letter"));
    pane.findText();
    {
        FindDialog find(&pane, &pane);
        find.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("room"));
        find.findAll();
        EXPECT_TRUE(pane.marks().empty());
    }
    ASSERT_EQ(answerer.messageBoxes().size(), 5u);
    for (const auto &box : answerer.messageBoxes())
        EXPECT_EQ(box.text, stillLaidOut);

    pane.selectAll();
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_PageDown);
    pane.copyToClipboard();
    testsupport::runPostedEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    helper.release();
    ASSERT_TRUE(testsupport::trialsDecided());
    testsupport::runPostedEvents();
    ASSERT_EQ(body.state(), State::AsWritten);
    EXPECT_EQ(QApplication::clipboard()->text(), pane.toPlainText())
        << "Select All and the copy typed over the first view were not done";
    EXPECT_GT(pane.verticalScrollBar()->value(), 0) << "Page Down was dropped";
    EXPECT_LT(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum())
        << "the keys were taken out of order";
    // The Copy command came after Page Down, which left nothing selected: it copies nothing.
    EXPECT_EQ(copied.size(), 0);
    EXPECT_TRUE(answerer.unexpected().empty());
}

// The helper waits for the window to show the first view it told, twice its limit at most, and
// goes on without it after that: a window busy past then (its thread held here) still has the body
// shown as written, and the go-on it sends late is not taken for the next.
TEST(PaneChecks, ABodyWhoseFirstViewTheWindowShowsLateIsShownAllTheSame)
{
    const milliseconds limit = testsupport::realWorkLimit(milliseconds(1000));
    const testsupport::TrialLimits limits(testsupport::everyLimit(limit));
    Reader reader(QSize(320, 300));
    TextReader &pane = reader.pane;
    bool held = false;
    QObject::connect(&BodyLayout::of(*pane.document()), &BodyLayout::firstViewChanged, &pane,
                     [&] {
                         if (held)
                             return;
                         held = true;
                         QThread::msleep(static_cast<unsigned long>((2 * limit).count() + 500));
                     });
    pane.showHtml(testsupport::ordinaryWords(256 * 1024));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(held);
    EXPECT_EQ(bodyOf(pane).state(), State::AsWritten);
    EXPECT_FALSE(bodyOf(pane).paintStopped());
    EXPECT_TRUE(bodyOf(pane).serialisable());
}

// A first view shown while the rest is tried goes with the body when the rest does not pass:
// past its limit, or cancelled.
TEST(PaneChecks, AFirstViewGoesWithABodyWhoseRestDoesNotPass)
{
    struct Row
    {
        const char *name;
        bool cancel;
        BodyLayout::Refusal refusal;
    };
    const Row rows[] = {{"past its limit", false, BodyLayout::Refusal::PastLimit},
                        {"cancelled", true, BodyLayout::Refusal::Cancelled}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const testsupport::TrialLimits limits(
            testsupport::everyLimit(testsupport::realWorkLimit(milliseconds(3000))));
        Reader reader(QSize(320, 300));
        TextReader &pane = reader.pane;
        HeldHelper helper;
        bool seen = false;
        BodyLayout &body = BodyLayout::of(*pane.document());
        QObject::connect(&body, &BodyLayout::firstViewChanged, &pane, [&] {
            if (body.firstView() == nullptr || seen)
                return;
            seen = true;
            if (row.cancel)
                body.cancel();
            else
                helper.hold(body.shownTrial()->processId());
        });
        pane.showHtml(testsupport::ordinaryWords(256 * 1024));
        ASSERT_TRUE(testsupport::waitUntil("the body to be decided", [&body] {
            return body.state() != State::Trying;
        }, testsupport::trialWaitMs));
        EXPECT_TRUE(seen);
        EXPECT_EQ(body.state(), State::NotShown);
        EXPECT_EQ(body.refusal(), row.refusal);
        EXPECT_EQ(body.firstView(), nullptr);
        EXPECT_TRUE(blankButTheCaret(pane)) << "the view of a body not shown is still painted";
        ASSERT_TRUE(testsupport::trialsDecided());
    }
}

// A first view is painted only within the band its trial painted: a pane made taller while the
// rest is tried shows nothing below it until the whole passed.
TEST(PaneChecks, AFirstViewIsPaintedOnlyWithinTheBandItsTrialPainted)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader reader(QSize(320, 200));
    TextReader &pane = reader.pane;
    HeldHelper helper;
    BodyLayout &body = BodyLayout::of(*pane.document());
    helper.holdAtFirstView(body);
    pane.showHtml(testsupport::ordinaryWords(64 * 1024));
    ASSERT_TRUE(helper.heldAtFirstView());
    const int bandEnd = static_cast<int>(std::ceil(body.firstViewBand().second));
    pane.resize(320, 600);
    QApplication::processEvents();
    ASSERT_EQ(body.state(), State::Trying);
    ASSERT_NE(body.firstView(), nullptr);
    ASSERT_GT(pane.viewport()->height(), bandEnd + 20);
    EXPECT_FALSE(blank(*pane.viewport())) << "the first view is not painted";
    EXPECT_TRUE(blank(*pane.viewport(), bandEnd + 1))
        << "the first view is painted below the band its trial painted";
    helper.release();
    ASSERT_TRUE(testsupport::trialsDecided());
}

// A pane made taller (a splitter dragged, a window grown) paints views of its new height only
// once a trial painted them, as a wider one takes its width: until then it paints no taller than
// the views painted before, and then the whole of its view.
TEST(PaneChecks, ATallerPaneIsTriedAsAWiderOneIs)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader reader(QSize(400, 200));
    TextReader &pane = reader.pane;
    pane.showHtml(testsupport::ordinaryWords(64 * 1024));
    ASSERT_TRUE(testsupport::trialsDecided());
    const int width = pane.lineWrapColumnOrWidth();
    const int before = bodyOf(pane).checkedHeight(width);
    EXPECT_GE(before, pane.viewport()->height());

    pane.resize(400, 700);
    QApplication::processEvents();
    ASSERT_GT(pane.viewport()->height(), before);
    const QImage taller = pane.viewport()->grab().toImage();
    const QRgb background = taller.pixel(taller.width() - 1, taller.height() - 1);
    bool paintedBelow = false;
    for (int y = before; y < taller.height() && !paintedBelow; ++y)
        for (int x = 0; x < taller.width() && !paintedBelow; ++x)
            paintedBelow = taller.pixel(x, y) != background;
    EXPECT_FALSE(paintedBelow) << "a view taller than any painted in a trial was painted";

    ASSERT_TRUE(testsupport::sizeTaken(pane));
    EXPECT_EQ(pane.lineWrapColumnOrWidth(), width);
    EXPECT_GE(bodyOf(pane).checkedHeight(width), pane.viewport()->height());
    const QImage tried = pane.viewport()->grab().toImage();
    bool shownBelow = false;
    for (int y = before; y < tried.height() && !shownBelow; ++y)
        for (int x = 0; x < tried.width() && !shownBelow; ++x)
            shownBelow = tried.pixel(x, y) != background;
    EXPECT_TRUE(shownBelow) << "the taller view is not painted once tried";
}

// What a pane says of a check that did not pass says how it ended. A helper that stopped while
// it painted the views below is said as such, not as time run out, and the writing out it had not
// come to is checked all the same (the text is then copied); a paste cancelled is said cancelled;
// a paste refused is said no longer once another is tried.
TEST(PaneChecks, ANoticeSaysHowACheckEnded)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    {
        SCOPED_TRACE("the helper stopped while the views below were painted");
        Reader reader;
        TextReader &pane = reader.pane;
        pane.showHtml(testsupport::ordinaryWords(256 * 1024));
        ASSERT_TRUE(testsupport::waitUntil("the letter to be shown", [&pane] {
            return bodyOf(pane).state() != State::Trying;
        }, testsupport::trialWaitMs));
        const LayoutTrial *check = bodyOf(pane).shownTrial();
        ASSERT_NE(check, nullptr) << "its views were all painted before it was shown";
        ASSERT_TRUE(testsupport::waitUntil("the check to run", [check] {
            return check->processId() > 0;
        }, testsupport::trialWaitMs));
        ::kill(pid_t(check->processId()), SIGKILL);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(bodyOf(pane).paintStopped());
        EXPECT_TRUE(pane.notice().startsWith(
            QStringLiteral("Part of this text could not be drawn: it is not shown past that "
                           "point. The program that lays text out stopped while laying it out.")))
            << pane.notice().toStdString();
        EXPECT_TRUE(bodyOf(pane).serialisable()) << "its writing out was held against it";
    }
    EditorWindow window;
    window.window->show();
    window.window->pasteAction()->setEnabled(true);
    SeamedEditor &pane = *window.editor;
    pane.setReadOnly(false);
    const auto paste = [&pane](const QString &html) {
        auto *data = new QMimeData;
        data->setHtml(html);
        data->setText(QStringLiteral("pasted"));
        QApplication::clipboard()->setMimeData(data);
        pane.pasteFromClipboard();
    };
    {
        SCOPED_TRACE("a paste cancelled");
        paste(testsupport::flatTable(20000));
        ASSERT_TRUE(bodyOf(pane).inserting());
        BodyLayout::of(*pane.document()).cancel();
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(pane.document()->isEmpty());
        EXPECT_EQ(pane.notice(),
                  QStringLiteral("The insertion was cancelled, so nothing was inserted."));
    }
    {
        SCOPED_TRACE("a paste tried after one refused");
        paste(QStringLiteral("<p>a word</p>"));
        EXPECT_FALSE(bodyOf(pane).insertRefused()) << "the last refusal is said over this paste";
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(pane.toPlainText(), QStringLiteral("a word"));
        EXPECT_TRUE(pane.notice().isEmpty()) << pane.notice().toStdString();
    }
}

// The time a trial is charged is the time its work took in the helper: a window busy when its
// verdict came, or a helper that had to start first, takes nothing from it.
TEST(PaneChecks, ATrialIsChargedOnlyTheTimeItsWorkTook)
{
    const testsupport::TrialLimits limits({milliseconds(300), milliseconds(300)});
    Reader reader;
    reader.pane.showHtml(QStringLiteral("<p>A short letter.</p>"));
    // The window is busy far past the limit while the trial runs.
    QThread::msleep(1500);
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(reader.pane).state(), State::AsWritten);
    EXPECT_EQ(reader.pane.toPlainText(), QStringLiteral("A short letter."));

    // The helper is ended (a body past its limit), and the next trial waits for a new one.
    reader.pane.showHtml(QStringLiteral("<p style=\"font-size:500px; letter-spacing:-301px; "
                                        "white-space:nowrap\">") +
                         QString(20000, QLatin1Char('W')) + QStringLiteral("</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_EQ(bodyOf(reader.pane).state(), State::NotShown);
    const testsupport::TrialLimits tight({milliseconds(100), milliseconds(100)});
    reader.pane.showHtml(QStringLiteral("<p>Another short letter.</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(reader.pane).state(), State::AsWritten) << "charged the helper's start";
}

// A body longer than the panes keep is cut on a whole character (a character the cut would split
// goes whole), shown with the notice, and an editor holds it: it never saves it as if whole.
TEST(PaneChecks, ABodyPastTheCutIsKeptOnAWholeCharacterAndHeld)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    const qsizetype most = BodyLayout::maximumCharacters;
    QString body = testsupport::ordinaryWords(most - 200);
    body += QString(most - 1 - body.size(), QLatin1Char('x'));
    // A character of two UTF-16 units across the cut.
    body += QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("<p>after the cut</p>");
    const BodyLayout::Kept kept = BodyLayout::kept(body);
    EXPECT_TRUE(kept.cut);
    EXPECT_EQ(kept.markup.size(), most - 1);
    EXPECT_TRUE(body.startsWith(kept.markup));

    EditorWindow window;
    window.window->show();
    window.editor->setReadOnly(false);
    window.editor->showHtml(body);
    ASSERT_TRUE(testsupport::trialsDecided());
    const BodyLayout &shown = bodyOf(*window.editor);
    EXPECT_EQ(shown.body(), kept.markup);
    EXPECT_EQ(shown.state(), State::AsWritten);
    EXPECT_FALSE(window.editor->showsAsWritten()) << "a body cut would be saved as if whole";
    EXPECT_TRUE(window.editor->isReadOnly());
    // Said of this text, not of a message in a view the window composed.
    EXPECT_TRUE(window.editor->notice().contains(
        QStringLiteral("This text is too long to show whole")))
        << window.editor->notice().toStdString();
    EXPECT_TRUE(window.editor->notice().contains(QStringLiteral("It is open read-only")))
        << window.editor->notice().toStdString();
}

} // namespace

namespace {

// Texts still checked behind their first view make way for a text not shown yet, never for each
// other: three long letters shown one after the other in panes of one lane are each checked to
// the end.
TEST(PaneChecks, TextsCheckedBehindTheirFirstViewAllComeToTheirEnd)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(60000)));
    Reader first;
    Reader second;
    Reader third;
    const QString letter = testsupport::ordinaryWords(256 * 1024);
    for (Reader *reader : {&first, &second, &third}) {
        reader->pane.showHtml(letter);
        ASSERT_TRUE(testsupport::waitUntil("the letter to be shown", [reader] {
            return bodyOf(reader->pane).state() != State::Trying;
        }));
    }
    ASSERT_TRUE(testsupport::trialsDecided());
    for (Reader *reader : {&first, &second, &third}) {
        EXPECT_EQ(bodyOf(reader->pane).state(), State::AsWritten);
        EXPECT_FALSE(bodyOf(reader->pane).checking());
    }
}

} // namespace


