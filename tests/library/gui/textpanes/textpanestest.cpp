// The text panes: what their commands count (copy, cut, paste, exports, print and preview), the
// files the exports write, the print dialog, the clipboard gates on every road, the context menus,
// character and paragraph formats, lists, tables, the ruler and icons, and a window closed while
// one of the panes' dialogs runs.

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextList>
#include <QTextTable>
#include <QTextTableFormat>
#include <QTimer>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "library/gui/textpanes/replacedialog.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/library/gui/textpanes/editorview.h"
#include "tests/support/modalanswerer.h"

using editortest::EditorWindow;
using editortest::SeamedEditor;
using testsupport::ModalAnswerer;

namespace {

// The constant exists only so that the registration runs during static initialisation, before
// RUN_ALL_TESTS looks for environments; nothing reads it afterwards. GoogleTest takes ownership of
// the environment, so it must not be deleted here.
const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

// "héllo 😀": seven characters, eight UTF-16 code units.
const QString smile = QString::fromUtf8("h\xc3\xa9llo \xf0\x9f\x98\x80");

// Every count signal of a pane, recorded.
struct Counts
{
    // The spies connect here and see only what is sent from now on. A test therefore makes its
    // Counts after the pane has been set up and directly before the command it measures. The
    // records live in the spies and not in the editor, so they can still be read once the editor
    // has been destroyed, which the window-closed test relies on.
    explicit Counts(SeamedEditor *editor)
        : copy(editor, &AbstractTextReader::copyBytesToClipboard),
          cut(editor, &AbstractTextEditor::cutBytesToClipboard),
          paste(editor, &AbstractTextEditor::pasteBytesFromClipboard),
          text(editor, &AbstractTextReader::exportBytesToTextFile),
          pdf(editor, &AbstractTextReader::exportBytesToPdfFile),
          print(editor, &AbstractTextReader::printBytes)
    {
    }

    // The one count sent, or none when no signal (or more than one) was sent.
    std::optional<unsigned int> only() const
    {
        // Holds the argument of the last signal met in the loop and is handed out only when
        // exactly one was sent. A copy of 8 and a cut of 8 give sent == 2 and therefore no value,
        // although found is 8. Comparing the result with a number thus also proves that no second
        // count, from the same signal or another, went out.
        std::optional<unsigned int> found;
        int sent = 0;
        for (const QSignalSpy *spy : {&copy, &cut, &paste, &text, &pdf, &print})
            for (const QList<QVariant> &arguments : *spy) {
                ++sent;
                found = arguments.at(0).toUInt();
            }
        return sent == 1 ? found : std::nullopt;
    }
    // Tells silence from several signals, which only() reports alike as no value. A test that
    // expects nothing to be counted has to ask for a total of 0. The sizes are 64-bit, so the sum
    // is narrowed to int for comparison with plain literals.
    int total() const
    {
        return static_cast<int>(copy.size() + cut.size() + paste.size() + text.size() +
                                pdf.size() + print.size());
    }

