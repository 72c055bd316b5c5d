// What the panes make of another user's HTML: a body whose layout or reading would hold the
// program (tables nested deep, a huge flat table, markup nested deep enough that Qt's HTML reader
// takes minutes, hidden from a careless count by quotes and comments) is not laid out as written,
// and the pane says so; and every road by which a pane's content leaves or enters it (copy, cut,
// the selection's mime data that a drag and the X11 selection carry, paste, drop, export, print,
// preview) reads a picture only as the panes do. The bodies name a FIFO that nothing writes (a
// pane that opened it would wait for ever) and /dev/zero (one that read it would grow until it
// fails): a road that reads a picture by its name hangs or fails here, it never passes.

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/hostilebodies.h"
#include "tests/support/modalanswerer.h"

namespace {

using editortest::EditorWindow;

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

using testsupport::flatTable;
using testsupport::frameDepth;
using testsupport::nestedTables;
using testsupport::repeated;

TEST(PaneMarkup, BodiesThatWouldHoldTheProgramAreNotLaidOutAsWritten)
{
    struct Body
    {
        const char *name;
        QString html;
        const char *word; // a word of the body that the pane still shows
    };
    const std::vector<Body> bodies = {
        {"tables 20 deep (683 bytes)", nestedTables(20), "inner"},
        {"tables 200 deep", nestedTables(200), "inner"},
        {"a flat table of 90909 rows (10 MB)", flatTable(90909), "first"},
        {"bold 300000 deep", QStringLiteral("deep") + repeated(QStringLiteral("<b>"), 300000),
         "deep"},
        // A count that ended a tag at the first ">" would read each "</b>" in the quotes as a
        // closing tag; Qt's reader reads a title and nests every b in the one before.
        {"quoted closing tags",
         QStringLiteral("quoted") + repeated(QStringLiteral("<b title=\"></b>\">"), 50000),
         "quoted"},
        // "<!-x" is no comment: the tag ends at the ">" of "</b>", which is no closing tag.
        {"closing tags eaten by a declaration",
         QStringLiteral("eaten") + repeated(QStringLiteral("<b><!-x</b>"), 50000), "eaten"},
        {"a list 30000 deep",
         QStringLiteral("listed") + repeated(QStringLiteral("<ul><li>"), 30000), "listed"},
    };
    for (const Body &body : bodies) {
        SCOPED_TRACE(body.name);
        EditorWindow pane;
        pane.window->resize(600, 400);
        pane.window->show();
        pane.editor->showHtml(body.html);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.window));
        // Laid out and painted, as the window shows it.
        pane.editor->viewport()->grab();
        EXPECT_LE(frameDepth(*pane.document->rootFrame()), 8);
        EXPECT_TRUE(pane.document->toPlainText().contains(QLatin1String(body.word)));
        EXPECT_FALSE(pane.editor->notice().isEmpty());
        // Nothing the user did: the editor's document is not modified.
        EXPECT_FALSE(pane.document->isModified());
    }
}

TEST(PaneMarkup, BodiesWithinBoundsAreLaidOutAsWritten)
{
    struct Body
    {
        const char *name;
        QString html;
        int depth; // of its tables
    };
    const std::vector<Body> bodies = {
        {"paragraphs", QStringLiteral("<p>one <b>two</b></p><ul><li>three</li></ul>"), 0},
        {"tables 3 deep", nestedTables(3), 3},
        {"tables 6 deep", nestedTables(6), 6},
        {"a flat table of 500 rows", flatTable(500), 1},
        {"closed tags 400 times", repeated(QStringLiteral("<p><b><i>x</i></b></p>"), 400), 0},
    };
    for (const Body &body : bodies) {
        SCOPED_TRACE(body.name);
        EditorWindow pane;
        pane.editor->showHtml(body.html);
        TextDocument expected;
        expected.setHtml(body.html);
        EXPECT_EQ(frameDepth(*pane.document->rootFrame()), body.depth);
        EXPECT_EQ(pane.document->toHtml(), expected.toHtml());
        EXPECT_TRUE(pane.editor->notice().isEmpty());
    }
}

