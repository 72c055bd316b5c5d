// The layout trials' own roads, with a helper that does what each request tells it
// (tests/support/fakelayouttrial.cpp): a step is ended by the program's own limit whatever the
// helper says of its time; a helper that stops, cannot be started or never gets ready is said as
// what it is; a pane's trial never waits behind an editor's; once the program ends, no helper runs
// and none is started. The last test ends the program's trials for good: it stays last.

#include <chrono>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/layouttrials.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/childprocesses.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace {

using std::chrono::milliseconds;
using State = BodyLayout::State;

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

const QString fakeHelper = QStringLiteral(DORVANEL_FAKE_LAYOUT_TRIAL);

const BodyLayout &bodyOf(const QTextEdit &pane)
{
    return BodyLayout::of(*pane.document());
}

// The processes this program runs (its helpers): its children still running.
QSet<qint64> helpersRunning()
{
    QSet<qint64> running;
    for (const qint64 process : testsupport::childProcesses())
        if (!testsupport::processGone(process))
            running << process;
    return running;
}

// A read-only pane over a document of its own, shown.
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

// Waits until the reader's trial runs in a helper.
bool trialRuns(const Reader &reader)
{
    return testsupport::waitUntil("the trial to run", [&reader] {
        const LayoutTrial *trial = bodyOf(reader.pane).shownTrial();
        return trial != nullptr && trial->running();
    });
}

class TrialRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qunsetenv("DORVANEL_FAKE_TRIAL_START");
        LayoutTrials::setProgram(fakeHelper);
    }
    void TearDown() override
    {
        qunsetenv("DORVANEL_FAKE_TRIAL_START");
        LayoutTrials::setProgram(fakeHelper);
        // The next test starts with a helper of its own.
        Reader reader;
        reader.pane.showHtml(QStringLiteral("abort"));
        EXPECT_TRUE(testsupport::trialsDecided());
    }
};

// A helper that says each step took no time but answers only long after the limit is ended at
// the limit: the program's own clock, from when the helper began the step, is what ends it.
TEST_F(TrialRoads, AStepPastItsLimitIsEndedWhateverTheHelperSaysOfItsTime)
{
    const testsupport::TrialLimits limits({milliseconds(300), milliseconds(300)});
    Reader reader;
    reader.pane.showHtml(QStringLiteral("late 900"));
    ASSERT_TRUE(trialRuns(reader));
    const qint64 helper = bodyOf(reader.pane).shownTrial()->processId();
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(reader.pane).state(), State::NotShown);
    EXPECT_EQ(bodyOf(reader.pane).refusal(), BodyLayout::Refusal::PastLimit);
    EXPECT_TRUE(reader.pane.document()->isEmpty());
    EXPECT_TRUE(testsupport::waitUntil("the helper to be ended",
                                       [helper] { return testsupport::processGone(helper); }));

    // Within its limit, the same answer is taken.
    reader.pane.showHtml(QStringLiteral("late 10"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(reader.pane).state(), State::AsWritten);
    EXPECT_EQ(reader.pane.toPlainText(), QStringLiteral("late 10"));
}

// Each action of a step that is done one action at a time (a writing out, a key typed) is held to
// the limit on its own, as the helper tells each: one whose actions together take longer than the
// limit, each within it, is done.
TEST_F(TrialRoads, EachActionOfAStepIsHeldToTheLimitOnItsOwn)
{
    const testsupport::TrialLimits limits({milliseconds(300), milliseconds(300)});
    Reader reader;
    reader.pane.showHtml(QStringLiteral("ticks 6 100"));
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_EQ(bodyOf(reader.pane).state(), State::AsWritten);
    EXPECT_FALSE(bodyOf(reader.pane).serialiseRefused()) << reader.pane.notice().toStdString();
    EXPECT_TRUE(bodyOf(reader.pane).serialisable());
    EXPECT_TRUE(reader.pane.notice().isEmpty()) << reader.pane.notice().toStdString();
}

