// Pictures in the text editor: the inserted image's size and name, the picture directories
// setting (read back by Python's configparser) and the "pictures" search path, where the picture
// dialog starts, files that are no picture, and names of every kind shown again. The home picture directory is looked up once per
// process, so this program runs twice: without and with a "Pictures" folder in the home.

#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextImageFormat>

#include "library/gui/textpanes/textreader.h"
#include "library/services/settings.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/panepictures.h"

using testsupport::ModalAnswerer;

namespace {

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

class PicturesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Pellidor Works Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("DorvanelClient"));
#ifdef DORVANEL_HOME_PICTURES
        ASSERT_TRUE(QDir::home().mkpath(QStringLiteral("Pictures")));
#endif
    }

    // The directory the picture dialog starts in when nothing was inserted from elsewhere.
    static QString homeOrDot()
    {
#ifdef DORVANEL_HOME_PICTURES
        return QDir::homePath() + QStringLiteral("/Pictures");
#else
        return QStringLiteral(".");
#endif
    }

    // The "PictureDirectory" entries of the settings file, as Python's configparser reads them.
    static QStringList storedDirectories()
    {
        Settings::instance()->sync();
        const QString script = QStringLiteral(
            "import configparser, sys\n"
            "c = configparser.RawConfigParser()\n"
            "c.optionxform = str\n"
            "c.read(sys.argv[1])\n"
            "s = c['MachineSettings'] if c.has_section('MachineSettings') else {}\n"
            "n = int(s.get('PictureDirectories\\\\size', '0'))\n"
            "print('\\n'.join(s['PictureDirectories\\\\%d\\\\PictureDirectory' % (i + 1)] "
            "for i in range(n)))\n");
        const QString out = QString::fromUtf8(editortest::runTool(
            editortest::python(),
            {QStringLiteral("-c"), script, Settings::instance()->fileName()}));
        return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // A list as a failure shows it, an entry a line.
    static std::string lines(const QStringList &list)
    {
        return list.join(QLatin1Char('\n')).toStdString();
    }

    // A picture file made by the test.
    static QString picture(const QDir &directory, const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = directory.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

TEST_F(PicturesTest, InsertedPicturesAreStoredByNameAndTheirDirectoriesRemembered)
{
    editortest::EditorWindow pane;
    pane.setText(QStringLiteral("left right"));
    pane.select(4, 4);
    QTemporaryDir first;
    const QString canonical = QDir(first.path()).canonicalPath();

    // The first dialog of the process starts at home or ".".
    EXPECT_EQ(editortest::SeamedEditor::startDirectory(), homeOrDot());

    pane.editor->pictureFileName = picture(QDir(first.path()), QStringLiteral("view.png"), 640, 480);
    pane.editor->insertPicture();
    EXPECT_EQ(pane.editor->startDirectorySeen, homeOrDot());
    // At the cursor, between "left" and " right".
    EXPECT_EQ(pane.editor->toPlainText().indexOf(QChar::ObjectReplacementCharacter), 4);
    EXPECT_EQ(pane.editor->toPlainText().size(), 11);
    QTextCursor probe(pane.document);
    probe.setPosition(5);
    const QTextImageFormat image = probe.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.width(), 640.0);
    EXPECT_EQ(image.height(), 480.0);
    EXPECT_EQ(image.name(), QStringLiteral("pictures:view.png"));
    EXPECT_EQ(storedDirectories(), QStringList{canonical});
    EXPECT_TRUE(QDir::searchPaths(QStringLiteral("pictures")).contains(canonical));
    EXPECT_TRUE(QFile::exists(QStringLiteral("pictures:view.png")));

    // The next dialog starts there; a second picture from it adds nothing.
    pane.editor->pictureFileName = picture(QDir(first.path()), QStringLiteral("two.png"), 8, 8);
    pane.editor->insertPicture();
    EXPECT_EQ(pane.editor->startDirectorySeen, canonical);
    EXPECT_EQ(storedDirectories(), QStringList{canonical});
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("pictures")).count(canonical), 1);

    // Once that directory is gone, the dialog starts at home or "." again.
    ASSERT_TRUE(QDir(first.path()).removeRecursively());
    EXPECT_EQ(editortest::SeamedEditor::startDirectory(), homeOrDot());
}