    QSignalSpy copy;
    QSignalSpy cut;
    QSignalSpy paste;
    QSignalSpy text;
    QSignalSpy pdf;
    QSignalSpy print;
};

// Names the Clipboard mode explicitly, so that the X11 mouse selection, which changes whenever
// text is selected, is not what gets compared.
QString clipboardText()
{
    return QApplication::clipboard()->text(QClipboard::Clipboard);
}

// The bytes of a file as python3 reads them in binary, as hexadecimal text.
QByteArray bytesByPython(const QString &fileName)
{
    // The file name travels as sys.argv[1] and is not pasted into the script, so blanks or quotes
    // in it need no escaping. Hexadecimal keeps every byte visible through a text pipe: a byte
    // order mark, a carriage return or an extra line end in the file would show up as additional
    // digits.
    return editortest::runTool(editortest::python(),
                               {QStringLiteral("-c"),
                                QStringLiteral("import sys; sys.stdout.write(open(sys.argv[1], "
                                               "'rb').read().hex())"),
                                fileName})
        .trimmed();
}

// Positions and counts are both in UTF-16 units. The emoji text is six units for the letters and
// the blank plus a surrogate pair, 6 + 2 = 8, so selecting 0 to 8 takes all of it and a count by
// characters would give 7. The two paragraphs give 3 + 1 + 4 = 8.
TEST(TextPaneCounts, EachCommandCountsTheUtf16UnitsItHandled)
{
    const QString twoParagraphs = QStringLiteral("abc\ndefg");
    struct Case
    {
        const char *name;
        QString text;
        // Passed to select() together with the next field. Equal values, as in 2 and 2, put the
        // cursor there without selecting anything.
        int from;
        int to;
        QString clipboardBefore;
        std::function<void(SeamedEditor &)> command;
        // No value means that the command must send no count at all. That differs from a count of
        // 0, which would still be a signal.
        std::optional<unsigned int> count;
        QString clipboardAfter;
    };
    const std::vector<Case> cases = {
        {"copy of an emoji text", smile, 0, 8, "before",
         [](SeamedEditor &e) { e.copyToClipboard(); }, 8u, smile},
        {"cut of an emoji text", smile, 0, 8, "before",
         [](SeamedEditor &e) { e.cutToClipboard(); }, 8u, smile},
        // The paragraph break counts one.
        {"copy over a three- and a four-character paragraph", twoParagraphs, 0, 8, "before",
         [](SeamedEditor &e) { e.copyToClipboard(); }, 8u, twoParagraphs},
        {"paste of an emoji text", QString(), 0, 0, smile,
         [](SeamedEditor &e) { e.pasteFromClipboard(); }, 8u, smile},
        {"copy with nothing selected", smile, 2, 2, "before",
         [](SeamedEditor &e) { e.copyToClipboard(); }, std::nullopt, "before"},
        {"cut with nothing selected", smile, 2, 2, "before",
         [](SeamedEditor &e) { e.cutToClipboard(); }, std::nullopt, "before"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow pane;
        pane.setText(row.text);
        pane.select(row.from, row.to);
        // Set after the text and the selection are in place, so that the command is the last thing
        // that can change the clipboard. For the paste row this is the source; for the other rows
        // it is a marker that shows whether the command wrote to the clipboard.
        QApplication::clipboard()->setText(row.clipboardBefore);
        Counts counts(pane.editor);
        row.command(*pane.editor);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(counts.only(), row.count);
        // No value from only() could also mean that two signals were sent, so the total is checked
        // as well for the rows that expect silence.
        if (!row.count) {
            EXPECT_EQ(counts.total(), 0);
        }
        // With nothing selected the old content has to survive: a command that emptied the
        // clipboard would count nothing either, and only this comparison would notice it.
        EXPECT_EQ(clipboardText(), row.clipboardAfter);
    }
}

// The clipboard offers image data and no text. A pasted picture would leave an object replacement
// character in the plain text, so comparing with "kept" rules out both a changed text and an
// inserted image.
TEST(TextPaneCounts, PasteOfAnImageAlonePastesAndCountsNothing)
{
    EditorWindow pane;
    pane.setText(QStringLiteral("kept"));
    // Allocated on the heap because the clipboard takes ownership in setMimeData(); deleting it
    // here or putting it on the stack would free it twice.
    auto *image = new QMimeData;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    image->setImageData(picture);
    QApplication::clipboard()->setMimeData(image);
    Counts counts(pane.editor);
    pane.editor->pasteFromClipboard();
    EXPECT_EQ(counts.total(), 0);
    EXPECT_EQ(pane.editor->toPlainText(), QStringLiteral("kept"));
    // The refused paste must leave the clipboard as it found it, so the image is still there for
    // another target.
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
}

// The export is looked for at saveFileName, not under the "proposed" name given to the command.
// Each row has a file of its own in the temporary directory, so an earlier row cannot make the
// existence check succeed.
TEST(TextPaneExports, TheTextFileHoldsExactlyTheTextsUtf8)
{
    const QTemporaryDir directory;
    struct Case
    {
        const char *name;
        QString text;
    };
    const Case cases[] = {{"emoji and accents", smile + QStringLiteral("\nzwei Zeilen")},
                          {"empty document", QString()}};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow pane;
        pane.setText(row.text);
        pane.editor->saveFileName = directory.filePath(QString::fromLatin1(row.name) + ".txt");
        Counts counts(pane.editor);
        pane.editor->exportToTextFile(QStringLiteral("proposed"));
        // Stops here when there is no file, since the tool would then have nothing to read. It
        // matters for the empty document too, where the export has to create a file of 0 bytes and
        // not skip the writing.
        ASSERT_TRUE(QFileInfo::exists(pane.editor->saveFileName));
        // Both sides are hexadecimal, so a difference in line ends, encoding or a trailing newline
        // fails the comparison.
        EXPECT_EQ(bytesByPython(pane.editor->saveFileName), row.text.toUtf8().toHex());
        EXPECT_EQ(counts.text.size(), 1);
        // The count is in UTF-16 units, not in bytes of the file: the first row has 8 + 1 + 11 =
        // 20 units, but 11 + 1 + 11 = 23 bytes in UTF-8. For the empty document one signal
        // carrying 0 is expected, which only() keeps apart from no signal.
        EXPECT_EQ(counts.only(), static_cast<unsigned int>(row.text.size()));
    }
}

// Runs the same export twice, the second time with "Alpha" selected. The count of 16 is 10 + 1 + 5
// for the whole document; an export limited to the selection would count 5 and leave "Gamma" out
// of the extracted text.
TEST(TextPaneExports, APdfHoldsTheWholeDocumentWithOrWithoutASelection)
{
    const QTemporaryDir directory;
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "with a selection" : "without a selection");
        EditorWindow pane;
        pane.setText(QStringLiteral("Alpha beta\nGamma"));
        if (selected)
            pane.select(0, 5);
        pane.editor->saveFileName =
            directory.filePath(selected ? QStringLiteral("selected.pdf") : QStringLiteral("all.pdf"));
        Counts counts(pane.editor);
        pane.editor->exportToPdfFile(QStringLiteral("proposed"));
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(counts.only(), 16u);
        const QString info = QString::fromUtf8(
            editortest::runTool(QStringLiteral("pdfinfo"), {pane.editor->saveFileName}));
        // The tool pads the label with blanks, hence the \s+. The line end after the 1 keeps a
        // page count such as 10 or 12 from matching.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        // The "-" makes pdftotext write to its standard output instead of a file beside the PDF.
        // The two phrases are looked for separately, because the extracted layout between the
        // paragraphs is not the subject here.
        const QString text = QString::fromUtf8(editortest::runTool(
            QStringLiteral("pdftotext"), {pane.editor->saveFileName, QStringLiteral("-")}));
        EXPECT_TRUE(text.contains(QStringLiteral("Alpha beta"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Gamma"))) << text.toStdString();
    }
}

// A file that cannot be written is said, names the file, and is not counted.
TEST(TextPaneExports, AFileThatCannotBeWrittenWarnsAndCountsNothing)
{
    // Exists and is writable, so the third row fails on its suffix alone, while the first two fail
    // because the subdirectory "missing" was not created.
    const QTemporaryDir directory;
    struct Case
    {
        const char *name;
        QString fileName;
        std::function<void(SeamedEditor &)> command;
    };
    const std::vector<Case> cases = {
        {"text into a missing directory", directory.filePath("missing/out.txt"),
         [](SeamedEditor &e) { e.exportToTextFile(QString()); }},
        {"PDF into a missing directory", directory.filePath("missing/out.pdf"),
         [](SeamedEditor &e) { e.exportToPdfFile(QString()); }},
        {"text with a suffix no writer knows", directory.filePath("out.unknownformat"),
         [](SeamedEditor &e) { e.exportToTextFile(QString()); }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow pane;
        pane.setText(QStringLiteral("Secret"));
        pane.editor->saveFileName = row.fileName;
        Counts counts(pane.editor);
        ModalAnswerer answerer;
        // Arranged before the command runs: the warning is modal, so the command does not return
        // until the box has been answered.
        answerer.answerMessageBox(QMessageBox::Ok);
        row.command(*pane.editor);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(counts.total(), 0);
        // Exactly one box is required, both so that a failure is not reported twice and so that
        // the accesses to element 0 below are within range.
        ASSERT_EQ(answerer.messageBoxes().size(), 1u);
        EXPECT_EQ(answerer.messageBoxes()[0].title, QStringLiteral("Warning"));
        EXPECT_EQ(answerer.messageBoxes()[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(answerer.messageBoxes()[0].text.contains(row.fileName))
            << answerer.messageBoxes()[0].text.toStdString();
        // A refused export must not leave a file behind. The third row shows this best, since a
        // file could well have been created in that directory.
        EXPECT_FALSE(QFileInfo::exists(row.fileName));
    }
}

// While it exists, file permissions hold for this thread as for any user: a root test run drops
// its override of them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) from its effective set, and gets it
// back afterwards. Without those capabilities it changes nothing.
class PermissionsHold final
{
public:
    // Clears the two capabilities in the effective set only. They stay in the permitted set, and
    // that is what allows the destructor to raise them again. The raw system calls act on the
    // calling thread alone, so the file access under test has to happen on the thread that made
    // this object.
    PermissionsHold()
    {
        // Version 3 of the interface carries 64 capability bits in two 32-bit records, so the
        // kernel fills both elements of m_saved. The pid in the header stays 0 from its
        // initialiser, which means the calling thread.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        // Both capabilities have numbers below 32, so they are bits of the first record and the
        // second one is passed on unchanged. With the numbers 1 and 2 the mask is 2 | 4 = 6, and
        // its complement leaves the other bits as they were. For an ordinary user the bits are 0
        // already.
        dropped[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        // Remembers whether the change took effect. After a failed capget or capset the flag is
        // false and the destructor does nothing, so an unfilled m_saved is not written back.
        m_dropped = syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~PermissionsHold()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }
    // Not copyable, because a copy would restore the saved set when it went, ending the
    // restriction while the first object still stood for it.
    PermissionsHold(const PermissionsHold &) = delete;
    PermissionsHold &operator=(const PermissionsHold &) = delete;

private:
    __user_cap_header_struct m_header{};
    // Two elements, as version 3 of the interface needs; with a single one the kernel would write
    // past the end.
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// While it exists, no file this process writes may grow beyond 0 bytes: a write fails, and the
// file it opened is left empty (as on a full disk).
class NothingFits final
{
public:
    // By default SIGXFSZ ends the process when a write meets the size limit. It is ignored first,
    // in the initialiser, before the body lowers the limit, so the write returns an error to the
    // code under test instead of killing the test run.
    NothingFits() : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit none = m_saved;
        // Only the soft limit goes to 0. The hard limit keeps its value, since a process without
        // privileges could not raise it again in the destructor. Creating and opening a file still
        // succeeds under this limit; the first byte written to a regular file is what fails.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undoes the constructor in reverse: the limit is lifted while the signal is still ignored, so
    // there is no moment at which a write could end the process.
    ~NothingFits()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    NothingFits(const NothingFits &) = delete;
    NothingFits &operator=(const NothingFits &) = delete;

private:
    rlimit m_saved{};
    // The handler that was in place before, kept so that the process gets it back and not merely
    // the default action.
    void (*m_signal)(int);
};

// A PDF export that wrote no new file with something in it is a warning naming the file, counts
// nothing and leaves what was there.
TEST(TextPaneExports, APdfThatWroteNothingIsNotCounted)
{
    // Each row prepares a place where the export cannot succeed, runs the export under that
    // restriction, and then looks at the disk. The expected outcome is one warning, no count, and
    // the place left as the row states.
    QTemporaryDir directory;
    struct Case
    {
        const char *name;
        QString fileName;
        // Runs before the pane is made and without the restrictions, so that it can still create
        // what it then locks. An ASSERT in one of these functions leaves only that function; the
        // row itself goes on.
        std::function<void(const QString &)> before; // makes the place as it is
        bool withNothingFitting;
        // The difference between null and empty matters: QByteArray() says that no file may exist,
        // while QByteArray("") says that a file exists and holds 0 bytes. Testing with isEmpty()
        // would merge the two.
        QByteArray leftThere; // the file's bytes afterwards; null when there is no file
    };
    // Removes write permission for everybody but keeps the execute bits, which a directory needs
    // so that paths below it can be looked up. The same mode serves the plain file, where those
    // bits make no difference to the test.
    const auto readOnly = [](const QString &path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                                        QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    };
    const std::vector<Case> cases = {
        {"an existing read-only file", directory.filePath(QStringLiteral("kept.pdf")),
         [readOnly](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("the old file");
             file.close();
             readOnly(path);
         },
         false, QByteArray("the old file")},
        {"a new file in a read-only directory",
         directory.filePath(QStringLiteral("locked/new.pdf")),
         [readOnly](const QString &path) {
             ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
             readOnly(QFileInfo(path).path());
         },
         false, QByteArray()},
        {"a file left empty", directory.filePath(QStringLiteral("empty.pdf")),
         [](const QString &) {}, true, QByteArray("")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        row.before(row.fileName);
        EditorWindow pane;
        pane.setText(QStringLiteral("Secret"));
        pane.editor->saveFileName = row.fileName;
        Counts counts(pane.editor);
        ModalAnswerer answerer;
        answerer.answerMessageBox(QMessageBox::Ok);
        {
            // The block confines both restrictions to the export. They end before the results are
            // read and, since the size limit holds for the whole process, before anything else
            // needs to write a file. An ASSERT that leaves the test from inside the block still
            // runs both destructors.
            const PermissionsHold permissions;
            // NothingFits can be neither copied nor moved. This works because make_optional builds
            // the object in place and the conditional expression initialises the variable
            // directly, so there is one object and one restoration.
            const std::optional<NothingFits> full =
                row.withNothingFitting ? std::make_optional<NothingFits>() : std::nullopt;
            pane.editor->exportToPdfFile(QString());
            ASSERT_TRUE(testsupport::trialsDecided());
        }
        EXPECT_EQ(counts.total(), 0);
        ASSERT_EQ(answerer.messageBoxes().size(), 1u);
        EXPECT_EQ(answerer.messageBoxes()[0].title, QStringLiteral("Warning"));
        EXPECT_TRUE(answerer.messageBoxes()[0].text.contains(row.fileName))
            << answerer.messageBoxes()[0].text.toStdString();
        QFile left(row.fileName);
        // A null expectation means that no file may have appeared. Otherwise the content is
        // compared in full: the read-only file must still hold its old bytes, and the file that
        // could not be filled must be there with none.
        if (row.leftThere.isNull()) {
            EXPECT_FALSE(left.exists());
        } else {
            ASSERT_TRUE(left.open(QIODevice::ReadOnly));
            EXPECT_EQ(left.readAll(), row.leftThere);
        }
    }
}

// An export offers the proposed name (a subject or a document name, which another user wrote) as
// a plain file name with the filter's suffix, in the directory of the last export while it
// exists, else in the home directory, and Return writes that file there: the name never chooses
// the directory, a hidden file, a file of the picture path or the program's resources, a home
// directory, a directory to open, or what a control character hides, and it fits a file name.
TEST(TextPaneExports, TheOfferedNameIsAPlainFileNameInTheLastExportDirectory)
{
    // Resolves symbolic links, so that a temporary directory reached through a link compares equal
    // to the path a dialog reports. The result is empty for a path that does not exist, so it has
    // to be asked while the directory is still there.
    const auto canonical = [](const QString &path) { return QFileInfo(path).canonicalFilePath(); };
    // Hidden and system entries are included, because a stray dot file is one of the things the
    // test has to notice. QDir sorts by name by default, so two listings of an unchanged directory
    // are equal as lists.
    const auto listed = [](const QString &path) {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
    };
    const auto lines = [](const QStringList &list) {
        return list.join(QLatin1Char('\n')).toStdString();
    };
    // Held by pointer so that the directory can be removed in the middle of the test, where the
    // fallback to the home directory is tried. Its path is copied into lastPath, which stays
    // usable independently of the object.
    auto last = std::make_unique<QTemporaryDir>();
    const QString lastPath = canonical(last->path());
    // Directories that the offered names can collide with. "bin" matches a proposed name only
    // before the suffix is added, so "bin.txt" is still free; "taken.txt" and "taken.pdf" match
    // after it, so no name may be offered for "taken".
    ASSERT_TRUE(QDir(lastPath).mkdir(QStringLiteral("bin")));
    for (const char *taken : {"taken.txt", "taken.pdf"})
        ASSERT_TRUE(QDir(lastPath).mkdir(QString::fromLatin1(taken)));
    {
        // A first export settles which directory counts as the last one. The pane is destroyed at
        // the end of the block, and the dialogs below belong to other panes, so the directory has
        // to be remembered beyond the life of one pane.
        EditorWindow pane;
        pane.setText(QStringLiteral("Alpha"));
        pane.editor->saveFileName = QDir(last->path()).filePath(QStringLiteral("first.txt"));
        pane.editor->exportToTextFile(QStringLiteral("first"));
        ASSERT_TRUE(QFileInfo::exists(pane.editor->saveFileName));
    }

    // A picture of the picture path, as the program sets that path at log-on.
    const QTemporaryDir picturesRoot;
    const QString pictures = canonical(picturesRoot.path());
    const QString picture = QDir(pictures).filePath(QStringLiteral("red.bmp"));
    {
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM picture");
    }
    // The search paths belong to the whole process, so the former ones are kept and put back after
    // the loops. While the prefix is set, Qt resolves "pictures:red.bmp" to the real file, which
    // gives the rows with that prefix something they could wrongly reach.
    const QStringList searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
    QDir::setSearchPaths(QStringLiteral("pictures"), {pictures});

    // These two have different sizes in different units: the first is one UTF-16 unit and two
    // bytes, the second two units and four bytes. The rows about long names use them to show that
    // the limit is taken in bytes.
    const QString e = QString::fromUtf8("\xc3\xa9");            // two UTF-8 bytes
    const QString face = QString::fromUtf8("\xf0\x9f\x98\x80"); // four UTF-8 bytes
    const auto repeated = [](const QString &text, int times) { return text.repeated(times); };
    struct Case
    {
        const char *name;
        QString proposed; // "%1" stands for the filter's suffix in capitals, as ".TXT"
        // A null string stands for a dialog that opens with an empty name field, which the test
        // then cancels.
        QString offered;  // with the filter's suffix after it; null: no name offered
        bool endsInSuffix = false; // the proposed name ends in the suffix: nothing appended
    };
    // The suffix takes 4 bytes of the 255 a file name may have. 125 two-byte characters give 250 +
    // 4 = 254, and one more would give 256. "a" and 62 four-byte characters give 249 + 4 = 253,
    // and one more would give 257. A new row needs an offered name of its own, since the files
    // stay between rows and a repeated name would bring up the question about replacing.
    const Case cases[] = {
        {"an ordinary subject", QStringLiteral("Budget 2024 \u2013 draft"),
         QStringLiteral("Budget 2024 \u2013 draft")},
        {"a colon after no prefix", QStringLiteral("Re: budget"), QStringLiteral("Re: budget")},
        {"a path to a hidden file", QStringLiteral("/home/u/.profile"),
         QStringLiteral("_home_u_.profile")},
        {"a path that climbs", QStringLiteral("../../x"), QStringLiteral("_.._x")},
        {"backslashes", QStringLiteral("..\\..\\win.ini"), QStringLiteral("_.._win.ini")},
        {"a hidden file", QStringLiteral(".bashrc"), QStringLiteral("bashrc")},
        {"blanks and dots before", QStringLiteral(" . .config"), QStringLiteral("config")},
        {"control characters", QStringLiteral("Plan\n\r\tA\x01\x7f\u0085\u009b[2JB"),
         QStringLiteral("PlanA[2JB")},
        {"a new line before a hidden name", QStringLiteral("\n.ssh"), QStringLiteral("ssh")},
        {"a picture of the picture path", QStringLiteral("pictures:red.bmp"),
         QStringLiteral("pictures_red.bmp")},
        {"a picture path after dots", QStringLiteral("..pictures:red"),
         QStringLiteral("pictures_red")},
        {"a resource", QStringLiteral(":x"), QStringLiteral("_x")},
        {"a resource path", QStringLiteral(":/icons/x"), QStringLiteral("__icons_x")},
        {"a quoted picture name, as the dialog lists names",
         QStringLiteral("a \"pictures:red.bmp\" b"), QStringLiteral("a _pictures:red.bmp_ b")},
        {"a home directory", QStringLiteral("~root"), QStringLiteral("_root")},
        {"the home directory", QStringLiteral("~"), QStringLiteral("_")},
        {"a directory of the start directory", QStringLiteral("bin"), QStringLiteral("bin")},
        {"a directory of the start directory with the suffix", QStringLiteral("taken"),
         QString()},
        {"the suffix already there", QStringLiteral("notes%1"), QStringLiteral("notes%1"), true},
        {"past a file name's bytes, two-byte characters", repeated(e, 300), repeated(e, 125)},
        {"past a file name's bytes, a four-byte character split",
         QStringLiteral("a") + repeated(face, 100), QStringLiteral("a") + repeated(face, 62)},
        {"only dots", QStringLiteral(".."), QString()},
        {"nothing", QString(), QString()},
    };
    struct Command
    {
        const char *suffix;
        std::function<void(SeamedEditor &, const QString &)> run;
    };
    const Command commands[] = {
        {".txt", [](SeamedEditor &e, const QString &name) { e.exportToTextFile(name); }},
        {".pdf", [](SeamedEditor &e, const QString &name) { e.exportToPdfFile(name); }},
    };
    // The directory and the name the save dialog starts with; it is then accepted as offered
    // (Return) when it offers a name and the test writes, else cancelled.
    struct Offer
    {
        QString directory;
        // Starts with a text that no row expects, so a command that opened no dialog is not
        // mistaken for one that offered an empty name.
        QString name = QStringLiteral("no dialog");
    };
    // Opens the real dialog through a new pane and reports what it showed before anything was
    // accepted. It returns a value, so its own checks are EXPECT; ASSERT needs a function
    // returning void and is used only inside the answer.
    const auto offered = [](const Command &command, const QString &proposed, bool write) {
        EditorWindow pane;
        pane.setText(QStringLiteral("Alpha"));
        pane.editor->useSaveDialog = true;
        ModalAnswerer answerer;
        Offer offer;
        answerer.answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // Made canonical like lastPath, so that the comparison is about the directory and not
            // about how its path is spelled.
            offer.directory = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
            // "fileNameEdit" is the object name in Qt's own file dialog. A native dialog of the
            // platform has no such child, and the next check would then fail.
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            offer.name = edit->text();
            // Accepted once the answer returned, so that a question the dialog asks then (about
            // a file it would replace) comes as a modal the answerer does not expect.
            if (offer.name.isEmpty() || !write)
                dialog->reject();
            else
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        command.run(*pane.editor, proposed);
        EXPECT_TRUE(testsupport::trialsDecided());
        // A question about replacing a file would be listed here, so an empty list also shows that
        // the offered name was free.
        EXPECT_TRUE(answerer.unexpected().empty());
        return offer;
    };
    for (const Command &command : commands) {
        SCOPED_TRACE(command.suffix);
        const QString capitals = QString::fromLatin1(command.suffix).toUpper();
        for (const Case &row : cases) {
            SCOPED_TRACE(row.name);
            // arg() is applied only where the text has a place for it. The row "notes%1" becomes
            // "notes.TXT", with capitals, and must be offered unchanged: the suffix is recognised
            // whatever its case and not added a second time.
            const QString proposed =
                row.endsInSuffix ? row.proposed.arg(capitals) : row.proposed;
            QString expected;
            // For a row without an offered name the expected text stays empty, and that is also
            // what an empty name field gives.
            if (!row.offered.isNull())
                expected = row.endsInSuffix ? row.offered.arg(capitals)
                                            : row.offered + QString::fromLatin1(command.suffix);
            // Taken anew for each row, because the files written by earlier rows remain and belong
            // to the state that must not change.
            const QStringList before = listed(lastPath);
            const Offer offer = offered(command, proposed, true);
            EXPECT_EQ(offer.directory.toStdString(), lastPath.toStdString());
            EXPECT_EQ(offer.name.toStdString(), expected.toStdString());
            // Measured in the bytes of the encoded name, because the file system limits those and
            // not the characters.
            EXPECT_LE(QFile::encodeName(offer.name).size(), 255);
            // Written there as a new file, and nowhere else.
            QStringList after = listed(lastPath);
            // The one new entry is taken out of the listing, after which the rest must equal the
            // listing from before. When no name was offered nothing is taken out, so the directory
            // must not have changed at all.
            if (!expected.isEmpty()) {
                EXPECT_TRUE(after.removeOne(expected)) << "not written there";
                // An entry of that name is not enough, since it could be a directory; the export
                // has to have made a regular file.
                EXPECT_TRUE(QFileInfo(QDir(lastPath).filePath(expected)).isFile());
            }
            EXPECT_EQ(lines(after), lines(before));
            // Neither a new file in the picture directory nor a changed picture is accepted: the
            // listing shows the first, the bytes read below show the second.
            EXPECT_EQ(lines(listed(pictures)), "red.bmp");
            QFile kept(picture);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("BM picture"));
        }
    }
    QDir::setSearchPaths(QStringLiteral("pictures"), searchPaths);

    // Once that directory is gone, the dialog starts at home (and is cancelled there).
    last.reset();
    // Called without writing, so the dialog is rejected and nothing is put into the real home
    // directory. The slashes of the proposed path become underscores here as well, giving
    // "_etc_x.txt" and not a file in another directory.
    const Offer offer = offered(commands[0], QStringLiteral("/etc/x"), false);
    EXPECT_EQ(offer.directory.toStdString(), canonical(QDir::homePath()).toStdString());
    EXPECT_EQ(offer.name.toStdString(), "_etc_x.txt");
}

// A bare name typed into the real save dialog gets the filter's suffix; cancelling writes and
// counts nothing.
TEST(TextPaneExports, TheSaveDialogAddsTheFiltersSuffix)
{
    const QTemporaryDir directory;
    struct Case
    {
        const char *suffix;
        std::function<void(SeamedEditor &)> command;
    };
    const std::vector<Case> cases = {
        {".txt", [](SeamedEditor &e) { e.exportToTextFile(QStringLiteral("proposed")); }},
        {".pdf", [](SeamedEditor &e) { e.exportToPdfFile(QStringLiteral("proposed")); }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.suffix);
        EditorWindow pane;
        pane.setText(QStringLiteral("Alpha"));
        pane.editor->useSaveDialog = true;
        Counts counts(pane.editor);
        ModalAnswerer answerer;
        // An absolute path without a suffix. The two rows can share it because each has a
        // different suffix and so writes a different file.
        const QString bare = directory.filePath(QStringLiteral("report"));
        // Copied inside the answer, while the dialog exists, and compared after the command has
        // returned.
        QString title;
        answerer.answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(bare);
            // accept() is protected in QFileDialog, so it is reached through the meta-object by
            // name. Caller and dialog are in the same thread, so the call is direct and the dialog
            // is accepted before the answer returns.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        row.command(*pane.editor);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(answerer.unexpected().empty());
        EXPECT_EQ(title, QString::fromLatin1(row.suffix) == ".txt"
                             ? QStringLiteral("Export to Text File")
                             : QStringLiteral("Export to PDF File"));
        EXPECT_TRUE(QFileInfo::exists(bare + row.suffix));
        // The bare name must not exist next to the suffixed one; otherwise the suffix would have
        // been added to a second file and not to the only one.
        EXPECT_FALSE(QFileInfo::exists(bare));
        EXPECT_EQ(counts.only(), 5u);

        // A new set of spies, because the first one still holds the signal of the accepted export
        // and would report 1 here.
        Counts cancelled(pane.editor);
        answerer.answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
        row.command(*pane.editor);
        EXPECT_EQ(cancelled.total(), 0);
    }
}

// The same pane prints twice, first refused and then accepted, with 100 of its 1000 characters
// selected. The count expected is 1000 and not 100, although the selection is what goes to the
// printer.
TEST(TextPanePrint, PrintingCountsTheWholeDocumentOnlyWhenAccepted)
{
    const QTemporaryDir directory;
    EditorWindow pane;
    pane.setText(QString(1000, QLatin1Char('x')));
    pane.select(100, 200);
    pane.editor->printFile = directory.filePath(QStringLiteral("printed.pdf"));
    pane.editor->printSelection = true;

    // Checked before acceptPrint is set. These spies stay connected during the second print as
    // well, so reading them later would give a different total.
    Counts refused(pane.editor);
    pane.editor->print(QStringLiteral("name"));
    EXPECT_EQ(refused.total(), 0);

    pane.editor->acceptPrint = true;
    Counts printed(pane.editor);
    pane.editor->print(QStringLiteral("name"));
    ASSERT_TRUE(testsupport::trialsDecided());
    // Says that the one count came from the print signal; only() below would accept it from any of
    // the six.
    EXPECT_EQ(printed.print.size(), 1);
    EXPECT_EQ(printed.only(), 1000u); // the selection alone was printed
    EXPECT_GT(QFileInfo(pane.editor->printFile).size(), 0);
}

// The real print dialog: its title, no printing to a file, and the selection range offered
// exactly when there is a selection.
TEST(TextPanePrint, ThePrintDialogOffersNoFileAndTheSelectionOnlyWithOne)
{
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "with a selection" : "without a selection");
        EditorWindow pane;
        pane.setText(QStringLiteral("Alpha beta"));
        if (selected)
            pane.select(0, 5);
        pane.editor->usePrintDialog = true;
        Counts counts(pane.editor);
        ModalAnswerer answerer;
        // Set inside the answer. Without it the test would pass even if print() opened no dialog,
        // since none of the checks in the answer would have run and the total would be 0 anyway.
        bool seen = false;
        answerer.answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print Dialog"));
            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintToFile));
            EXPECT_EQ(dialog->testOption(QAbstractPrintDialog::PrintSelection), selected);
            // Rejected, so that nothing is sent to a printer; the total of 0 below depends on
            // this.
            dialog->reject();
        });
        pane.editor->print(QStringLiteral("name"));
        EXPECT_TRUE(seen);
        EXPECT_EQ(counts.total(), 0);
    }
}

// The preview shows the pane's pages, the first whole and at least half the screen high, so that
// it can be read; printing from it counts as printing does, closing it counts nothing.
TEST(TextPanePrint, ThePreviewCountsOnlyWhenPrintedFrom)
{
    const QTemporaryDir directory;
    for (const bool printFromIt : {true, false}) {
        SCOPED_TRACE(printFromIt ? "printed from" : "closed");
        EditorWindow pane;
        pane.setText(QStringLiteral("Alpha beta\nGamma"));
        pane.editor->acceptPrint = true;
        // Different names for the two rounds, so the file printed in the first cannot be found by
        // the check in the second that nothing was printed.
        pane.editor->printFile = directory.filePath(printFromIt ? "p.pdf" : "c.pdf");
        Counts counts(pane.editor);
        ModalAnswerer answerer;
        int pages = 0;
        answerer.answer([&](QWidget *modal) {
            auto *preview = modal->findChild<QPrintPreviewWidget *>();
            ASSERT_NE(preview, nullptr);
            // Lays the pages out at once. The widget otherwise does so when it is shown, and the
            // page count and the scene would depend on whether that had happened yet.
            preview->updatePreview();
            pages = preview->pageCount();
            const auto *view = preview->findChild<QGraphicsView *>();
            ASSERT_NE(view, nullptr);
            QRectF first;
            // The scene returns its items in stacking order, which says nothing about pages. The
            // first page is therefore taken as the item with the smallest top edge; the null
            // rectangle lets the first item in.
            for (const QGraphicsItem *page : view->scene()->items())
                if (first.isNull() || page->sceneBoundingRect().top() < first.top())
                    first = page->sceneBoundingRect();
            // Translates the page from scene units into viewport pixels, with zoom and scrolling
            // included. If the viewport contains the result, the whole page can be seen without
            // scrolling.
            const QRect shown = view->mapFromScene(first).boundingRect();
            EXPECT_TRUE(view->viewport()->rect().contains(shown))
                << shown.width() << "x" << shown.height() << " in " << view->viewport()->width()
                << "x" << view->viewport()->height();
            EXPECT_GE(shown.height(), modal->screen()->availableGeometry().height() / 2);
            const QString wanted = printFromIt ? QStringLiteral("Print...") : QStringLiteral("Close");
            // The buttons are found by the text the user reads. The click ends the preview, so it
            // comes after the measurements, which need the dialog as it first appeared.
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->text() == wanted)
                    button->click();
        });
        pane.editor->printPreview(QStringLiteral("name"));
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(answerer.unexpected().empty());
        // Also proves that the answer got as far as counting the pages, since the variable starts
        // at 0.
        EXPECT_EQ(pages, 1);
        if (printFromIt) {
            EXPECT_EQ(counts.only(), 16u);
            const QString text = QString::fromUtf8(editortest::runTool(
                QStringLiteral("pdftotext"), {pane.editor->printFile, QStringLiteral("-")}));
            EXPECT_TRUE(text.contains(QStringLiteral("Gamma"))) << text.toStdString();
        } else {
            EXPECT_EQ(counts.total(), 0);
            EXPECT_FALSE(QFileInfo::exists(pane.editor->printFile));
        }
    }
}