// A step is held against the text only when its helper had the time: one that the machine keeps
// from running (it waits for a processor, and has run less than its limit when its limit passed
// on the wall clock) is given the processor time it lacked, or tried again once the lane let the
// machine be a while, and passes; one that ran its limit out on a processor is past its limit.
TEST_F(TrialRoads, AStepTheMachineKeptFromRunningIsTriedAgain)
{
    if (!QFile::exists(QStringLiteral("/proc/self/schedstat")))
        GTEST_SKIP() << "the kernel does not count the time a process waits for a processor";
    const testsupport::TrialLimits limits({milliseconds(300), milliseconds(300)});
    const QTemporaryDir directory;
    const QString marker = directory.filePath(QStringLiteral("starved"));
    Reader reader;
    reader.pane.showHtml(QStringLiteral("starved 200 ") + marker);
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(QFile::exists(marker)) << "the first helper never ran";
    EXPECT_EQ(bodyOf(reader.pane).state(), State::AsWritten) << reader.pane.notice().toStdString();

    reader.pane.showHtml(QStringLiteral("spin 5000"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(reader.pane).state(), State::NotShown);
    EXPECT_EQ(bodyOf(reader.pane).refusal(), BodyLayout::Refusal::PastLimit);
}

// Once a helper was ended, none runs until a trial is asked: a trial past its limit while windows
// close (at a log-off, say) leaves no helper behind it.
TEST_F(TrialRoads, NoHelperIsStartedUntilATrialAsksForOne)
{
    const testsupport::TrialLimits limits({milliseconds(300), milliseconds(300)});
    Reader reader;
    reader.pane.showHtml(QStringLiteral("late 900"));
    ASSERT_TRUE(trialRuns(reader));
    const QSet<qint64> before = helpersRunning();
    ASSERT_TRUE(testsupport::trialsDecided());
    QTest::qWait(300);
    EXPECT_TRUE((helpersRunning() - before).isEmpty()) << "a helper was started for no trial";
}

// What went wrong with the helper is said as what it is, never as time: one that stops in the
// middle of a trial, one that is missing, one that cannot be run, one that ends before it is
// ready. The program runs only the helper beside it unless another is chosen.
TEST_F(TrialRoads, AHelperThatCannotRunIsSaidAsWhatItIs)
{
    LayoutTrials::setProgram(QString());
    EXPECT_EQ(LayoutTrials::program(),
              QDir(QCoreApplication::applicationDirPath())
                  .filePath(QStringLiteral("DorvanelLayoutTrial")));
    LayoutTrials::setProgram(fakeHelper);

    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(20000)));
    const QTemporaryDir directory;
    const QString missing = directory.filePath(QStringLiteral("DorvanelLayoutTrial"));
    const QString notExecutable = directory.filePath(QStringLiteral("not-executable"));
    {
        QFile file(notExecutable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString stopped = QStringLiteral(
        "This text could not be laid out, so it is not shown. The program that lays text out "
        "stopped while laying it out.");
    const auto cause = [](const QString &program) {
        return QStringLiteral("The program that lays text out (%1) could not be started.")
            .arg(program);
    };
    Reader reader;
    reader.pane.showHtml(QStringLiteral("abort"));
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(bodyOf(reader.pane).refusal(), BodyLayout::Refusal::Failed);
    EXPECT_TRUE(reader.pane.notice().startsWith(stopped)) << reader.pane.notice().toStdString();

    struct Case
    {
        const char *name;
        QString program;
        const char *start;
    };
    const Case cases[] = {
        {"missing", missing, ""},
        {"not executable", notExecutable, ""},
        {"ends before it is ready", fakeHelper, "exit"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        LayoutTrials::setProgram(row.program);
        qputenv("DORVANEL_FAKE_TRIAL_START", row.start);
        // The helper in use stops; the next is started as now chosen.
        reader.pane.showHtml(QStringLiteral("abort"));
        ASSERT_TRUE(testsupport::trialsDecided());
        reader.pane.showHtml(QStringLiteral("now"));
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(bodyOf(reader.pane).state(), State::NotShown);
        EXPECT_EQ(bodyOf(reader.pane).refusal(), BodyLayout::Refusal::NotStarted);
        EXPECT_TRUE(reader.pane.notice().startsWith(
            QStringLiteral("This text could not be laid out, so it is not shown. ") +
            cause(row.program)))
            << reader.pane.notice().toStdString();
        // Its words say the same, not that they ran out of time.
        QPushButton *showText = testsupport::buttonNamed(reader.pane, QStringLiteral("Show Text"));
        ASSERT_NE(showText, nullptr);
        showText->click();
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(reader.pane.notice().contains(
            QStringLiteral("Its words could not be laid out either. ") + cause(row.program)))
            << reader.pane.notice().toStdString();
        EXPECT_FALSE(reader.pane.notice().contains(QStringLiteral("time")))
            << reader.pane.notice().toStdString();
        // Chosen again, a helper that can run runs the next trial.
        LayoutTrials::setProgram(fakeHelper);
        qunsetenv("DORVANEL_FAKE_TRIAL_START");
        reader.pane.showHtml(QStringLiteral("now"));
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(bodyOf(reader.pane).state(), State::AsWritten);
    }
}

// A pane's trial never waits behind an editor's, however long that runs; a body that holds
// nothing needs no trial: a new draft is written into at once.
TEST_F(TrialRoads, APanesTrialNeverWaitsBehindAnEditorsTrial)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(20000)));
    editortest::EditorWindow editor;
    editor.window->show();
    editor.editor->showHtml(QStringLiteral("late 5000"));
    ASSERT_TRUE(testsupport::waitUntil("the editor's trial to run", [&editor] {
        const LayoutTrial *trial = bodyOf(*editor.editor).shownTrial();
        return trial != nullptr && trial->running();
    }));

    Reader reader;
    reader.pane.showHtml(QStringLiteral("now"));
    ASSERT_TRUE(testsupport::waitUntil(
        "the pane's body to be shown",
        [&reader] { return bodyOf(reader.pane).state() == State::AsWritten; }));
    EXPECT_EQ(reader.pane.toPlainText(), QStringLiteral("now"));
    EXPECT_EQ(bodyOf(*editor.editor).state(), State::Trying) << "the pane waited for the editor";

    editortest::EditorWindow draft;
    draft.window->show();
    draft.editor->showHtml(QString());
    EXPECT_FALSE(draft.editor->isReadOnly());
    QTest::keyClicks(draft.editor, QStringLiteral("typed at once"));
    EXPECT_EQ(draft.editor->toPlainText(), QStringLiteral("typed at once"));
    EXPECT_EQ(bodyOf(*editor.editor).state(), State::Trying);
    ASSERT_TRUE(testsupport::trialsDecided());
}

