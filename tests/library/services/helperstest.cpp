// The shared helpers: wait cursor, resource copies, display names, display-format dates and the
// text dialog, on the offscreen platform.

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include "library/services/helpers.h"
#include "library/gui/textdialog.h"
#include "library/gui/waitcursor.h"

namespace {

// The number of override cursors on the application's stack.
int overrideDepth()
{
    // The stack has no size query, so the depth is found by popping every cursor and then pushing
    // them all back; the caller finds the stack as it was.
    int depth = 0;
    QList<QCursor> popped;
    while (QApplication::overrideCursor() != nullptr) {
        // The cursor is copied before the pop, because the pointer refers to the stack entry that
        // restoreOverrideCursor removes. Prepending puts the bottom cursor first: with A below B,
        // B is popped first and the list ends as A, B, so the loop below pushes them back in their
        // old order.
        popped.prepend(*QApplication::overrideCursor());
        QApplication::restoreOverrideCursor();
        ++depth;
    }
    for (const QCursor &cursor : popped)
        QApplication::setOverrideCursor(cursor);
    return depth;
}

QByteArray resourceText(const QString &path)
{
    // Text mode turns CR LF into a plain line feed, which gives the expected text the same line
    // ends as the copy. A failed open is recorded as a test failure and the function still
    // returns, with an empty array.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    return file.readAll();
}

class Helpers : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Static because Qt keeps only a pointer to an installed translator, which has to outlive
        // the tests that use it.
        static QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":build/client_en.qm"), QString(), QString(),
                                    QString()));
        QCoreApplication::installTranslator(&translator);
    }
};

TEST_F(Helpers, WaitCursorRestoresExactlyOnce)
{
    // Every later count is absolute, so a cursor left behind by another test has to stop this one
    // here.
    ASSERT_EQ(overrideDepth(), 0);
    {
        WaitCursor outer(true);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            WaitCursor inner(true);
            EXPECT_EQ(overrideDepth(), 2);
            inner.restore();
            EXPECT_EQ(overrideDepth(), 1);
            inner.restore(); // no second pop
            EXPECT_EQ(overrideDepth(), 1);
        } // destructor after an explicit restore: nothing
        EXPECT_EQ(overrideDepth(), 1);
    }
    EXPECT_EQ(overrideDepth(), 0);

    // Off: restores the cursor pushed before at once, and only once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // With false the constructor itself pops, so the depth is already 0 inside the block,
        // before the destructor has run.
        WaitCursor off(false);
        EXPECT_EQ(overrideDepth(), 0);
    }
    EXPECT_EQ(overrideDepth(), 0);
}

TEST_F(Helpers, CopyToTemporaryFileCopiesTextResources)
{
    for (const char *path :
         {":resources/license.txt", ":resources/resource.tmz", ":resources/resource.aff"}) {
        QTemporaryFile file;
        const QString name = copyToTemporaryFile(QString::fromLatin1(path), file);
        ASSERT_FALSE(name.isEmpty()) << path;
        EXPECT_EQ(name, file.fileName());
        EXPECT_TRUE(file.isOpen());
        // The copy is read through a second handle while the first is still open, so the content
        // matches only if it has been flushed to disk.
        QFile copy(name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        QByteArray expected = resourceText(QString::fromLatin1(path));
        // The copy ends every line with a line feed, including a last line that had none in the
        // resource.
        if (!expected.endsWith('\n'))
            expected.append('\n');
        EXPECT_EQ(copy.readAll(), expected) << path;
    }
}

// The copy is the text read line by line and written back as UTF-8 lines ended by a line feed:
// line ends made plain, a byte-order mark dropped, bytes that are not UTF-8 replaced.
TEST_F(Helpers, CopyToTemporaryFileWritesTheTextAsUtf8Lines)
{
    // Edge cases in the table: an empty source stays empty instead of becoming one blank line, an
    // inner blank line survives, and a lone carriage return vanishes without splitting the line,
    // so "one\rtwo" becomes "onetwo".
    const struct
    {
        QByteArray source;
        QByteArray copy;
    } cases[] = {
        {"", ""},
        {"one\ntwo\n", "one\ntwo\n"},
        {"one\n\ntwo", "one\n\ntwo\n"},
        {"caf\xC3\xA9\n", "caf\xC3\xA9\n"},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"one\rtwo\n", "onetwo\n"},
        {"\xEF\xBB\xBFone\n", "one\n"},
        {"caf\xE9\n", "caf\xEF\xBF\xBD\n"},
    };
    for (const auto &c : cases) {
        QTemporaryFile source;
        ASSERT_TRUE(source.open());
        source.write(c.source);
        // Closing flushes the bytes so that the helper can read them by name; the file itself
        // stays on disk until the QTemporaryFile is destroyed.
        source.close();
        QTemporaryFile file;
        const QString name = copyToTemporaryFile(source.fileName(), file);
        ASSERT_FALSE(name.isEmpty()) << c.source.toStdString();
        QFile copy(name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.copy) << c.source.toStdString();
    }
}

