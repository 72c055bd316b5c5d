// Settings: defaults, the picture-directory array, the home page choice and the geometry keys,
// read back from the INI file written under the test's private XDG_CONFIG_HOME.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

#include "library/services/settings.h"

namespace {

// Checks what the settings store returns and how it is laid out on disk. The suite set-up fixes
// the organization and application names first, since the store's path is built from them, and
// SetUp empties the store so that no key passes from one test to the next. Tests write through one
// Settings object and read back through the same one, through another, or through storeText, which
// flushes the store and returns the raw file. That works because all Settings objects in the
// process, the shared instance included, work on the same file.
class SettingsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Pellidor Works Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("DorvanelClient"));
        // Static because Qt keeps only a pointer to the installed translator.
        static QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":build/client_en.qm"), QString(), QString(),
                                    QString()));
        QCoreApplication::installTranslator(&translator);
    }

    void SetUp() override
    {
        Settings settings;
        settings.clear();
    }

    // The store's file, as written so far.
    static QString storeText()
    {
        Settings settings;
        // QSettings delays its writes, so without the sync the file could lack values that a test
        // has just set, also those set through another object that is still alive.
        settings.sync();
        QFile file(settings.fileName());
        // A file that cannot be opened gives an empty text, which makes the callers' contains
        // checks fail.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }
};

TEST_F(SettingsTest, StoreIsTheUserScopeIniFile)
{
    Settings settings;
    EXPECT_EQ(settings.fileName(), qEnvironmentVariable("XDG_CONFIG_HOME") +
                                       QStringLiteral("/Pellidor Works Inc/DorvanelClient.conf"));
    EXPECT_EQ(settings.scope(), QSettings::UserScope);
}

TEST_F(SettingsTest, PictureDirectoriesArray)
{
    Settings settings;
    EXPECT_TRUE(settings.getPictureDirectories().isEmpty());

    settings.setPictureDirectories({QStringLiteral("/data/a"), QStringLiteral("/data/b")});
    // Entries are compared exactly, with case: of the two additions only the second changes the
    // list, which grows from two entries to three.
    settings.addPictureDirectory(QStringLiteral("/data/a")); // already there
    settings.addPictureDirectory(QStringLiteral("/DATA/A")); // other case: a new entry
    EXPECT_EQ(settings.getPictureDirectories(),
              (QStringList{QStringLiteral("/data/a"), QStringLiteral("/data/b"),
                           QStringLiteral("/DATA/A")}));

    const QString text = storeText();
    EXPECT_TRUE(text.contains(QLatin1String("[MachineSettings]"))) << text.toStdString();
    // QSettings turns the outermost group into the section name and joins the remaining parts with
    // backslashes. Array entries count from 1, so the third directory is stored under 3 and the
    // size key holds 3.
    EXPECT_TRUE(text.contains(QLatin1String("PictureDirectories\\1\\PictureDirectory=/data/a")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("PictureDirectories\\3\\PictureDirectory=/DATA/A")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("PictureDirectories\\size=3"))) << text.toStdString();

    // A shorter list: the size follows, the stale entry stays outside it.
    settings.setPictureDirectories({QStringLiteral("/data/c")});
    EXPECT_EQ(settings.getPictureDirectories(), QStringList{QStringLiteral("/data/c")});
    // Reading stops at the stored size, so it has to shrink with the list; otherwise old entries 2
    // and 3 would come back.
    EXPECT_TRUE(storeText().contains(QLatin1String("PictureDirectories\\size=1")));
}

TEST_F(SettingsTest, HomePictureDirectoryOnlyWhenItExists)
{
    const QString pictures = QDir::homePath() + QStringLiteral("/Pictures");
    // Deletes the folder with everything in it, under whatever home directory the test runs with,
    // so that the first half starts without it even if an earlier run left one.
    QDir(pictures).removeRecursively();
    Settings settings;
    settings.setPictureDirectories({QStringLiteral("/data/a")});
    // A missing folder gives an empty string, and the search paths then hold the configured
    // directories alone, with no empty entry.
    EXPECT_EQ(Settings::getHomePictureDirectory(), QString());
    EXPECT_EQ(settings.getPictureSearchPaths(), QStringList{QStringLiteral("/data/a")});

    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(Settings::getHomePictureDirectory(), pictures);
    // The home folder comes before the configured directories.
    EXPECT_EQ(settings.getPictureSearchPaths(), (QStringList{pictures, QStringLiteral("/data/a")}));
    QDir(pictures).removeRecursively();
}

TEST_F(SettingsTest, HomePageChoice)
{
    struct Case
    {
        QVariant index; // invalid: key missing
        QString custom;
        const char *expected;
    };
    // Index 0 selects the custom address and falls back to the default page when that is empty;
    // index 1 is the default page even if a custom address is stored. 2 to 5 are fixed pages. A
    // missing key, a number outside the range such as 7 or -1, and text that is no number all end
    // at the default page.
    const Case cases[] = {
        {QVariant(), QString(), "https://example.com/"},
        {0, QString(), "https://example.com/"},
        {0, QStringLiteral("https://intranet.test/start"), "https://intranet.test/start"},
        {1, QStringLiteral("https://ignored.test/"), "https://example.com/"},
        {2, QString(), "https://example.org/"},
        {3, QString(), "https://example.net/"},
        {4, QString(), "https://www.example.com/"},
        {5, QString(), "https://www.example.org/"},
        {7, QString(), "https://example.com/"},
        {-1, QString(), "https://example.com/"},
        {QStringLiteral("two"), QString(), "https://example.com/"},
    };
    for (const Case &c : cases) {
        Settings settings;
        // The index is written only for rows that have one, so the clear keeps an earlier row's
        // index from standing in for a missing key.
        settings.clear();
        if (c.index.isValid())
            settings.setValue(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), c.index);
        settings.setValue(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"), c.custom);
        EXPECT_EQ(settings.getHomePageUrl(), QString::fromLatin1(c.expected))
            << c.index.toString().toStdString();
    }
}

