// Pictures in the text editor: the inserted image's size and name, the picture directories
// setting (read back by Python's configparser) and the "pictures" search path, where the picture
// dialog starts, and files that are no picture. The home picture directory is looked up once per
// process, so this program runs twice: without and with a "Pictures" folder in the home.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextImageFormat>

#include "library/services/settings.h"
#include "tests/library/gui/textpanes/editorfixture.h"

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
    QTemporaryDir first;
    const QString canonical = QDir(first.path()).canonicalPath();

    // The first dialog of the process starts at home or ".".
    EXPECT_EQ(editortest::SeamedEditor::startDirectory(), homeOrDot());

    pane.editor->pictureFileName = picture(QDir(first.path()), QStringLiteral("view.png"), 640, 480);
    pane.editor->insertPicture();
    EXPECT_EQ(pane.editor->startDirectorySeen, homeOrDot());
    QTextCursor probe(pane.document);
    probe.setPosition(1);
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

} // namespace