// The reader leaves its context menu to the window: it sends the request signal once and opens no
// popup of its own.
TEST(TextReaderPane, ARightClickAsksTheWindowForItsMenu)
{
    TextReader reader;
    reader.setPlainText(QStringLiteral("read only"));
    reader.show();
    QSignalSpy requested(&reader, &QWidget::customContextMenuRequested);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), reader.mapToGlobal(QPoint(5, 5)));
    // Sent to the viewport, the child of a scroll area on which real mouse input arrives, and not
    // to the reader directly. That way the route from the child to the signal is part of the test.
    QApplication::sendEvent(reader.viewport(), &event);
    EXPECT_EQ(requested.size(), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(reader.focusPolicy(), Qt::ClickFocus);
    // Nothing has been selected, so there is nothing to copy, and the window can ask the pane for
    // this without keeping its own record.
    EXPECT_FALSE(reader.isCopyAvailable());
}

// The key sequences follow the window's Copy and Paste actions (Cut follows Copy), without
// counts.
TEST(TextPaneClipboardGates, KeySequencesFollowCopyAndPaste)
{
    // The table varies one action at a time. Cut with only the Cut action disabled still removes
    // "Secret" and puts it on the clipboard, because the key follows Copy. Paste replaces the
    // selection, which turns "Secret text" into "before text".
    struct Case
    {
        const char *name;
        bool copyEnabled;
        bool cutEnabled;
        bool pasteEnabled;
        QKeySequence::StandardKey key;
        QString textAfter;
        QString clipboardAfter;
    };
    const Case cases[] = {
        {"copy while Copy is disabled", false, true, true, QKeySequence::Copy, "Secret text",
         "before"},
        {"cut while Copy is disabled", false, true, true, QKeySequence::Cut, "Secret text",
         "before"},
        {"paste while Paste is disabled", true, true, false, QKeySequence::Paste, "Secret text",
         "before"},
        {"copy while Copy is enabled", true, true, true, QKeySequence::Copy, "Secret text",
         "Secret"},
        {"cut while Cut is disabled and Copy enabled", true, false, true, QKeySequence::Cut,
         " text", "Secret"},
        {"paste while Paste is enabled", true, true, true, QKeySequence::Paste, "before text",
         "before"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow pane;
        pane.window->show();
        pane.setText(QStringLiteral("Secret text"));
        pane.select(0, 6);
        // The states are set after the text and the selection, so nothing those steps might do to
        // the actions can replace the row's states.
        pane.window->copyAction()->setEnabled(row.copyEnabled);
        pane.window->cutAction()->setEnabled(row.cutEnabled);
        pane.window->pasteAction()->setEnabled(row.pasteEnabled);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        Counts counts(pane.editor);
        // The sequence is the platform's own for the standard key, and its first combination is
        // pressed, so no particular keys are written into the test.
        const QKeySequence sequence(row.key);
        QTest::keyClick(pane.editor, sequence[0].key(), sequence[0].keyboardModifiers());
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_EQ(pane.editor->toPlainText(), row.textAfter);
        EXPECT_EQ(clipboardText(), row.clipboardAfter);
        // Holds for the rows where the key did cut or paste as well: the counts belong to the
        // commands of the pane, not to the keys.
        EXPECT_EQ(counts.total(), 0);
    }
}

// With Copy disabled, what a drag or the X11 selection would carry holds no text, and the pane
// refuses it as a drop, so a drag inside moves nothing; with Paste disabled, nothing comes in by
// a drop or a middle click (insertFromMimeData). The slots say nothing and count nothing.
TEST(TextPaneClipboardGates, DragsDropsAndTheSelectionFollowCopyAndPaste)
{
    // One pane goes through four stages: Copy disabled, Copy enabled, Paste disabled, Paste
    // enabled. The enabled stages show that the refusals came from the actions and not from a pane
    // that refuses in general.
    EditorWindow pane;
    pane.window->show();
    pane.setText(QStringLiteral("Secret text"));
    pane.select(0, 6);

    pane.window->copyAction()->setEnabled(false);
    // The caller owns the returned data, as with Qt's createMimeDataFromSelection(), so it is put
    // into a unique_ptr at once.
    const std::unique_ptr<QMimeData> out(pane.editor->mimeDataFromSelection());
    EXPECT_FALSE(out->hasText());
    EXPECT_FALSE(out->hasHtml());
    // Checked besides text and HTML so that no other format, such as a rich document, can carry
    // the selection out.
    EXPECT_TRUE(out->formats().isEmpty());
    EXPECT_FALSE(pane.editor->canInsert(out.get()));
    // Made once and read after the Paste part, so it covers the refused copy and cut as well as
    // the refused drop and paste.
    Counts counts(pane.editor);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    pane.editor->copyToClipboard();
    pane.editor->cutToClipboard();
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    EXPECT_EQ(pane.editor->toPlainText(), QStringLiteral("Secret text"));

    pane.window->copyAction()->setEnabled(true);
    const std::unique_ptr<QMimeData> allowed(pane.editor->mimeDataFromSelection());
    EXPECT_EQ(allowed->text(), QStringLiteral("Secret"));

    QMimeData incoming;
    incoming.setText(QStringLiteral("INJECTED"));
    pane.window->pasteAction()->setEnabled(false);
    EXPECT_FALSE(pane.editor->canInsert(&incoming));
    // Calls the insertion directly, without asking canInsert() first. The two are separate gates,
    // and a road that skips the question must still find the insertion closed.
    pane.editor->insertMimeData(&incoming);
    // The event only borrows the data, which therefore lives on the stack until the end of the
    // test. It goes to the viewport, where drops on a scroll area arrive.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &incoming, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.editor->viewport(), &drop);
    pane.editor->pasteFromClipboard();
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_EQ(pane.editor->toPlainText(), QStringLiteral("Secret text"));
    EXPECT_EQ(counts.total(), 0);

    pane.window->pasteAction()->setEnabled(true);
    EXPECT_TRUE(pane.editor->canInsert(&incoming));
    pane.editor->insertMimeData(&incoming);
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(pane.editor->toPlainText().contains(QStringLiteral("INJECTED")));
}

TEST(TextPaneContextMenu, ShowsTheWindowsEditingActionsWithTheirStates)
{
    EditorWindow pane;
    pane.window->show();
    // Two actions are disabled by hand. The menu has to show these very states, so a menu with
    // fixed states of its own would fail the comparison.
    pane.window->undoAction()->setEnabled(false);
    pane.window->copyAction()->setEnabled(false);
    std::vector<std::pair<QString, bool>> seen;
    // The menu runs its own loop: a timer in it reads the menu once it is up, and closes it.
    QTimer reader;
    // Polls every 10 ms until the popup is up. sendEvent() below does not return while the menu is
    // open, so nothing after it could read or close the menu.
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        // Stopped before reading, so that a later timeout cannot add the entries a second time.
        reader.stop();
        for (const QAction *action : menu->actions())
            seen.emplace_back(action->isSeparator() ? QStringLiteral("|") : action->text(),
                              action->isEnabled());
        menu->close();
    });
    reader.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            pane.editor->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pane.editor->viewport(), &event);
    // Order, separator and state are compared together; an additional or absent entry fails as
    // well. A separator is recorded as "|" and counts as enabled.
    const std::vector<std::pair<QString, bool>> expected = {
        {"Undo", false}, {"Redo", true},  {"|", true},
        {"Cut", true},   {"Copy", false}, {"Paste", true}};
    EXPECT_EQ(seen, expected);
}