// A print's trial tries what is printed: the whole text when the whole is printed, though a
// part of it is selected, and the selection alone when that is asked.
TEST_F(TrialRoads, APrintsTrialTriesWhatIsPrinted)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(20000)));
    const QTemporaryDir directory;
    editortest::EditorWindow editor;
    editor.window->show();
    editortest::SeamedEditor &pane = *editor.editor;
    pane.showHtml(QStringLiteral("now<p>kept</p><p>unprintable</p>"));
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_EQ(bodyOf(pane).state(), State::AsWritten);
    editor.select(4, 8);
    pane.acceptPrint = true;

    testsupport::ModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    pane.printFile = directory.filePath(QStringLiteral("whole.pdf"));
    pane.print(QString());
    ASSERT_TRUE(testsupport::trialsDecided());
    ASSERT_TRUE(testsupport::waitUntil("the refusal to be said",
                                       [&answerer] { return answerer.pending() == 0; }));
    EXPECT_TRUE(answerer.messageBoxes().back().text.contains(QStringLiteral("stopped")))
        << answerer.messageBoxes().back().text.toStdString();
    EXPECT_FALSE(QFile::exists(pane.printFile)) << "pages were printed that no trial passed";

    pane.printSelection = true;
    pane.printFile = directory.filePath(QStringLiteral("selection.pdf"));
    pane.print(QString());
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(QFile::exists(pane.printFile));
}

// A paste lands only in the document its trial tried: one the document changed under while it
// was tried (another hand wrote in it) is tried again in the document as it then stands, and is
// not inserted when that does not pass.
TEST_F(TrialRoads, APasteLandsOnlyInTheDocumentItsTrialTried)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(20000)));
    for (const bool writtenMeanwhile : {false, true}) {
        SCOPED_TRACE(writtenMeanwhile ? "written in while the paste was tried" : "alone");
        editortest::EditorWindow window;
        window.window->show();
        window.window->pasteAction()->setEnabled(true);
        window.setText(QStringLiteral("Dear Ann,"));
        window.editor->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QStringLiteral("-pasted"));
        window.editor->pasteFromClipboard();
        ASSERT_TRUE(bodyOf(*window.editor).inserting());
        if (writtenMeanwhile)
            QTextCursor(window.document).insertText(QStringLiteral("unpasteable "));
        ASSERT_TRUE(testsupport::trialsDecided());
        if (writtenMeanwhile) {
            EXPECT_EQ(window.editor->toPlainText().toStdString(), "unpasteable Dear Ann,");
            EXPECT_TRUE(bodyOf(*window.editor).insertRefused());
        } else {
            EXPECT_EQ(window.editor->toPlainText().toStdString(), "Dear Ann,-pasted");
        }
    }
}

// Once the program ends, every helper is ended and none is started again: not for a trial that
// was running, nor for one abandoned or asked afterwards. It ends the trials of this program for
// good, so it runs last.
TEST_F(TrialRoads, ZzNoHelperRunsOnceTheProgramEnds)
{
    const testsupport::TrialLimits limits(testsupport::everyLimit(milliseconds(20000)));
    auto reader = std::make_unique<Reader>();
    reader->pane.showHtml(QStringLiteral("late 10000"));
    ASSERT_TRUE(testsupport::waitUntil("the trial to run", [&reader] {
        const LayoutTrial *trial = bodyOf(reader->pane).shownTrial();
        return trial != nullptr && trial->running();
    }));
    const qint64 helper = bodyOf(reader->pane).shownTrial()->processId();
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(LayoutTrials::instance().ending());
    EXPECT_TRUE(testsupport::waitUntil("the helper to be ended",
                                       [helper] { return testsupport::processGone(helper); }));
    // The pane goes (as the windows go after the event loop ended): nothing is started for it.
    reader.reset();
    Reader later;
    later.pane.showHtml(QStringLiteral("now"));
    testsupport::runPostedEvents();
    EXPECT_EQ(bodyOf(later.pane).state(), State::NotShown);
    EXPECT_EQ(bodyOf(later.pane).refusal(), BodyLayout::Refusal::NotStarted);
    EXPECT_TRUE(LayoutTrials::instance().idle());
}

} // namespace
