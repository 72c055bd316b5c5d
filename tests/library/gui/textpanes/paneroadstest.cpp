// Every road by which a pane's content leaves or enters it (copy, cut, the selection's mime data
// that a drag and the X11 selection carry, paste, drop, export, print, preview) reads a picture
// only as the panes do, the layout trial that decides what a pane lays out included. The bodies
// name a FIFO that nothing writes (a pane or a trial that opened it would wait for ever) and
// /dev/zero (one that read it would grow until it fails): a road that reads a picture by its name
// hangs or fails here, it never passes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/modalanswerer.h"

namespace {

using editortest::EditorWindow;

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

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
             EXPECT_TRUE(testsupport::trialsDecided());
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
             EXPECT_TRUE(testsupport::trialsDecided());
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
             EXPECT_TRUE(testsupport::trialsDecided());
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
             EXPECT_TRUE(testsupport::trialsDecided());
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
             EXPECT_TRUE(testsupport::trialsDecided());
             return fileText(source.editor->saveFileName);
         }},
        {"print",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->acceptPrint = true;
             source.editor->printFile = fileNamed(QStringLiteral("print.pdf"));
             source.editor->print(QString());
             EXPECT_TRUE(testsupport::trialsDecided());
             return fileText(source.editor->printFile);
         }},
        {"print of the selection",
         [&](EditorWindow &source, EditorWindow &) {
             source.editor->acceptPrint = true;
             source.editor->printSelection = true;
             source.editor->printFile = fileNamed(QStringLiteral("selection.pdf"));
             source.editor->print(QString());
             EXPECT_TRUE(testsupport::trialsDecided());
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
             EXPECT_TRUE(testsupport::trialsDecided());
             return previewed ? QStringLiteral("before after") : QString();
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        EditorWindow source;
        EditorWindow target;
        // An editor lays its body out at the width it is shown at: once its window is shown.
        source.window->show();
        target.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(source.window));
        source.editor->showHtml(body());
        ASSERT_TRUE(testsupport::trialsDecided());
        ASSERT_TRUE(source.editor->showsAsWritten()) << source.editor->notice().toStdString();
        source.editor->selectAll();
        source.editor->viewport()->grab();
        const QString carried = road.run(source, target);
        EXPECT_TRUE(carried.contains(QLatin1String("before")) &&
                    carried.contains(QLatin1String("after")))
            << carried.toStdString();
        QApplication::clipboard()->clear();
    }
}

} // namespace