// Character formats: the selection, or the word under the cursor, and what is typed next; the
// pane's cursor never moves.
TEST(TextPaneFormats, CharacterFormatsFollowTheWordOrSelectionRule)
{
    struct Case
    {
        const char *name;
        int from;
        int to;
        std::function<void(SeamedEditor &)> format;
        std::function<bool(const QTextCharFormat &)> formatted;
        // A half-open range of characters. In "Alpha bravo charlie" the word "bravo" is 6 to 11,
        // so a cursor at 8 without a selection has to format the characters 6, 7, 8, 9 and 10.
        int changedFrom; // the characters that must carry the format
        int changedTo;
    };
    const auto bold = [](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; };
    const std::vector<Case> cases = {
        {"bold inside a word", 8, 8, [](SeamedEditor &e) { e.formatBold(true); }, bold, 6, 11},
        {"italic on a selection", 0, 5, [](SeamedEditor &e) { e.formatItalic(true); },
         [](const QTextCharFormat &f) { return f.fontItalic(); }, 0, 5},
        {"underline on a selection", 0, 5, [](SeamedEditor &e) { e.formatUnderline(true); },
         [](const QTextCharFormat &f) { return f.fontUnderline(); }, 0, 5},
        {"font on a selection", 0, 5,
         [](SeamedEditor &e) { e.formatFont(QStringLiteral("DejaVu Serif")); },
         [](const QTextCharFormat &f) {
             // Compares the whole list of families, so a font added behind an existing one would
             // not pass.
             return f.fontFamilies().toStringList() == QStringList{QStringLiteral("DejaVu Serif")};
         },
         0, 5},
        {"size 13 on a selection", 0, 5,
         [](SeamedEditor &e) { e.formatFontSize(QStringLiteral("13")); },
         [](const QTextCharFormat &f) { return f.fontPointSize() == 13.0; }, 0, 5},
        {"size that is no number", 0, 5,
         [](SeamedEditor &e) { e.formatFontSize(QStringLiteral("x")); },
         [](const QTextCharFormat &f) {
             // fontPointSize() also returns 0 when no size is set. The property check tells a size
             // of 0 that was really written from text that was never formatted.
             return f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() == 0.0;
         },
         0, 5},
        {"colour by name", 0, 5, [](SeamedEditor &e) { e.formatFontColor(QStringLiteral("red")); },
         [](const QTextCharFormat &f) { return f.foreground().color() == QColor(Qt::red); }, 0, 5},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EditorWindow pane;
        pane.setText(QStringLiteral("Alpha bravo charlie"));
        pane.select(row.from, row.to);
        const QTextCursor before = pane.editor->textCursor();
        QSignalSpy modified(pane.document, &QTextDocument::contentsChange);
        row.format(*pane.editor);
        // Position and anchor are compared separately. A command that selects the word to format
        // it and leaves it selected, or swaps the two ends of the selection, would fail here.
        EXPECT_EQ(pane.editor->textCursor().position(), before.position());
        EXPECT_EQ(pane.editor->textCursor().anchor(), before.anchor());
        EXPECT_EQ(pane.editor->toPlainText(), QStringLiteral("Alpha bravo charlie"));
        for (int at = 0; at < 19; ++at) {
            QTextCursor probe(pane.document);
            // charFormat() gives the format of the character before the cursor, so character 6 is
            // read from position 7.
            probe.setPosition(at + 1);
            const bool inside = at >= row.changedFrom && at < row.changedTo;
            // Compared with inside and not just tested for true, so that a format spilling over
            // the range fails like one that falls short of it.
            EXPECT_EQ(row.formatted(probe.charFormat()), inside) << "character " << at;
        }
    }
}

