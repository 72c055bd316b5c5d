// A date criterion travels as the UTC text of the local midnight that begins the day, in the
// machine's time zone (TZ, set per test program): checked against Python's zoneinfo for a
// summer and a winter day, in both a document and a message request; and, in zones whose clocks
// jump forward at midnight, as the first instant the day has.

#include <QDate>
#include <QProcess>

#include "library/gui/search/documentsearchdialog.h"
#include "library/gui/search/messagesearchdialog.h"
#include "tests/library/gui/search/searchfixture.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/support/machinezone.h"

namespace {

// The UTC text of local midnight of the day in the TZ zone, as Python's zoneinfo computes it.
std::string midnightByPython(const QDate &day)
{
    const QString script = QStringLiteral(
        "import os, sys, datetime, zoneinfo\n"
        "y, m, d = map(int, sys.argv[1:4])\n"
        "local = datetime.datetime(y, m, d, tzinfo=zoneinfo.ZoneInfo(os.environ['TZ']))\n"
        "print(local.astimezone(datetime.timezone.utc).strftime('%Y-%m-%d %H:%M:%S'))\n");
    return editortest::runTool(editortest::python(),
                               {QStringLiteral("-c"), script, QString::number(day.year()),
                                QString::number(day.month()), QString::number(day.day())})
        .trimmed()
        .toStdString();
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
// starts at 01:00, whatever the zone this program runs in.
TEST(SearchDates, ADayWithoutAMidnightStartsAtItsFirstInstant)
{
    const struct
    {
        const char *zone;
        QDate day;
        const char *expected;
    } rows[] = {
        {"America/Santiago", QDate(2024, 9, 8), "2024-09-08 04:00:00"},
        {"Africa/Cairo", QDate(2024, 4, 26), "2024-04-25 22:00:00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.zone);
        const testsupport::MachineZone zone(row.zone);
        expectSentAs(row.day, row.expected);
    }
}

} // namespace