// A document keeps a picture's file name alone: a second picture of the same name from another
// directory would be shown as the first, so it is refused with a warning naming both files.
TEST_F(PicturesTest, ANameThatStandsForAnotherPictureIsRefused)
{
    editortest::EditorWindow pane;
    QTemporaryDir holiday;
    QTemporaryDir work;
    const QString first = picture(QDir(holiday.path()), QStringLiteral("photo.png"), 8, 8);
    const QString second = picture(QDir(work.path()), QStringLiteral("photo.png"), 16, 16);
    pane.editor->pictureFileName = first;
    pane.editor->insertPicture();
    const QString once = pane.document->toHtml();
    ASSERT_TRUE(once.contains(QStringLiteral("pictures:photo.png")));
    const QStringList stored = storedDirectories();
    const QStringList searched = QDir::searchPaths(QStringLiteral("pictures"));

    ModalAnswerer answerer;
    answerer.answerMessageBox(QMessageBox::Ok);
    pane.editor->pictureFileName = second;
    pane.editor->insertPicture();
    EXPECT_EQ(pane.document->toHtml().count(QStringLiteral("pictures:photo.png")), 1);
    EXPECT_TRUE(pane.document->toHtml() == once) << "the document changed";
    EXPECT_EQ(lines(storedDirectories()), lines(stored));
    EXPECT_EQ(lines(QDir::searchPaths(QStringLiteral("pictures"))), lines(searched));
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    const testsupport::SeenMessageBox &box = answerer.messageBoxes().front();
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.title, QStringLiteral("Warning"));
    EXPECT_EQ(box.text.toStdString(),
              QStringLiteral("The picture \"%1\" was not inserted. A document keeps only the file "
                             "name of a picture, and the name \"photo.png\" already stands for the "
                             "picture \"%2\". Rename the file and insert it again.")
                  .arg(QFileInfo(second).absoluteFilePath(), QFileInfo(first).canonicalFilePath())
                  .toStdString());

    // The same file again is the same picture: it goes in, with no word.
    pane.editor->pictureFileName = first;
    pane.editor->insertPicture();
    EXPECT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(pane.document->toHtml().count(QStringLiteral("pictures:photo.png")), 2);
}

#ifdef DORVANEL_HOME_PICTURES
// The home picture directory leads the picture path of its own accord: a picture from it is
// found there, and the directory is never stored.
TEST_F(PicturesTest, APictureFromTheHomePictureDirectoryStoresNoDirectory)
{
    editortest::EditorWindow pane;
    QDir::setSearchPaths(QStringLiteral("pictures"), Settings::instance()->getPictureSearchPaths());
    const QStringList stored = storedDirectories();
    const QString home = QDir::homePath() + QStringLiteral("/Pictures");
    pane.editor->pictureFileName = picture(QDir(home), QStringLiteral("at home.png"), 8, 8);
    pane.editor->insertPicture();
    EXPECT_TRUE(pane.document->toHtml().contains(QStringLiteral("pictures:at home.png")));
    EXPECT_EQ(lines(storedDirectories()), lines(stored));
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("pictures")).count(home), 1);
    EXPECT_EQ(Settings::instance()->getPictureSearchPaths().count(home), 1);
    EXPECT_TRUE(QFile::exists(QStringLiteral("pictures:at home.png")));
}
#endif