TEST(TextPaneFormats, BoldBetweenTwoSpacesChangesNoTextButWhatIsTypedNext)
{
    EditorWindow pane;
    pane.window->show();
    pane.setText(QStringLiteral("one  two"));
    // Position 4 lies between the two blanks, characters 3 and 4, and touches no word. The format
    // can then only apply to what is typed next.
    pane.select(4, 4);
    pane.editor->formatBold(true);
    // Positions 1 to 8 read the eight characters one by one, each from the position behind it.
    for (int at = 1; at <= 8; ++at) {
        QTextCursor probe(pane.document);
        probe.setPosition(at);
        EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold) << at;
    }
    EXPECT_FALSE(pane.editor->textCursor().hasSelection());
    QTest::keyClicks(pane.editor, QStringLiteral("X"));
    EXPECT_EQ(pane.editor->toPlainText(), QStringLiteral("one X two"));
    QTextCursor typed(pane.document);
    // The typed X is character 4 of the new text, so its format is read at position 5.
    typed.setPosition(5);
    EXPECT_EQ(typed.charFormat().fontWeight(), QFont::Bold);
}

// The paragraph in which the selection ends sets the pattern for all that it touches. Its indent
// of 2 becomes 3 in both paragraphs, and the first one takes over its centring too.
TEST(TextPaneFormats, IndentationMovesEveryTouchedParagraphByTheCursorsOne)
{
    EditorWindow pane;
    pane.setText(QStringLiteral("left\ncentred"));
    QTextCursor second(pane.document->findBlockByNumber(1));
    QTextBlockFormat centred;
    centred.setIndent(2);
    centred.setAlignment(Qt::AlignHCenter);
    second.setBlockFormat(centred);
    // characterCount() includes the final paragraph separator: 4 + 1 + 7 + 1 = 13. The selection
    // therefore ends at 11, one character before the end of the second paragraph.
    pane.select(1, pane.document->characterCount() - 2); // ends in the centred paragraph
    pane.editor->formatIncreaseIndent();
    for (int block = 0; block < 2; ++block) {
        const QTextBlockFormat format = pane.document->findBlockByNumber(block).blockFormat();
        EXPECT_EQ(format.indent(), 3) << block;
        EXPECT_EQ(format.alignment(), Qt::AlignHCenter) << block;
    }
    pane.editor->formatDecreaseIndent();
    EXPECT_EQ(pane.document->findBlockByNumber(0).blockFormat().indent(), 2);

    EditorWindow flat;
    flat.setText(QStringLiteral("flat"));
    // Taken before the command, so that a decrease at indent 0 can be shown to leave no empty step
    // behind that the user would have to undo.
    const int undoSteps = flat.document->availableUndoSteps();
    flat.editor->formatDecreaseIndent();
    EXPECT_EQ(flat.document->findBlockByNumber(0).blockFormat().indent(), 0);
    EXPECT_EQ(flat.document->availableUndoSteps(), undoSteps);
}

