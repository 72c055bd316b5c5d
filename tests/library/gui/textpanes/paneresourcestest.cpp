// What a rich-text pane reads for the pictures its HTML names: one table of sources, each shown
// in the three ways the program holds a pane (a reader with its own document, a reader given a
// TextDocument as the message windows give theirs, an editor whose document belongs to its window
// as in the editor windows). For each: what the pane paints, what its document holds for the
// source (the picture, or the mark Qt shows for a missing one), and that a FIFO it names is never
// opened, neither to show nor to print. Every picture a refused source names is red, so a pane
// that read one would paint red; a FIFO is fed red by a thread whenever something opens it, so a
// pane that opened one would paint red too instead of hanging.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include "library/gui/textpanes/abstracttexteditorview.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/texteditor.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/support/panepictures.h"

namespace {

// The mark Qt's text layout shows for a picture it cannot find.
const QString missingMark =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png");
// A picture of the program's resources, as the console's menus use it, and one of the editor's
// icons, named as the editor inserts them.
const QString resourcePicture = QStringLiteral(":icons/32x32/log_in.png");
const QString editorIcon =
    QStringLiteral(":/content/icons/default/action/svg/production/24px/ic_3d_rotation_24px.svg");

const QColor red(255, 0, 0);

void writeFile(const QString &path, const QByteArray &bytes, qint64 size = -1)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Zeros after the picture (a sparse file): a reader that reads the whole still decodes it.
    if (size >= 0) {
        ASSERT_TRUE(file.resize(size));
    }
}

// A pane as the program holds one, shown; the widget at the top goes with it.
struct ShownPane
{
    std::unique_ptr<QWidget> top;
    QTextEdit *pane = nullptr;
};

struct PaneKind
{
    const char *name;
    std::function<ShownPane()> make;
};

const std::vector<PaneKind> &paneKinds()
{
    static const std::vector<PaneKind> kinds = {
        {"reader with its own document",
         [] {
             auto *reader = new TextReader;
             return ShownPane{std::unique_ptr<QWidget>(reader), reader};
         }},
        {"reader given a document",
         [] {
             auto *reader = new TextReader;
             reader->setDocument(new TextDocument(reader));
             return ShownPane{std::unique_ptr<QWidget>(reader), reader};
         }},
        {"editor in its window",
         [] {
             auto *window = new AbstractTextEditorView;
             auto *editor = new TextEditor(window);
             editor->setDocument(new TextDocument(window));
             window->setCentralWidget(editor);
             return ShownPane{std::unique_ptr<QWidget>(window), editor};
         }},
    };
    return kinds;
}

enum class Shows
{
    MissingMark,
    RedPicture,
    ItsResource
};

struct Source
{
    const char *name;
    QString source;
    Shows shows;
};

// A picture in the form a pixmap holds it, so that one read from a file compares with one a pane
// holds.
QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What the pane's document holds for the source.
QImage held(const QTextEdit &pane, const QString &source)
{
    const QVariant value = pane.document()->resource(QTextDocument::ImageResource, QUrl(source));
    if (value.userType() == QMetaType::QPixmap)
        return comparable(value.value<QPixmap>().toImage());
    if (value.userType() == QMetaType::QImage)
        return comparable(value.value<QImage>());
    return QImage();
}

class PaneResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        pictures = QDir(root.path()).filePath(QStringLiteral("pictures"));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("pictures/sub")));
        const QByteArray picture = testsupport::pictureOf(red);
        writeFile(QDir(root.path()).filePath(QStringLiteral("red.png")), picture);
        writeFile(QDir(pictures).filePath(QStringLiteral("red.png")), picture);
        writeFile(QDir(pictures).filePath(QStringLiteral("sub/red.png")), picture);
        // Names that editors store, or stored before "#" and "?" were encoded.
        for (const char *name : {"photo..png", "old#1.png", "old?.png", "back\\slash.png"})
            writeFile(QDir(pictures).filePath(QString::fromLatin1(name)), picture);
        // Past the most a pane reads, 128 MiB.
        writeFile(QDir(pictures).filePath(QStringLiteral("big.png")), picture,
                  qint64(128) * 1024 * 1024 + 1);
        searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
        QDir::setSearchPaths(QStringLiteral("pictures"), {pictures});
        workingDirectory = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root.path()));
    }
    void TearDown() override
    {
        QDir::setCurrent(workingDirectory);
        QDir::setSearchPaths(QStringLiteral("pictures"), searchPaths);
    }

    std::vector<Source> sources() const
    {
        const QString red = QDir(root.path()).filePath(QStringLiteral("red.png"));
        const QByteArray inline64 = testsupport::pictureOf(red).toBase64();
        return {
            {"a device", QStringLiteral("/dev/zero"), Shows::MissingMark},
            {"a FIFO by its path", QDir(root.path()).filePath(QStringLiteral("pipe")),
             Shows::MissingMark},
            {"a FIFO on the picture path", QStringLiteral("pictures:pipe"), Shows::MissingMark},
            {"a file URL of a system file", QStringLiteral("file:///etc/hostname"),
             Shows::MissingMark},
            {"a file URL of a picture", QUrl::fromLocalFile(red).toString(), Shows::MissingMark},
            {"an absolute path of a picture", red, Shows::MissingMark},
            {"a relative path of a picture", QStringLiteral("red.png"), Shows::MissingMark},
            {"a picture name that climbs out", QStringLiteral("pictures:../red.png"),
             Shows::MissingMark},
            {"a picture name that climbs out through a directory",
             QStringLiteral("pictures:sub/../../red.png"), Shows::MissingMark},
            {"a picture name that climbs out, encoded", QStringLiteral("pictures:..%2Fred.png"),
             Shows::MissingMark},
            {"a picture name that climbs out after a number sign",
             QStringLiteral("pictures:x#/../../red.png"), Shows::MissingMark},
            {"a picture name that climbs out after a question mark",
             QStringLiteral("pictures:x?/../../red.png"), Shows::MissingMark},
            {"a picture name that is the parent directory", QStringLiteral("pictures:.."),
             Shows::MissingMark},
            {"a picture name that is an absolute path", QStringLiteral("pictures:") + red,
             Shows::MissingMark},
            {"a picture name with a directory", QStringLiteral("pictures:sub/red.png"),
             Shows::MissingMark},
            {"a backslash, no separator: no file of that name",
             QStringLiteral("pictures:sub\\red.png"), Shows::MissingMark},
            {"a picture name with a backslash", QStringLiteral("pictures:back\\slash.png"),
             Shows::RedPicture},
            {"a picture name with two dots", QStringLiteral("pictures:photo..png"),
             Shows::RedPicture},
            {"a picture name with \"#\" encoded", QStringLiteral("pictures:old%231.png"),
             Shows::RedPicture},
            {"a picture name with \"#\" as stored before", QStringLiteral("pictures:old#1.png"),
             Shows::RedPicture},
            {"a picture name with \"?\" as stored before", QStringLiteral("pictures:old?.png"),
             Shows::RedPicture},
            {"a picture past the size limit", QStringLiteral("pictures:big.png"),
             Shows::MissingMark},
            {"a picture inline in the HTML",
             QStringLiteral("data:image/png;base64,") + QString::fromLatin1(inline64),
             Shows::MissingMark},
            {"a picture of the picture path", QStringLiteral("pictures:red.png"),
             Shows::RedPicture},
            {"a resource", resourcePicture, Shows::ItsResource},
            {"a resource URL", QStringLiteral("qrc:/icons/32x32/log_in.png"), Shows::ItsResource},
            {"an editor icon", editorIcon, Shows::ItsResource},
        };
    }

    QImage expected(const Source &source) const
    {
        switch (source.shows) {
        case Shows::MissingMark:
            return comparable(QImage(missingMark));
        case Shows::RedPicture:
            return comparable(QImage::fromData(testsupport::pictureOf(red)));
        case Shows::ItsResource:
            return comparable(QImage(QUrl(source.source).scheme() == QLatin1String("qrc")
                                         ? QLatin1Char(':') + QUrl(source.source).path()
                                         : source.source));
        }
        return QImage();
    }

    QTemporaryDir root;
    QString pictures;
    QStringList searchPaths;
    QString workingDirectory;
};

TEST_F(PaneResourcesTest, APaneReadsOnlyResourcesAndBarePictureNamesOfRegularFiles)
{
    // The marks and pictures the table expects are there to be told apart.
    ASSERT_FALSE(QImage(missingMark).isNull());
    ASSERT_FALSE(QImage(resourcePicture).isNull());
    ASSERT_FALSE(QImage(editorIcon).isNull());
    ASSERT_EQ(testsupport::pixelsOf(QImage(missingMark), red), 0);

    const testsupport::FeedingFifo pipe(QDir(root.path()).filePath(QStringLiteral("pipe")),
                                        testsupport::pictureOf(red));
    const testsupport::FeedingFifo picturePipe(QDir(pictures).filePath(QStringLiteral("pipe")),
                                               testsupport::pictureOf(red));
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(picturePipe.made());

    for (const PaneKind &kind : paneKinds()) {
        SCOPED_TRACE(kind.name);
        for (const Source &source : sources()) {
            SCOPED_TRACE(source.name);
            const int pipeOpens = pipe.opens();
            const int picturePipeOpens = picturePipe.opens();
            ShownPane shown = kind.make();
            shown.top->resize(320, 240);
            shown.pane->setHtml(
                QStringLiteral("<p><img src=\"%1\"></p>").arg(source.source.toHtmlEscaped()));
            shown.top->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.top.get()));

            const int painted =
                testsupport::pixelsOf(shown.pane->viewport()->grab().toImage(), red);
            // A picture shown may lie partly under the pane's cursor.
            if (source.shows == Shows::RedPicture) {
                EXPECT_GT(painted,
                          testsupport::testPictureWidth * testsupport::testPictureHeight / 2);
            } else {
                EXPECT_EQ(painted, 0);
            }
            const QImage image = held(*shown.pane, source.source);
            EXPECT_FALSE(image.isNull());
            EXPECT_TRUE(image == expected(source))
                << "held " << image.width() << "x" << image.height();

            // A print lays the document out again, in a copy of it.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QDir(root.path()).filePath(QStringLiteral("print.pdf")));
            shown.pane->print(&printer);

            EXPECT_EQ(pipe.opens(), pipeOpens);
            EXPECT_EQ(picturePipe.opens(), picturePipeOpens);
        }
    }
}

} // namespace