TEST(PaneMarkup, AFlattenedBodyKeepsItsWordsInOrderAndTheNoticeGoesWithItsDocument)
{
    EditorWindow pane;
    pane.editor->showHtml(QStringLiteral("<p>head</p>") + nestedTables(12) +
                          QStringLiteral("<ul><li>item</li></ul><p><b>tail</b></p>"));
    const QString text = pane.document->toPlainText();
    EXPECT_LT(text.indexOf(QLatin1String("head")), text.indexOf(QLatin1String("inner")));
    EXPECT_LT(text.indexOf(QLatin1String("inner")), text.indexOf(QLatin1String("item")));
    EXPECT_LT(text.indexOf(QLatin1String("item")), text.indexOf(QLatin1String("tail")));
    EXPECT_EQ(frameDepth(*pane.document->rootFrame()), 0);
    EXPECT_FALSE(pane.editor->notice().isEmpty());

    // Another document in the pane shows its own notice: none.
    TextDocument other;
    other.setPlainText(QStringLiteral("other"));
    pane.editor->setDocument(&other);
    EXPECT_TRUE(pane.editor->notice().isEmpty());
    pane.editor->setDocument(pane.document);
    EXPECT_FALSE(pane.editor->notice().isEmpty());
    // A body shown as written takes the notice away.
    pane.editor->showHtml(QStringLiteral("<p>plain</p>"));
    EXPECT_TRUE(pane.editor->notice().isEmpty());
}

TEST(PaneMarkup, APasteOfSuchMarkupIsInsertedFlattened)
{
    EditorWindow pane;
    pane.editor->setPlainText(QStringLiteral("start"));
    auto *data = new QMimeData;
    data->setHtml(nestedTables(200));
    data->setText(QStringLiteral("inner"));
    QApplication::clipboard()->setMimeData(data);
    pane.editor->pasteFromClipboard();
    pane.editor->viewport()->grab();
    EXPECT_LE(frameDepth(*pane.document->rootFrame()), 8);
    EXPECT_TRUE(pane.document->toPlainText().contains(QLatin1String("inner")));
    QApplication::clipboard()->clear();
}

// A FIFO that nothing writes, and a name of the picture path linked to it.
class HostileBody : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        const QDir root(m_directory.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("pictures")));
        m_fifo = root.filePath(QStringLiteral("fifo"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(m_fifo, root.filePath(QStringLiteral("pictures/linked.png"))));
        m_searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
        QDir::setSearchPaths(QStringLiteral("pictures"),
                             {root.filePath(QStringLiteral("pictures"))});
    }
    void TearDown() override { QDir::setSearchPaths(QStringLiteral("pictures"), m_searchPaths); }

    QString body() const
    {
        return QStringLiteral("<p>before<img src=\"%1\"><img src=\"file://%1\">"
                              "<img src=\"pictures:linked.png\"><img src=\"/dev/zero\">after</p>")
            .arg(m_fifo);
    }
    QString fileNamed(const QString &name) const { return QDir(m_directory.path()).filePath(name); }

    QTemporaryDir m_directory;
    QString m_fifo;
    QStringList m_searchPaths;
};

// Every format of the data, read as another program reading the clipboard would.
QStringList readAll(const QMimeData &data)
{
    QStringList formats = data.formats();
    for (const QString &format : formats)
        data.data(format);
    return formats;
}