TEST(TextPaneFormats, ListsTakeTheirStyleAndGatherTheTouchedParagraphs)
{
    using Slot = void (AbstractTextEditor::*)();
    const std::pair<Slot, QTextListFormat::Style> inserts[] = {
        {&AbstractTextEditor::insertTextListDisc, QTextListFormat::ListDisc},
        {&AbstractTextEditor::insertTextListCircle, QTextListFormat::ListCircle},
        {&AbstractTextEditor::insertTextListSquare, QTextListFormat::ListSquare},
        {&AbstractTextEditor::insertTextListDecimal, QTextListFormat::ListDecimal},
        {&AbstractTextEditor::insertTextListLowerAlpha, QTextListFormat::ListLowerAlpha},
        {&AbstractTextEditor::insertTextListUpperAlpha, QTextListFormat::ListUpperAlpha},
        {&AbstractTextEditor::insertTextListLowerRoman, QTextListFormat::ListLowerRoman},
        {&AbstractTextEditor::insertTextListUpperRoman, QTextListFormat::ListUpperRoman},
    };
    for (const auto &[slot, style] : inserts) {
        SCOPED_TRACE(static_cast<int>(style));
        EditorWindow pane;
        pane.setText(QStringLiteral("text"));
        pane.select(4, 4);
        (pane.editor->*slot)();
        const QTextList *list = pane.editor->textCursor().currentList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->format().style(), style);
        EXPECT_EQ(list->format().indent(), 1);
        // The list starts in a paragraph of its own below the text, so the block that held the
        // cursor is not turned into an item.
        EXPECT_EQ(pane.document->blockCount(), 2);
    }

    EditorWindow pane;
    pane.setText(QStringLiteral("one\ntwo\nthree"));
    // Switching the list off where there is none must not create one.
    pane.editor->formatTextListDecimal(false);
    EXPECT_EQ(pane.editor->textCursor().currentList(), nullptr);
    // The text has 3 + 1 + 3 + 1 + 5 = 13 units, so this selects all three paragraphs.
    pane.select(0, 13);
    pane.editor->formatTextListDecimal(true);
    const QTextList *list = pane.document->findBlockByNumber(0).textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
    // Compares the list objects themselves. Three separate lists of one item each would have the
    // same style but different objects.
    EXPECT_EQ(pane.document->findBlockByNumber(2).textList(), list);

    // Out of the list at indent 0, whatever its indent was.
    EditorWindow deep;
    deep.setText(QStringLiteral("item"));
    QTextListFormat indented;
    // An indent of 2, deeper than the usual 1, so that merely subtracting one level on leaving the
    // list would give 1 and fail the check for 0.
    indented.setIndent(2);
    indented.setStyle(QTextListFormat::ListDisc);
    deep.editor->textCursor().createList(indented);
    ASSERT_NE(deep.editor->textCursor().currentList(), nullptr);
    deep.editor->unformatTextList();
    EXPECT_EQ(deep.editor->textCursor().currentList(), nullptr);
    EXPECT_EQ(deep.editor->textCursor().blockFormat().indent(), 0);
}

// A 3 by 3 table with the cursor in one cell.
struct TablePane
{
    // Each column gets a fixed width, which gives the format one constraint per column from the
    // start. The tests of inserting and deleting columns rely on that when they compare the length
    // of the list.
    explicit TablePane(int rows = 3, int columns = 3)
    {
        QTextTableFormat format;
        format.setColumnWidthConstraints(
            QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, 100)));
        table = pane.editor->textCursor().insertTable(rows, columns, format);
    }
    // Moves the pane's own cursor, without a selection, to the start of the cell, because the
    // table commands work on the cell under that cursor.
    void at(int row, int column) { pane.editor->setTextCursor(table->cellAt(row, column).firstCursorPosition()); }

    EditorWindow pane;
    // Belongs to the document of the pane. It must not be used once the pane is gone.
    QTextTable *table = nullptr;
};