TEST_F(Helpers, CopyToTemporaryFileFailures)
{
    // Failure is reported as an empty name, and the target passed in is left closed.
    QTemporaryFile empty;
    EXPECT_EQ(copyToTemporaryFile(QString(), empty), QString());
    EXPECT_FALSE(empty.isOpen());

    QTemporaryFile missing;
    EXPECT_EQ(copyToTemporaryFile(QStringLiteral(":resources/nothing.txt"), missing), QString());
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(QFile::exists(missing.fileName()));

    // A file that cannot be created.
    QTemporaryFile unwritable(QStringLiteral("/nonexistent-directory/copyXXXXXX"));
    // The source exists here, so the failure can only come from the target, whose directory is
    // missing.
    EXPECT_EQ(copyToTemporaryFile(QStringLiteral(":resources/license.txt"), unwritable), QString());
}

TEST_F(Helpers, UserDisplayName)
{
    // The result has the form "Last, First Middle". An empty middle name leaves no trailing space,
    // while an empty first or last name makes the whole result empty.
    struct Case
    {
        const char *first, *middle, *last, *expected;
    };
    for (const Case &c :
         {Case{"Ann", "", "Lee", "Lee, Ann"}, Case{"Ann", "Marie", "Lee", "Lee, Ann Marie"},
          Case{"", "Marie", "Lee", ""}, Case{"Ann", "Marie", "", ""},
          Case{"Zoë", "", "Ørsted", "Ørsted, Zoë"},
          // Placeholders inside a name are not substituted again.
          Case{"%3", "%1", "%2", "%2, %3 %1"}}) {
        // In the last row the inserted first name "%3" and last name "%2" must come out literally.
        // Filling the places one after another could replace a marker that came from a name, so
        // all parts have to be put in at once.
        EXPECT_EQ(userDisplayName(c.first, c.middle, c.last), QString::fromUtf8(c.expected))
            << c.first << "|" << c.middle << "|" << c.last;
    }
}

TEST_F(Helpers, ParseDateTime)
{
    const QDateTime utc = parseDateTime("2024-03-05 14:07:09.250000", Qt::UTC);
    ASSERT_TRUE(utc.isValid());
    // The comparison goes down to milliseconds, so it holds only if the .250000 fraction was
    // dropped.
    EXPECT_EQ(utc, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    // QDateTime equality compares moments in time, not how they are expressed, so the time spec
    // needs its own check.
    EXPECT_EQ(utc.timeSpec(), Qt::UTC);

    EXPECT_EQ(parseDateTime("2024-03-05 14:07:09Z", Qt::UTC),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(parseDateTime("2024-03-05 14:07:09", Qt::LocalTime).timeSpec(), Qt::LocalTime);

    // Empty input gives a null value; the malformed inputs below, among them a day that February
    // does not have, are only required to be invalid.
    EXPECT_TRUE(parseDateTime("", Qt::UTC).isNull());
    for (const char *bad :
         {"2024-03-05", "2024-02-30 10:00:00", "05.03.2024 14:07:09", "garbage"}) {
        const QDateTime parsed = parseDateTime(bad, Qt::UTC);
        EXPECT_FALSE(parsed.isValid()) << bad;
    }
}

TEST_F(Helpers, TextDialogShowsPlainTextAndRejectsOnEscape)
{
    const QString text = QStringLiteral("<b>not bold</b>\nsecond line");
    TextDialog dialog(nullptr, QStringLiteral("About"), QStringLiteral("<p>Notice</p>"), text);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(dialog.minimumSize(), QSize(640, 480));
    EXPECT_TRUE(dialog.textEdit()->isReadOnly());
    EXPECT_EQ(dialog.textEdit()->toPlainText(), text); // the tags are shown, not interpreted
    EXPECT_EQ(dialog.label()->text(), QStringLiteral("<p>Notice</p>"));
    EXPECT_EQ(dialog.buttonBox()->buttons().size(), 1);

    // exec blocks until the dialog closes, so the key press is queued beforehand and delivered by
    // the event loop that exec runs.
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);

    QTimer::singleShot(0, &dialog, [&dialog] {
        QPushButton *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
        EXPECT_NE(ok, nullptr);
        // Without an OK button the dialog is rejected instead, so that exec returns and the test
        // fails rather than hangs.
        ok != nullptr ? ok->click() : dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

} // namespace
