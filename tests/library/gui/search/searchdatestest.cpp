// A date criterion travels as the UTC text of the local midnight that begins the day, in the
// machine's time zone (TZ, set per test program): checked against Python's zoneinfo for a
// summer and a winter day, in both a document and a message request; in zones whose clocks
// jump forward at midnight, as the first instant the day has; and for a day a zone skips
// altogether, as the first instant after it.

#include <QDate>
#include <QProcess>

#include "library/gui/search/documentsearchdialog.h"
#include "library/gui/search/messagesearchdialog.h"
#include "tests/library/gui/search/searchfixture.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/machinezone.h"

namespace {

// What a Python script prints for a day (its year, month and day as arguments, the zone in TZ),
// trimmed: a script's lines that follow "y, m, d" and "zone" being set.
std::string byPython(const char *lines, const QDate &day)
{
    const QString script = QStringLiteral("import os, sys, datetime, zoneinfo\n"
                                          "y, m, d = map(int, sys.argv[1:4])\n"
                                          "zone = zoneinfo.ZoneInfo(os.environ['TZ'])\n") +
                           QString::fromLatin1(lines);
    return editortest::runTool(editortest::python(),
                               {QStringLiteral("-c"), script, QString::number(day.year()),
                                QString::number(day.month()), QString::number(day.day())})
        .trimmed()
        .toStdString();
}

// The UTC text of local midnight of the day in the TZ zone, as Python's zoneinfo computes it.
std::string midnightByPython(const QDate &day)
{
    return byPython("local = datetime.datetime(y, m, d, tzinfo=zone)\n"
                    "print(local.astimezone(datetime.timezone.utc)"
                    ".strftime('%Y-%m-%d %H:%M:%S'))\n",
                    day);
}

// The UTC text of the first instant whose local date, in the TZ zone, is the day or a later one,
// found by Python's zoneinfo walking the instants around the day minute by minute: the start of
// a day, also of one whose midnight or whole self the zone skips.
std::string firstInstantByPython(const QDate &day)
{
    return byPython("day = datetime.date(y, m, d)\n"
                    "t = datetime.datetime(y, m, d, tzinfo=datetime.timezone.utc)"
                    " - datetime.timedelta(hours=15)\n"
                    "while t.astimezone(zone).date() < day:\n"
                    "    t += datetime.timedelta(minutes=1)\n"
                    "print(t.strftime('%Y-%m-%d %H:%M:%S'))\n",
                    day);
}

// The date criterion of a document and of a message request, as each dialog sends it.
void expectSentAs(const QDate &day, const std::string &expected)
{
    yvex::data::Folder folder;
    folder.set_folder_id(3);
    FolderDocumentSearchDialog documents(folder, nullptr);
    searchtest::enter(*documents.criteriaTable(), {{2, 2, QString(), day}});
    const auto request = documents.getSelectDocumentRequest();
    ASSERT_EQ(request.document_creation_date_less_than_size(), 1);
    EXPECT_EQ(request.document_creation_date_less_than(0), expected);

    MessageSearchDialog messages(4, 9, nullptr);
    searchtest::enter(*messages.criteriaTable(), {{4, 5, QString(), day}});
    const auto message = messages.getSelectMessageUserRequest();
    ASSERT_EQ(message.message_modification_date_greater_than_or_equal_size(), 1);
    EXPECT_EQ(message.message_modification_date_greater_than_or_equal(0), expected);
}

TEST(SearchDates, CreationDateLessThanSendsTheUtcTextOfLocalMidnight)
{
    for (const QDate &day : {QDate(2024, 7, 15), QDate(2024, 1, 15), QDate(2024, 3, 10)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const std::string expected = midnightByPython(day);
        ASSERT_EQ(expected.size(), 19u);
        expectSentAs(day, expected);
    }
}

// Days whose local midnight does not exist (the clocks go from 23:59:59 to 01:00): the day
// starts at 01:00; and days a zone skips whole (the clocks go from the day before to the day
// after): the day starts where the next one does. Whatever the zone this program runs in.
TEST(SearchDates, ADayWithoutAMidnightStartsAtItsFirstInstant)
{
    const struct
    {
        const char *zone;
        QDate day;
    } rows[] = {
        {"America/Santiago", QDate(2024, 9, 8)},
        {"Africa/Cairo", QDate(2024, 4, 26)},
        {"Pacific/Apia", QDate(2011, 12, 30)},
        {"Pacific/Kiritimati", QDate(1994, 12, 31)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.zone);
        const testsupport::MachineZone zone(row.zone);
        const std::string expected = firstInstantByPython(row.day);
        ASSERT_EQ(expected.size(), 19u);
        expectSentAs(row.day, expected);
    }
}

} // namespace