// The first row and the first column cannot be deleted, which also keeps a one-row table from
// vanishing. Insertion goes behind the current row or column: from the last of 3 it makes 4.
TEST(TextPaneTables, RowsAndColumnsButNeverTheFirstOnes)
{
    struct Case
    {
        const char *name;
        int rows;
        int row;
        int column;
        void (AbstractTextEditor::*command)();
        int rowsAfter;
        int columnsAfter;
    };
    const Case cases[] = {
        {"delete row in the first row", 3, 0, 1, &AbstractTextEditor::deleteRows, 3, 3},
        {"delete row in the third row", 3, 2, 1, &AbstractTextEditor::deleteRows, 2, 3},
        {"delete row in a one-row table", 1, 0, 2, &AbstractTextEditor::deleteRows, 1, 3},
        {"delete column in the first column", 3, 1, 0, &AbstractTextEditor::deleteColumns, 3, 3},
        {"delete column in the third column", 3, 1, 2, &AbstractTextEditor::deleteColumns, 3, 2},
        {"insert row after the last", 3, 2, 0, &AbstractTextEditor::insertRows, 4, 3},
        {"insert column after the last", 3, 0, 2, &AbstractTextEditor::insertColumns, 3, 4},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Only the number of rows varies; the number of columns stays at the default of 3, which
        // the expected values assume.
        TablePane table(row.rows);
        table.at(row.row, row.column);
        (table.pane.editor->*row.command)();
        EXPECT_EQ(table.table->rows(), row.rowsAfter);
        EXPECT_EQ(table.table->columns(), row.columnsAfter);
        // The width list stays one entry per column.
        EXPECT_EQ(table.table->format().columnWidthConstraints().size(), row.columnsAfter);
    }
    // Outside a table nothing happens.
    EditorWindow plain;
    plain.setText(QStringLiteral("no table"));
    plain.editor->insertRows();
    plain.editor->deleteColumns();
    EXPECT_EQ(plain.editor->toPlainText(), QStringLiteral("no table"));
}

TEST(TextPaneInsertions, TheRulerAndAnIconAreInTheHtml)
{
    EditorWindow pane;
    pane.setText(QStringLiteral("text"));
    pane.editor->moveCursor(QTextCursor::End);
    pane.editor->insertHorizontalRuler();
    // Quotes and angle brackets in the name would end an attribute or open a tag if the path were
    // pasted into HTML. That they come back unchanged shows that the name is stored in the image
    // format.
    const QString path = QStringLiteral(":content/icons/default/action/svg/production/a\"b<c>.svg");
    pane.editor->insertIcon(path);
    const QString html = pane.editor->toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("<hr"))) << html.toStdString();
    // The path names the image as it stands: it is never read as markup.
    QTextCursor probe(pane.document);
    // The icon was inserted last, so it is the character before the end, and charFormat() there
    // returns its image format.
    probe.movePosition(QTextCursor::End);
    EXPECT_EQ(probe.charFormat().toImageFormat().name(), path);
}

TEST(TextPanePane, ShowPaneShowsTheStartAndResetPaneEmptiesIt)
{
    EditorWindow pane;
    pane.window->resize(800, 600);
    pane.window->show();
    QStringList lines;
    // Far more lines than a window 600 pixels high can show. Without a real scroll distance the
    // checks on the scroll bar would succeed by themselves.
    for (int line = 0; line < 500; ++line)
        lines << QStringLiteral("line %1").arg(line);
    pane.setText(lines.join(QLatin1Char('\n')));
    // Leaves the cursor and the view at the far end, so that the position 0 found later is the
    // work of showPane().
    pane.editor->moveCursor(QTextCursor::End);
    pane.editor->ensureCursorVisible();
    pane.editor->hidePane();
    EXPECT_FALSE(pane.editor->isVisible());
    pane.editor->showPane();
    EXPECT_TRUE(pane.editor->isVisible());
    EXPECT_EQ(pane.editor->textCursor().position(), 0);
    // The first line is in view (at most the document's margin is scrolled past).
    EXPECT_LE(pane.editor->verticalScrollBar()->value(), pane.document->documentMargin());
    // The rectangle is in viewport coordinates. A negative top would mean that the first line is
    // partly scrolled out of view.
    EXPECT_GE(pane.editor->cursorRect().top(), 0);
    pane.editor->resetPane();
    EXPECT_TRUE(pane.document->isEmpty());
    // The pane is emptied in place. The document is the same object as before, so others who hold
    // a pointer to it keep a valid one.
    EXPECT_EQ(pane.editor->document(), pane.document);
}

