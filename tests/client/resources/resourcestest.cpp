// The compiled-in resources: every path the program reads exists, texts are stored compressed
// and read back decompressed, and the translation catalogue holds every id of the .ts sources.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QResource>
#include <QSet>
#include <QTextStream>
#include <QTranslator>

#include <gtest/gtest.h>

#include "client/resources/resources.h"
#include "tests/support/sourcecatalogue.h"

namespace {

using Message = testsupport::CatalogueMessage;

// Problems found while reading fail the calling test but do not stop it: the texts that were read
// are still returned, so the caller's comparison runs as well.
QHash<Message, QString> sourceCatalogue()
{
    const testsupport::SourceCatalogue catalogue = testsupport::readSourceCatalogue();
    EXPECT_TRUE(catalogue.problems.isEmpty()) << catalogue.problems.join('\n').toStdString();
    return catalogue.texts;
}

// The (context, id) -> text pairs of a .ts document.
QHash<Message, QString> readTs(const QByteArray &xml)
{
    // Starts empty and is looked at only after the call, so an entry in it means the document was
    // not read cleanly.
    QStringList problems;
    const auto messages = testsupport::readTsDocument(xml, problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    return messages;
}

TEST(Resources, EveryPathTheProgramReadsExists)
{
    resources::registerResources(); // harmless second registration
    for (const char *path :
         {":resources/resource.tmz", ":resources/resource.dic", ":resources/resource.aff",
          ":resources/license.txt", ":images/login.jpg", ":icons/32x32/shield_key.png",
          ":build/client_en.qm"}) {
        // The leading colon sends QFile to the resource system instead of the disk. Neither check
        // ends the loop, so one run reports every bad path, and the size check catches an entry
        // that exists but is empty.
        QFile file(QString::fromLatin1(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        EXPECT_GT(file.size(), 0) << path;
    }
}

TEST(Resources, PicturesLoad)
{
    // An image that fails to load is null and has size 0 x 0, so the size check covers a missing
    // file too.
    const QImage icon(QStringLiteral(":icons/32x32/shield_key.png"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    // With the format named, a null image means that the resource is missing or damaged, or that
    // Qt has no JPEG handler at run time.
    const QImage picture(QStringLiteral(":images/login.jpg"), "JPEG");
    EXPECT_FALSE(picture.isNull());
}

TEST(Resources, TimeZoneTableIsCompressedAndReadsAsText)
{
    const QResource resource(QStringLiteral(":resources/resource.tmz"));
    ASSERT_TRUE(resource.isValid());
    EXPECT_NE(resource.compressionAlgorithm(), QResource::NoCompression);
    // Integer division rounds down: for 100 uncompressed bytes the bound is 33, so at most 32
    // stored bytes would pass.
    EXPECT_LT(resource.size(), resource.uncompressedSize() / 3);

    QFile file(QStringLiteral(":resources/resource.tmz"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&file);
    // Reading the heading here also keeps it out of the row count and the per-row check below.
    EXPECT_EQ(
        stream.readLine(),
        QStringLiteral("\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\","
                       "\"DST adjustment\",\"DST Start Date rule\",\"Start time\","
                       "\"DST End date rule\",\"End time\""));
    int rows = 0;
    bool newYork = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        ++rows;
        // Eleven columns, each in a pair of quotes, make 22; a missing field or a stray quote
        // changes the count.
        EXPECT_EQ(line.count(QLatin1Char('"')), 22) << line.toStdString();
        // The flag stays false when the row is absent as well as when a field differs. If the zone
        // were listed twice, the last row would decide.
        if (line.startsWith(QLatin1String("\"America/New_York\",")))
            newYork = line == QLatin1String("\"America/New_York\",\"EST\",\"EST\",\"EDT\",\"EDT\","
                                            "\"-05:00:00\",\"+01:00:00\",\"2;0;3\",\"+02:00:00\","
                                            "\"1;0;11\",\"+02:00:00\"");
    }
    EXPECT_GT(rows, 500);
    EXPECT_TRUE(newYork);
}

TEST(Resources, CatalogueTranslatesEveryId)
{
    const auto expected = sourceCatalogue();
    QTranslator translator;
    ASSERT_TRUE(
        translator.load(QStringLiteral(":build/client_en.qm"), QString(), QString(), QString()));
    // A lookup that finds nothing returns a null string, which compares as empty text, so a
    // missing id fails wherever its source text is not empty.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QByteArray context = it.key().first.toUtf8();
        const QByteArray id = it.key().second.toUtf8();
        EXPECT_EQ(translator.translate(context.constData(), id.constData()).toStdString(),
                  it.value().toStdString())
            << context.constData() << " / " << id.constData();
    }
    // These two texts are written out here, so they are checked even if the source catalogue came
    // back empty and the loop above compared nothing.
    EXPECT_EQ(translator.translate("Linguist", "HomePageCustomUrl"),
              QStringLiteral("Custom Url..."));
    EXPECT_EQ(translator.translate("Linguist", "QDateTimeFormat"),
              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// lconvert reads the built catalogue back into a .ts document that lists every id.
TEST(Resources, LconvertListsEveryId)
{
    const auto expected = sourceCatalogue();
    QProcess lconvert;
    // The output name "-" is standard output, which is read below. Having no suffix, it says
    // nothing about the format, hence the explicit "-of ts".
    lconvert.start(QStringLiteral(DORVANEL_LCONVERT),
                   {QStringLiteral("-i"), QStringLiteral(DORVANEL_CATALOGUE_FILE),
                    QStringLiteral("-of"), QStringLiteral("ts"), QStringLiteral("-o"),
                    QStringLiteral("-")});
    // Returns false when the program could not be started as well as after 60 seconds, so the exit
    // code is read only from a process that has ended.
    ASSERT_TRUE(lconvert.waitForFinished(60000));
    ASSERT_EQ(lconvert.exitCode(), 0) << lconvert.readAllStandardError().toStdString();
    const auto listed = readTs(lconvert.readAllStandardOutput());
    // Comparing sets of keys fails on an id missing from either side. Texts are left to
    // CatalogueTranslatesEveryId.
    EXPECT_EQ(QSet<Message>(listed.keyBegin(), listed.keyEnd()),
              QSet<Message>(expected.keyBegin(), expected.keyEnd()));
}

} // namespace