TEST_F(SettingsTest, GeometryPerScreenSize)
{
    QWidget widget;
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The key is built from the available area, not the full screen; an area of 800 by 600 gives
    // "800x600".
    const QString screenKey = QStringLiteral("%1x%2").arg(area.width()).arg(area.height());

    Settings settings;
    // Nothing stored yet: the defaults.
    settings.restoreWidgetGeometrySettings(&widget, Settings::ClassName, QSize(640, 480),
                                           QPoint(64, 48));
    EXPECT_EQ(widget.size(), QSize(640, 480));
    EXPECT_EQ(widget.pos(), QPoint(64, 48));

    widget.resize(500, 400);
    widget.move(10, 20);
    settings.saveWidgetGeometrySettings(&widget, Settings::ClassName);
    const QString text = storeText();
    // With ClassName the section is named after the widget's class, so plain widgets share one
    // entry per screen size.
    EXPECT_TRUE(text.contains(QStringLiteral("[QWidget]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("geometry\\%1\\size=@Size(500 400)").arg(screenKey)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("geometry\\%1\\pos=@Point(10 20)").arg(screenKey)))
        << text.toStdString();

    // A fresh widget is used, so the size and position can only have come from the store.
    QWidget other;
    settings.restoreWidgetGeometrySettings(&other, Settings::ClassName, QSize(640, 480),
                                           QPoint(64, 48));
    EXPECT_EQ(other.size(), QSize(500, 400));
    EXPECT_EQ(other.pos(), QPoint(10, 20));

    // Saved on another screen size only: the defaults.
    settings.clear();
    // Stores a geometry under a key that cannot match the present screen: for an area of 800 by
    // 600 it is "1440x1040". The lookup has to miss it and use the defaults, not the nearest saved
    // size.
    settings.saveGeometry(QStringLiteral("QWidget"), area + QSize(640, 440), QSize(1000, 900),
                          QPoint(5, 5));
    QWidget third;
    settings.restoreWidgetGeometrySettings(&third, Settings::ClassName, QSize(640, 480),
                                           QPoint(64, 48));
    EXPECT_EQ(third.size(), QSize(640, 480));
    EXPECT_EQ(third.pos(), QPoint(64, 48));
}

TEST_F(SettingsTest, GeometryNameKinds)
{
    Settings settings;
    QWidget widget;
    widget.resize(300, 200);
    // No object name, or an unknown kind: nothing written and nothing moved.
    settings.saveWidgetGeometrySettings(&widget, Settings::ObjectName);
    settings.saveWidgetGeometrySettings(&widget, 2);
    settings.restoreWidgetGeometrySettings(&widget, 2, QSize(640, 480), QPoint(64, 48));
    // For an unknown kind not even the defaults are applied, so the widget keeps its 300 by 200
    // instead of taking 640 by 480.
    EXPECT_EQ(widget.size(), QSize(300, 200));
    // This looks at the whole store, which holds only because SetUp emptied it.
    EXPECT_TRUE(settings.allKeys().isEmpty());

    widget.setObjectName(QStringLiteral("Named"));
    settings.saveWidgetGeometrySettings(&widget, Settings::ObjectName);
    EXPECT_TRUE(storeText().contains(QLatin1String("[Named]")));
}

TEST_F(SettingsTest, ProcessWideInstanceSharesTheStoreAndIsReleased)
{
    Settings::instance()->setValue(QStringLiteral("MessageBrowser/Options/ActivationMode"), 2);
    // Seen at once by a short-lived object.
    EXPECT_EQ(Settings().value(QStringLiteral("MessageBrowser/Options/ActivationMode"), 0).toInt(),
              2);
    // Pointers obtained from instance() must not be used after this call; the next instance() call
    // has to build a new object, which finds the value in the store.
    Settings::releaseInstance();
    EXPECT_TRUE(storeText().contains(QLatin1String("ActivationMode=2")));
    // A new instance after the release.
    EXPECT_EQ(Settings::instance()
                  ->value(QStringLiteral("MessageBrowser/Options/ActivationMode"))
                  .toInt(),
              2);
    // Released again so that the instance created just above does not outlive the test.
    Settings::releaseInstance();
}

TEST_F(SettingsTest, MissingKeysGiveDefaultsAndWrongTypesConvert)
{
    Settings settings;
    // The key is missing here, so the default passed by the caller is returned.
    EXPECT_EQ(settings.value(QStringLiteral("WebBrowser/Options/ZoomFactorIndex"), 9).toInt(), 9);
    settings.setValue(QStringLiteral("WebBrowser/Options/ZoomFactorIndex"), QStringLiteral("abc"));
    // The default covers only a missing key. "abc" is present but is no number, so toInt gives 0
    // and not 9; callers have to expect 0 for a damaged value.
    EXPECT_EQ(settings.value(QStringLiteral("WebBrowser/Options/ZoomFactorIndex"), 9).toInt(), 0);
}

} // namespace
