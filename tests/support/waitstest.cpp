// The test helpers' waits: each gives up within a few seconds and says what it waited for, so
// that a broken road fails instead of hanging the test program until its time limit.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"

namespace {

using testsupport::ModalAnswerer;

// The texts of the failures GoogleTest received while it existed, kept from the running test.
class Failures final
{
public:
    Failures()
        : m_reporter(std::make_unique<::testing::ScopedFakeTestPartResultReporter>(
              ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
              &m_results))
    {}
    // Stops collecting; the failures collected so far.
    std::vector<std::string> take()
    {
        m_reporter.reset();
        std::vector<std::string> texts;
        for (int index = 0; index < m_results.size(); ++index)
            texts.emplace_back(m_results.GetTestPartResult(index).message());
        return texts;
    }

private:
    ::testing::TestPartResultArray m_results;
    std::unique_ptr<::testing::ScopedFakeTestPartResultReporter> m_reporter;
};

bool saysAll(const std::vector<std::string> &failures, const std::vector<std::string> &parts)
{
    for (const std::string &failure : failures) {
        bool all = true;
        for (const std::string &part : parts)
            all = all && failure.find(part) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

TEST(SupportWaits, WaitUntilGivesUpAndSaysWhatItWaitedFor)
{
    const struct
    {
        const char *what;
        int trueAfterMs; // never when negative
        bool holds;
    } rows[] = {{"a flag that nothing sets", -1, false}, {"a flag that a timer sets", 20, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        bool flag = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&flag] { flag = true; });
        if (row.trueAfterMs >= 0)
            timer.start(row.trueAfterMs);
        ::testing::internal::CaptureStderr();
        const bool held = testsupport::waitUntil(
            row.what, [&flag] { return flag; }, 300);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(held, row.holds);
        EXPECT_EQ(printed.find(std::string("waiting for ") + row.what) != std::string::npos,
                  !row.holds)
            << printed;
    }
}

// The watch for a thing that must not come gives up, within its time, without a word: giving up is
// its usual end. A thing that comes is seen.
TEST(SupportWaits, ComesWithinGivesUpWithoutAWord)
{
    for (const bool comes : {false, true}) {
        SCOPED_TRACE(comes ? "a flag that a timer sets" : "a flag that nothing sets");
        bool flag = false;
        QTimer setter;
        setter.setSingleShot(true);
        QObject::connect(&setter, &QTimer::timeout, [&flag] { flag = true; });
        if (comes)
            setter.start(20);
        ::testing::internal::CaptureStderr();
        const bool came = testsupport::comesWithin([&flag] { return flag; }, 300);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(came, comes);
        EXPECT_EQ(printed, "");
    }
}

TEST(SupportWaits, TheModalAnswererEndsWhatItsAnswersLeave)
{
    const struct
    {
        const char *name;
        std::function<void(ModalAnswerer &)> queue;
        bool dialogComes;
        std::vector<std::string> failure; // the parts of the failure said, none when empty
        std::size_t unexpected;
    } rows[] = {
        {"an answer that leaves its dialog open",
         [](ModalAnswerer &answerer) {
             answerer.answer([](QWidget *) {}, QStringLiteral("the keypad"));
         },
         true,
         {"the keypad", "left QDialog 'Keypad' open"},
         0},
        {"an answer for a dialog that never comes",
         [](ModalAnswerer &answerer) {
             answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); },
                             QStringLiteral("the options dialog"));
             answerer.answerMessageBox(QMessageBox::Yes);
         },
         false,
         {"2 answer(s)", "never came", "the options dialog; a message box"},
         0},
        {"an answer dropped",
         [](ModalAnswerer &answerer) {
             answerer.answerMessageBox();
             answerer.dropPending();
         },
         false,
         {},
         0},
        {"a dialog with no answer", [](ModalAnswerer &) {}, true, {}, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Failures failures;
        int result = -1;
        bool watchdogFired = false;
        std::size_t unexpected = 0;
        {
            ModalAnswerer answerer;
            row.queue(answerer);
            if (row.dialogComes) {
                QDialog dialog;
                dialog.setWindowTitle(QStringLiteral("Keypad"));
                // Should the answerer leave the dialog open, the test ends it and fails.
                QTimer::singleShot(ModalAnswerer::leftOpenMs * 4, &dialog, [&] {
                    watchdogFired = true;
                    dialog.done(QDialog::Accepted);
                });
                result = dialog.exec();
            }
            unexpected = answerer.unexpected().size();
        }
        const std::vector<std::string> said = failures.take();
        EXPECT_FALSE(watchdogFired);
        if (row.dialogComes) {
            EXPECT_EQ(result, QDialog::Rejected);
        }
        EXPECT_EQ(unexpected, row.unexpected);
        if (row.failure.empty()) {
            EXPECT_TRUE(said.empty()) << said.front();
        } else {
            EXPECT_EQ(said.size(), 1u);
            EXPECT_TRUE(saysAll(said, row.failure))
                << (said.empty() ? std::string() : said.front());
        }
    }
}

// What a message box shows, as the answerer records it: the label's text, or the text of the
// markup it renders.
TEST(SupportWaits, TheAnswererRecordsTheTextsAsShown)
{
    const QString name = QStringLiteral("<b>Bob</b> &amp; <i>x</i>\nline");
    const struct
    {
        const char *name;
        Qt::TextFormat format;
        QString textShown;
    } rows[] = {{"plain text", Qt::PlainText, name},
                {"markup", Qt::AutoText, QStringLiteral("Bob & x line")}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ModalAnswerer answerer;
        answerer.answerMessageBox();
        QMessageBox box(QMessageBox::Question, QString(), name, QMessageBox::Ok);
        box.setTextFormat(row.format);
        box.setInformativeText(Qt::convertFromPlainText(name, Qt::WhiteSpaceNormal));
        box.exec();
        ASSERT_EQ(answerer.messageBoxes().size(), 1u);
        EXPECT_EQ(answerer.messageBoxes()[0].textShown.toStdString(), row.textShown.toStdString());
        EXPECT_EQ(answerer.messageBoxes()[0].informativeShown.toStdString(), name.toStdString());
    }
}

// A peer that never says it is ready: the launcher gives up, names what it waited for and
// leaves no process behind.
TEST(SupportWaits, APeerThatNeverAnswersIsGivenUp)
{
    QTemporaryDir directory;
    const QString silent = directory.filePath(QStringLiteral("silent-python"));
    QFile script(silent);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 60\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray python = qgetenv("DORVANEL_PYTHON");
    qputenv("DORVANEL_PYTHON", silent.toLocal8Bit());
    std::string error;
    try {
        testsupport::TestPeer peer;
    } catch (const std::runtime_error &failure) {
        error = failure.what();
    }
    qputenv("DORVANEL_PYTHON", python);
    EXPECT_NE(error.find("no answer from the peer within"), std::string::npos) << error;
    EXPECT_NE(error.find("to its start"), std::string::npos) << error;
}

} // namespace