TEST(TextPaneLook, SelectionLooksTheSameWithOrWithoutTheFocus)
{
    EditorWindow pane;
    // Qt chooses the colour group by the state of the window and the widget. Equal colours in all
    // three keep a selection readable when the focus goes to another widget.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(pane.editor->palette().color(group, QPalette::Highlight), QColor(Qt::lightGray));
        EXPECT_EQ(pane.editor->palette().color(group, QPalette::HighlightedText), QColor(Qt::black));
    }
    // The text wraps at the pane's width (fixed there once what it holds was tried at it).
    EXPECT_EQ(pane.editor->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // The wrap width follows the viewport but does not fall below minimumWidth; in a narrower
    // window the text is then reached by the horizontal scroll bar.
    EXPECT_EQ(pane.editor->lineWrapColumnOrWidth(),
              qMax(pane.editor->viewport()->width(), AbstractTextReader::minimumWidth));
    EXPECT_EQ(pane.editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pane.editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pane.document->defaultFont().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(pane.document->defaultFont().pointSize(), 10);
}

// A read-only pane (a key that grants viewing only) is changed by no road of the window or the
// pane, whatever state the window's actions are in (here all enabled): the document stays as it
// was, is not marked modified, keeps its undo and redo steps, no editing dialog opens, and no cut
// or paste is counted.
TEST(TextPaneReadOnly, NoEditingRoadChangesTheDocument)
{
    using Window = editortest::BuiltEditorView<SeamedEditor>;
    // The cursor in a paragraph: the indented first one, or the list's item.
    const auto at = [](const char *text) {
        // The cursor lands two characters into the text found, inside the word and not at its
        // edge. The text has to be in the document: indexOf() gives -1 otherwise, and the cursor
        // would end up at position 1.
        return [text](Window &w) {
            QTextCursor cursor(w.document);
            cursor.setPosition(w.document->toPlainText().indexOf(QLatin1String(text)) + 2);
            w.editor()->setTextCursor(cursor);
        };
    };
    struct Case
    {
        const char *name;
        std::function<void(Window &)> act;
    };
    // Turns an action getter into a step that triggers that action. An explicitly disabled QAction
    // ignores trigger(), so such a row says something about the pane only while the action is
    // enabled.
    const auto trigger = [](QAction *(AbstractTextEditorView::*action)() const) {
        return [action](Window &w) { (w.*action)()->trigger(); };
    };
    // Calls the slot of the pane directly and so passes by the window's actions; the pane itself
    // has to refuse.
    const auto call = [](void (AbstractTextEditor::*slot)()) {
        return [slot](Window &w) { (w.editor()->*slot)(); };
    };
    std::vector<Case> cases = {
        {"Undo", trigger(&AbstractTextEditorView::undoAction)},
        {"Redo", trigger(&AbstractTextEditorView::redoAction)},
        {"cut", call(&AbstractTextEditor::cutToClipboard)},
        {"paste",
         [](Window &w) {
             // Puts text on the clipboard first, so that the paste has something it could insert.
             QApplication::clipboard()->setText(QStringLiteral("PASTED"));
             w.editor()->pasteFromClipboard();
         }},
        {"a drop or a middle click",
         [](Window &w) {
             QMimeData incoming;
             incoming.setText(QStringLiteral("DROPPED"));
             EXPECT_FALSE(w.editor()->canInsert(&incoming));
             w.editor()->insertMimeData(&incoming);
         }},
        {"typing",
         [](Window &w) {
             QTest::keyClicks(w.editor(), QStringLiteral("typed"));
             QTest::keyClick(w.editor(), Qt::Key_Delete);
         }},
        {"alignment", [](Window &w) { w.alignRightAction()->trigger(); }},
        {"icon", [](Window &w) { emit w.insertIcon(QStringLiteral(":/icon.svg")); }},
        {"InsertHorizontalRuler", trigger(&AbstractTextEditorView::insertHorizontalRulerAction)},
        {"InsertTable", trigger(&AbstractTextEditorView::insertTableAction)},
        {"InsertPicture", trigger(&AbstractTextEditorView::insertPictureAction)},
        {"Bold", trigger(&AbstractTextEditorView::boldAction)},
        {"Italic", trigger(&AbstractTextEditorView::italicAction)},
        {"Underline", trigger(&AbstractTextEditorView::underlineAction)},
        {"font box",
         [](Window &w) { emit w.fontComboBox()->textActivated(QStringLiteral("Courier")); }},
        {"size box",
         [](Window &w) { emit w.fontSizeComboBox()->textActivated(QStringLiteral("18")); }},
        {"colour box",
         [](Window &w) { emit w.fontColorComboBox()->textActivated(QStringLiteral("Red")); }},
        {"IncreaseIndent", trigger(&AbstractTextEditorView::increaseIndentAction)},
        {"DecreaseIndent",
         [=](Window &w) {
             // Moves to the paragraph with indent 1. At indent 0 a decrease changes nothing in a
             // writable pane either, and the row would prove nothing.
             at("Alpha")(w);
             w.decreaseIndentAction()->trigger();
         }},
        {"NoTextList",
         [=](Window &w) {
             // The cursor has to be in the list item for the same reason: elsewhere there is no
             // list to leave.
             at("listed")(w);
             w.noTextListAction()->trigger();
         }},
        {"InsertRows", call(&AbstractTextEditor::insertRows)},
        {"InsertColumns", call(&AbstractTextEditor::insertColumns)},
        {"DeleteRows", call(&AbstractTextEditor::deleteRows)},
        {"DeleteColumns", call(&AbstractTextEditor::deleteColumns)},
        {"SetColumnWidth", trigger(&AbstractTextEditorView::setColumnWidthAction)},
        {"SetColumnWidth from the pane", [](Window &w) { w.editor()->setColumnWidth(); }},
        {"Replace", trigger(&AbstractTextEditorView::replaceAction)},
        {"a replace dialog open already",
         [](Window &w) {
             // Built directly and not through the action, which stands for a dialog that was open
             // before the pane became read-only. Its slots are called without running it, so no
             // modal loop is involved.
             ReplaceDialog dialog(w.editor(), &w);
             auto *find = dialog.findChild<QLineEdit *>(QStringLiteral("findText"));
             auto *replace = dialog.findChild<QLineEdit *>(QStringLiteral("replaceWith"));
             ASSERT_NE(find, nullptr);
             ASSERT_NE(replace, nullptr);
             // Matches the text in the last table cell, so both replacements would have something
             // to change in a writable pane.
             find->setText("four");
             replace->setText("FOUR");
             dialog.replace();
             dialog.replaceAll();
         }},
        {"CheckSpelling", trigger(&AbstractTextEditorView::checkSpellingAction)},
    };
    // The list actions differ only in style, so they are added in a loop, eight that insert a list
    // and eight that format one. They share a name, so a failure does not tell which of them
    // caused it.
    for (const auto action :
         {&AbstractTextEditorView::insertTextListCircleAction,
          &AbstractTextEditorView::insertTextListDiscAction,
          &AbstractTextEditorView::insertTextListSquareAction,
          &AbstractTextEditorView::insertTextListDecimalAction,
          &AbstractTextEditorView::insertTextListUpperAlphaAction,
          &AbstractTextEditorView::insertTextListLowerAlphaAction,
          &AbstractTextEditorView::insertTextListUpperRomanAction,
          &AbstractTextEditorView::insertTextListLowerRomanAction,
          &AbstractTextEditorView::textListCircleAction, &AbstractTextEditorView::textListDiscAction,
          &AbstractTextEditorView::textListSquareAction,
          &AbstractTextEditorView::textListDecimalAction,
          &AbstractTextEditorView::textListUpperAlphaAction,
          &AbstractTextEditorView::textListLowerAlphaAction,
          &AbstractTextEditorView::textListUpperRomanAction,
          &AbstractTextEditorView::textListLowerRomanAction})
        cases.push_back({"a list action", trigger(action)});

    const QTemporaryDir pictures;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = QDir(pictures.path()).filePath(QStringLiteral("read-only.png"));
    // A real image that can be loaded, so that the row for inserting a picture cannot pass merely
    // because there was nothing to insert.
    ASSERT_TRUE(image.save(picture));
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        Window window;
        window.show();
        window.editor()->pictureFileName = picture;
        QTextCursor cursor(window.document);
        // The document gets one of each thing that the rows try to change: an indented paragraph,
        // a list item, and a table with column widths and text in it.
        QTextBlockFormat indented;
        indented.setIndent(1);
        cursor.setBlockFormat(indented);
        cursor.insertText(QStringLiteral("Alpha bravo"));
        // The new block starts from an empty format, so the list does not inherit the indent of
        // the first paragraph.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("listed item"));
        QTextTableFormat widths;
        widths.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                          QTextLength(QTextLength::FixedLength, 100)});
        QTextTable *table = cursor.insertTable(2, 2, widths);
        table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("four"));
        // Something to undo and something to redo.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" first"));
        cursor.insertText(QStringLiteral(" second"));
        // The last edit before the pane is locked. Any further change to the document would
        // discard the redo steps, and the Redo row would then have nothing to redo.
        window.document->undo();
        // The cursor on a word in the table's last cell.
        QTextCursor four = table->cellAt(1, 1).firstCursorPosition();
        // Selects the whole word and does not merely stand in it, so that cut, formats and typing
        // would visibly change the text of a writable pane.
        four.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        window.editor()->setTextCursor(four);
        window.editor()->setReadOnly(true);
        window.editor()->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Building the document marked it as modified. The flag is cleared before the snapshot, so
        // that any sign of change afterwards comes from the row's act.
        window.document->setModified(false);
        const QString html = window.document->toHtml();
        const int undoSteps = window.document->availableUndoSteps();
        const int redoSteps = window.document->availableRedoSteps();

        ModalAnswerer answerer; // no editing dialog is answered: none may come
        Counts counts(window.editor());
        row.act(window);
        ASSERT_TRUE(testsupport::trialsDecided());
        // Compared inside EXPECT_TRUE, so that a failure prints the short message and not two
        // complete HTML documents.
        EXPECT_TRUE(window.document->toHtml() == html) << "the document changed";
        EXPECT_FALSE(window.document->isModified());
        EXPECT_EQ(window.document->availableUndoSteps(), undoSteps);
        EXPECT_EQ(window.document->availableRedoSteps(), redoSteps);
        EXPECT_TRUE(answerer.unexpected().empty());
        // Copying changes nothing in the document, so its spy is left out of the sum.
        EXPECT_EQ(counts.cut.size() + counts.paste.size(), 0) << "a cut or paste was counted";
    }
}

// The window goes (its session countdown closed it) while one of its pane's dialogs runs: the
// command ends there, nothing is counted, nothing crashes.
TEST(TextPaneWindowClosed, DuringAnyOfThePanesDialogs)
{
    struct Case
    {
        const char *name;
        std::function<void(SeamedEditor &)> command;
    };
    const std::vector<Case> cases = {
        {"save dialog",
         [](SeamedEditor &e) {
             e.useSaveDialog = true;
             e.exportToTextFile(QStringLiteral("x"));
         }},
        {"print dialog",
         [](SeamedEditor &e) {
             e.usePrintDialog = true;
             e.print(QStringLiteral("x"));
         }},
        {"print preview", [](SeamedEditor &e) { e.printPreview(QStringLiteral("x")); }},
        {"export warning",
         [](SeamedEditor &e) {
             e.saveFileName = QStringLiteral("/nonexistent-directory/x.txt");
             e.exportToTextFile(QStringLiteral("x"));
         }},
        {"find dialog", [](SeamedEditor &e) { e.findText(); }},
        {"replace dialog", [](SeamedEditor &e) { e.replaceText(); }},
        {"spell checker", [](SeamedEditor &e) { e.checkSpelling(); }},
        {"insert table", [](SeamedEditor &e) { e.insertTable(); }},
        {"picture dialog",
         [](SeamedEditor &e) {
             e.usePictureDialog = true;
             e.insertPicture();
         }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // On the heap, because the answer deletes it while the command of its editor is still
        // running further up the call stack.
        auto *pane = new EditorWindow;
        pane->setText(QStringLiteral("Alpha beta"));
        // Becomes null when the editor is destroyed, which is how the test checks that the editor
        // went with its window.
        QPointer<SeamedEditor> editor(pane->editor);
        Counts counts(pane->editor);
        ModalAnswerer answerer;
        // Captures the variable by reference and sets it to null after deleting. This shows below
        // that the dialog did open and was answered.
        answerer.answer([&pane](QWidget *) {
            delete pane;
            pane = nullptr;
        });
        // The editor dies inside this call. What the command does after its dialog returns must
        // therefore not touch the pane, and a command that did would be caught here.
        row.command(*editor);
        EXPECT_TRUE(testsupport::trialsDecided());
        // Whatever was left to run for the command (a print's verdict that opened the preview)
        // has run: nothing was printed or counted, and nothing was said over a window that went.
        testsupport::runPostedEvents();
        EXPECT_EQ(pane, nullptr);
        EXPECT_TRUE(editor.isNull());
        // The spies outlive their sender and keep what they recorded, so the total can be read
        // although the editor is gone.
        EXPECT_EQ(counts.total(), 0);
        EXPECT_TRUE(answerer.unexpected().empty()) << "something was said after the window went";
        // Does nothing when the answer has run, since the pointer is null then. If no dialog came
        // up, it frees the window that is still there.
        delete pane;
    }
    // The column-width dialog needs a table under the cursor.
    auto *table = new TablePane;
    // Puts the cursor in the middle cell. This case stands apart from the table of rows above
    // because those panes hold plain text only.
    table->at(1, 1);
    QPointer<SeamedEditor> editor(table->pane.editor);
    ModalAnswerer answerer;
    answerer.answer([&table](QWidget *) {
        delete table;
        table = nullptr;
    });
    editor->setColumnWidth();
    EXPECT_TRUE(editor.isNull());
}

} // namespace
