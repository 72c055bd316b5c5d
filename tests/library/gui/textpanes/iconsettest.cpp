// The editor's icon set as compiled into the program: the tree of groups and sizes with the
// number of files in each, the file names the editor windows rely on, and every file loading as
// an icon through Qt's SVG support.

#include <map>
#include <string>

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The leading ":" makes this a Qt resource path, so the walks read what is built into the program,
// not the disk. It has no slash at its end; the cut at root.size() + 1 below counts on that.
const QString root = QStringLiteral(":/content/icons/default");

// Files per size (18, 24, 36, 48 px) of each group folder.
const std::map<std::string, std::array<int, 4>> census = {
    {"action", {4, 215, 0, 207}},      {"alert", {2, 4, 2, 4}},
    {"audiovisual", {3, 80, 0, 79}},   {"communication", {0, 50, 0, 46}},
    {"content", {0, 41, 0, 40}},       {"device", {40, 90, 0, 79}},
    {"editor", {52, 68, 0, 67}},       {"file", {5, 14, 0, 14}},
    {"hardware", {0, 48, 0, 47}},      {"image", {0, 155, 0, 150}},
    {"maps", {0, 68, 0, 68}},          {"navigation", {20, 27, 20, 27}},
    {"notification", {3, 54, 0, 54}},  {"places", {0, 19, 0, 19}},
    {"social", {12, 30, 0, 30}},       {"toggle", {0, 8, 0, 5}},
};
// A name's position here is its column in the census: "36px" is third, so its count is the third
// number of a group. The two orders must change together.
const char *const sizes[] = {"18px", "24px", "36px", "48px"};

TEST(IconSet, EveryGroupHoldsItsFilesAtItsSizes)
{
    // A group's array is created full of zeros when first indexed, so a size without files equals
    // the 0 the census gives it.
    std::map<std::string, std::array<int, 4>> found;
    int total = 0;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // <root>/<group>/svg/production/<size>/<file>
        const QStringList parts = path.mid(root.size() + 1).split(QLatin1Char('/'));
        // This must hold before parts[4] is read.
        // "action/svg/production/24px/ic_alarm_add_24px.svg" splits into exactly five parts.
        ASSERT_EQ(parts.size(), 5) << path.toStdString();
        EXPECT_EQ(parts[1], QStringLiteral("svg"));
        EXPECT_EQ(parts[2], QStringLiteral("production"));
        EXPECT_TRUE(parts[4].startsWith(QStringLiteral("ic_"))) << path.toStdString();
        EXPECT_TRUE(parts[4].endsWith(QStringLiteral(".svg"))) << path.toStdString();
        const auto size = std::find(std::begin(sizes), std::end(sizes), parts[3].toStdString());
        // An unlisted size would give index 4, one past the end of the array counted into below.
        ASSERT_NE(size, std::end(sizes)) << path.toStdString();
        ++found[parts[0].toStdString()][static_cast<std::size_t>(size - std::begin(sizes))];
        ++total;
    }
    // Comparing whole maps also fails on a group that is missing or that the census does not know.
    EXPECT_EQ(found, census);
    // The sum of all census numbers; an icon added or removed changes it here, in the census and
    // in the last test.
    EXPECT_EQ(total, 2070);
}

TEST(IconSet, NamedFilesArePresentAndTheTwelvePixelOneIsNot)
{
    for (const char *path :
         {":/content/icons/default/action/svg/production/24px/ic_alarm_add_24px.svg",
          ":/content/icons/default/device/svg/production/24px/"
          "ic_signal_wifi_statusbar_4_bar_26x24px.svg"})
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(path))) << path;
    // This loop alone would pass on an empty tree; the two files required above rule that out.
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        EXPECT_FALSE(files.next().contains(QStringLiteral("12px")));
}

TEST(IconSet, EveryFileLoadsAsAnIcon)
{
    // Asked first, so that missing SVG support is named as such and not only through a failure for
    // every file.
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("svg"));
    int loaded = 0;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QIcon icon(path);
        EXPECT_FALSE(icon.isNull()) << path.toStdString();
        // QIcon loads a file on demand, so only asking for a pixmap makes Qt read and draw the
        // SVG.
        EXPECT_FALSE(icon.pixmap(24, 24).isNull()) << path.toStdString();
        ++loaded;
    }
    EXPECT_EQ(loaded, 2070);
}

} // namespace
