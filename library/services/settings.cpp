/*
 * Reads and writes persistent options through QSettings: an ordered list of picture directories,
 * the browser's home address, and window sizes and positions kept per screen size. The directory
 * list goes through the same filter when read and when written, which keeps the home picture
 * directory out of it. Opening a group or an array changes the key prefix of the whole object, so
 * each one is closed again before the public method returns.
 */
#include "library/services/settings.h"

#include <array>

#include <QDir>
#include <QFileInfo>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "library/common/trace.h"
#include "library/services/linguist.h"

namespace {

using SettingsSingleton = ACE_Singleton<Settings, ACE_Null_Mutex>;

// Array entries are numbered from 1 in the store, so the first directory has the key
// "MachineSettings/PictureDirectories/1/PictureDirectory".
const QString pictureDirectoriesKey = QStringLiteral("MachineSettings/PictureDirectories");
const QString pictureDirectoryKey = QStringLiteral("PictureDirectory");

// The catalogue ids of the five preset home pages; index 0 of the setting is the custom address.
constexpr std::array<const char *, 5> homePageChoices = {
    QT_TRANSLATE_NOOP("Linguist", "HomePageChoice1Url"),
    QT_TRANSLATE_NOOP("Linguist", "HomePageChoice2Url"),
    QT_TRANSLATE_NOOP("Linguist", "HomePageChoice3Url"),
    QT_TRANSLATE_NOOP("Linguist", "HomePageChoice4Url"),
    QT_TRANSLATE_NOOP("Linguist", "HomePageChoice5Url")};

// Whether the directory is the home picture directory (the same directory, however it is
// written); false while there is none.
bool isHomePictureDirectory(const QString &directory)
{
    const QString home = Settings::getHomePictureDirectory();
    if (home.isEmpty())
        return false;
    if (directory == home)
        return true;
    // canonicalFilePath resolves links and dot segments, so "/home/u/./Pictures" matches
    // "/home/u/Pictures". It is empty for a path that does not exist, and the test for that keeps
    // two missing paths from comparing equal.
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(home).canonicalFilePath();
}

// The directories without the home picture directory, which is on the picture path always.
QStringList withoutHomePictureDirectory(QStringList directories)
{
    directories.removeIf(isHomePictureDirectory);
    return directories;
}

} // namespace

Settings::Settings()
{
    DORVANEL_TRACE();
}

Settings::~Settings()
{
    DORVANEL_TRACE();
}

Settings *Settings::instance()
{
    DORVANEL_TRACE();
    // ACE_Null_Mutex does no locking, so the first call must not run at the same time as another.
    return SettingsSingleton::instance();
}

void Settings::releaseInstance()
{
    DORVANEL_TRACE();
    // This makes the instance first if there is none yet. Pointers obtained from instance()
    // earlier must not be used after close().
    SettingsSingleton::instance()->sync();
    SettingsSingleton::close();
}

QStringList Settings::getPictureDirectories()
{
    DORVANEL_TRACE();
    QStringList directories;
    const int size = beginReadArray(pictureDirectoriesKey);
    for (int i = 0; i < size; ++i) {
        setArrayIndex(i);
        directories.append(value(pictureDirectoryKey).toString());
    }
    endArray();
    return withoutHomePictureDirectory(directories);
}

void Settings::setPictureDirectories(const QStringList &directories)
{
    DORVANEL_TRACE();
    const QStringList stored = withoutHomePictureDirectory(directories);
    // No size is given, so endArray() stores the highest index reached as the size: 3 for three
    // directories, 0 for an empty list. Entries left from a longer list keep their keys, but
    // reading stops at the size.
    beginWriteArray(pictureDirectoriesKey);
    for (int i = 0; i < stored.size(); ++i) {
        setArrayIndex(i);
        setValue(pictureDirectoryKey, stored.at(i));
    }
    endArray();
}

void Settings::addPictureDirectory(const QString &directory)
{
    DORVANEL_TRACE();
    QStringList directories = getPictureDirectories();
    // Listed directories are compared as text, so "/a/b" and "/a/b/" count as two; only the home
    // directory is recognized in other spellings.
    if (directories.contains(directory, Qt::CaseSensitive) || isHomePictureDirectory(directory))
        return;
    directories.append(directory);
    setPictureDirectories(directories);
}

QString Settings::getHomePictureDirectory()
{
    DORVANEL_TRACE();
    // The folder name is translated, so the result depends on the translator installed at the time
    // of the call.
    const QString path = QDir::homePath() + QLatin1Char('/') + Linguist::tr("Pictures");
    const QFileInfo info(path);
    return info.exists() && info.isDir() ? path : QString();
}

QStringList Settings::getPictureSearchPaths()
{
    DORVANEL_TRACE();
    QStringList paths;
    const QString home = getHomePictureDirectory();
    if (!home.isEmpty())
        paths.append(home);
    paths.append(getPictureDirectories());
    return paths;
}

QString Settings::getHomePageUrl()
{
    DORVANEL_TRACE();
    const int index = value(QStringLiteral("WebBrowser/Options/HomePageUrlIndex"), 0).toInt();
    const QString custom =
        value(QStringLiteral("WebBrowser/Options/HomePageCustomUrl"), QString()).toString();
    if (index == 0 && !custom.isEmpty())
        return custom;
    // Index 3 reads element 2. Index 0 without a custom address, and an index out of range such as
    // 7, read element 0. The custom address is ignored for any index but 0.
    const bool preset = index >= 1 && index <= static_cast<int>(homePageChoices.size());
    return Linguist::tr(homePageChoices[static_cast<std::size_t>(preset ? index - 1 : 0)]);
}

void Settings::saveGeometry(const QString &name, const QSize &screenArea, const QSize &size,
                            const QPoint &position)
{
    DORVANEL_TRACE();
    beginGeometryGroup(name, screenArea);
    setValue(QStringLiteral("size"), size);
    setValue(QStringLiteral("pos"), position);
    endGeometryGroup();
}

QSize Settings::readGeometrySize(const QString &name, const QSize &screenArea,
                                 const QSize &defaultSize)
{
    DORVANEL_TRACE();
    beginGeometryGroup(name, screenArea);
    // The value is read before the groups are closed, as its key depends on them. The default
    // serves only when nothing is stored for this screen area; a stored value that is not a size
    // gives an invalid QSize.
    const QSize size = value(QStringLiteral("size"), defaultSize).toSize();
    endGeometryGroup();
    return size;
}

QPoint Settings::readGeometryPosition(const QString &name, const QSize &screenArea,
                                      const QPoint &defaultPosition)
{
    DORVANEL_TRACE();
    beginGeometryGroup(name, screenArea);
    const QPoint position = value(QStringLiteral("pos"), defaultPosition).toPoint();
    endGeometryGroup();
    return position;
}

void Settings::beginGeometryGroup(const QString &name, const QSize &screenArea)
{
    DORVANEL_TRACE();
    beginGroup(name);
    beginGroup(QStringLiteral("geometry"));
    // For the name "Editor" and an area of 1920 by 1040 the prefix becomes
    // "Editor/geometry/1920x1040", so each screen size keeps its own entry.
    beginGroup(QStringLiteral("%1x%2").arg(screenArea.width()).arg(screenArea.height()));
}

void Settings::endGeometryGroup()
{
    DORVANEL_TRACE();
    // One call for each of the three groups opened in beginGeometryGroup; a group left open would
    // shift every later key of this object.
    endGroup();
    endGroup();
    endGroup();
}