TEST_F(PicturesTest, WhatIsNoPictureInsertsNothingAndChangesNoSetting)
{
    editortest::EditorWindow pane;
    pane.setText(QStringLiteral("text"));
    QTemporaryDir directory;
    const QStringList before = storedDirectories();
    QFile notAPicture(QDir(directory.path()).filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("this is no image");
    notAPicture.close();
    for (const QString &file : {notAPicture.fileName(),
                                QDir(directory.path()).filePath(QStringLiteral("missing.png")),
                                directory.path(), QString()}) {
        SCOPED_TRACE(file.toStdString());
        pane.editor->pictureFileName = file;
        pane.editor->insertPicture();
        EXPECT_EQ(pane.editor->toPlainText(), QStringLiteral("text"));
        EXPECT_EQ(storedDirectories(), before);
        EXPECT_FALSE(QDir::searchPaths(QStringLiteral("pictures"))
                         .contains(QDir(directory.path()).canonicalPath()));
    }
}

// Whatever characters a picture's file name holds, the editor stores a name that the panes read
// back as that file: the pane shows the picture, and so does a reader of the document's HTML, as
// another user reads it. The stored names are written out as the documents hold them: "%", "#"
// and "?" encoded, everything else as it is, as plain names always were.
TEST_F(PicturesTest, EveryNameTheEditorStoresShowsThatPicture)
{
    const QColor green(0, 160, 0);
    const int shown = testsupport::testPictureWidth * testsupport::testPictureHeight / 2;
    const auto greenIn = [&green](QWidget &top, QTextEdit &pane) {
        top.resize(320, 240);
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
        return testsupport::pixelsOf(pane.viewport()->grab().toImage(), green);
    };
    const struct
    {
        const char *name;
        QString fileName;
        QString stored;
    } cases[] = {
        {"a number sign", QStringLiteral("photo#1.png"), QStringLiteral("pictures:photo%231.png")},
        {"a question mark", QStringLiteral("what?.png"), QStringLiteral("pictures:what%3F.png")},
        {"two dots", QStringLiteral("photo..png"), QStringLiteral("pictures:photo..png")},
        {"leading dots", QStringLiteral("..png"), QStringLiteral("pictures:..png")},
        {"a percent sign", QStringLiteral("100%.png"), QStringLiteral("pictures:100%25.png")},
        {"what reads as an escape", QStringLiteral("a%41%2F.png"),
         QStringLiteral("pictures:a%2541%252F.png")},
        {"all three", QStringLiteral("#?%.png"), QStringLiteral("pictures:%23%3F%25.png")},
        {"blanks", QStringLiteral(" my holiday photo .png"),
         QStringLiteral("pictures: my holiday photo .png")},
        {"unicode", QString::fromUtf8("\xe5\x86\x99\xe7\x9c\x9f \xf0\x9f\x98\x80.png"),
         QString::fromUtf8("pictures:\xe5\x86\x99\xe7\x9c\x9f \xf0\x9f\x98\x80.png")},
        {"markup characters", QStringLiteral("[1] {a} & <b> \"c\" 'd'.png"),
         QStringLiteral("pictures:[1] {a} & <b> \"c\" 'd'.png")},
        {"a backslash", QStringLiteral("back\\slash.png"), QStringLiteral("pictures:back\\slash.png")},
        {"a colon", QStringLiteral("pictures:x.png"), QStringLiteral("pictures:pictures:x.png")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir directory;
        const QString path = QDir(directory.path()).filePath(row.fileName);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write(testsupport::pictureOf(green));
        }
        editortest::EditorWindow pane;
        pane.editor->pictureFileName = path;
        pane.editor->insertPicture();
        QTextCursor probe(pane.document);
        probe.setPosition(1);
        const QTextImageFormat image = probe.charFormat().toImageFormat();
        ASSERT_TRUE(image.isValid()) << "not inserted";
        EXPECT_EQ(image.name().toStdString(), row.stored.toStdString());
        EXPECT_GT(greenIn(*pane.window, *pane.editor), shown) << "not shown in the editor";

        TextReader reader;
        reader.setDocument(new TextDocument(&reader));
        reader.showHtml(pane.document->toHtml());
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_GT(greenIn(reader, reader), shown) << "not shown from the HTML";
    }
}

} // namespace