TEST_F(HostileBody, EveryRoadOutOfOrIntoAPaneReadsPicturesOnlyAsThePanesDo)
{
    struct Road
    {
        const char *name;
        // Runs the road from the source pane (the body in it, all of it selected) to the target
        // (an empty editor), and says what it carried or wrote, to be seen to hold the body.
        std::function<QString(EditorWindow &source, EditorWindow &target)> run;
    };
    const auto clipboardText = [] {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        if (data == nullptr)
            return QString();
        const QStringList formats = readAll(*data);
        EXPECT_TRUE(formats.contains(QLatin1String("application/vnd.oasis.opendocument.text")));
        EXPECT_FALSE(
            data->data(QStringLiteral("application/vnd.oasis.opendocument.text")).isEmpty());
        return data->html();
    };
    const auto fileText = [](const QString &fileName) {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) && file.size() > 0 ? QStringLiteral("before after")
                                                                 : QString();
    };
    const std::vector<Road> roads = {
        {"copy",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->copyToClipboard();
             return clipboardText();
         }},
        {"copy from a read-only reader",
         [&](EditorWindow &, EditorWindow &) {
             TextReader reader;
             reader.showHtml(body());
             reader.selectAll();
             reader.copyToClipboard();
             return clipboardText();
         }},
        {"cut",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->cutToClipboard();
             return clipboardText();
         }},
        {"the selection's mime data (a drag, the X11 selection)",
         [](EditorWindow &source, EditorWindow &) {
             const std::unique_ptr<QMimeData> data(source.editor->mimeDataFromSelection());
             readAll(*data);
             return data->html();
         }},
        {"paste of a copy",
         [](EditorWindow &source, EditorWindow &target) {
             source.editor->copyToClipboard();
             target.editor->pasteFromClipboard();
             target.editor->viewport()->grab();
             return target.document->toHtml();
         }},
        {"paste of the body's markup",
         [this](EditorWindow &, EditorWindow &target) {
             auto *data = new QMimeData;
             data->setHtml(body());
             data->setText(QStringLiteral("before after"));
             QApplication::clipboard()->setMimeData(data);
             target.editor->pasteFromClipboard();
             target.editor->viewport()->grab();
             return target.document->toHtml();
         }},
        {"drop",
         [](EditorWindow &source, EditorWindow &target) {
             const std::unique_ptr<QMimeData> data(source.editor->mimeDataFromSelection());
             const QPointF at(5, 5);
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(target.editor->viewport(), &enter);
             QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target.editor->viewport(), &drop);
             target.editor->viewport()->grab();
             return target.document->toHtml();
         }},
        {"export to a text file",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->saveFileName = fileNamed(QStringLiteral("export.txt"));
             source.editor->exportToTextFile(QString());
             return fileText(source.editor->saveFileName);
         }},
        {"export to an OpenDocument file",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->saveFileName = fileNamed(QStringLiteral("export.odt"));
             source.editor->exportToTextFile(QString());
             return fileText(source.editor->saveFileName);
         }},
        {"export to a PDF file",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->saveFileName = fileNamed(QStringLiteral("export.pdf"));
             source.editor->exportToPdfFile(QString());
             return fileText(source.editor->saveFileName);
         }},
        {"print",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->acceptPrint = true;
             source.editor->printFile = fileNamed(QStringLiteral("print.pdf"));
             source.editor->print(QString());
             return fileText(source.editor->printFile);
         }},
        {"print of the selection",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->acceptPrint = true;
             source.editor->printSelection = true;
             source.editor->printFile = fileNamed(QStringLiteral("selection.pdf"));
             source.editor->print(QString());
             return fileText(source.editor->printFile);
         }},
        {"print preview",
         [](EditorWindow &source, EditorWindow &) {
             testsupport::ModalAnswerer answerer;
             bool previewed = false;
             answerer.answer([&previewed](QWidget *modal) {
                 previewed = true;
                 static_cast<QDialog *>(modal)->reject();
             });
             source.editor->printPreview(QString());
             return previewed ? QStringLiteral("before after") : QString();
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        EditorWindow source;
        EditorWindow target;
        source.editor->showHtml(body());
        source.editor->selectAll();
        source.window->show();
        target.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(source.window));
        source.editor->viewport()->grab();
        const QString carried = road.run(source, target);
        EXPECT_TRUE(carried.contains(QLatin1String("before")) &&
                    carried.contains(QLatin1String("after")))
            << carried.toStdString();
        QApplication::clipboard()->clear();
    }
}

} // namespace
