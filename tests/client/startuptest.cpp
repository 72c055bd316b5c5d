// The application object turns standard exceptions escaping an event handler into warnings and
// goes on; the time-zone table that fails to load is logged as critical and leaves no partial
// table behind.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "client/abstractapplication.h"
#include "client/mainbody.h"
#include "library/crypto/cryptolengtherror.h"
#include "library/services/timezonedatabase.h"

namespace {

// Qt's event delivery is not built for exceptions: one that passes through it leaves the event
// and the widget pointer it was holding behind. Those are Qt's, so a sanitizer build's leak check
// does not count what is allocated while this guard lives.
#if defined(__SANITIZE_ADDRESS__)
using QtLeftovers = __lsan::ScopedDisabler;
#else
struct QtLeftovers
{
};
#endif

std::vector<std::pair<QtMsgType, std::string>> &messages()
{
    static std::vector<std::pair<QtMsgType, std::string>> list;
    return list;
}

void noteMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    messages().emplace_back(type, message.toStdString());
}

class StartupTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char program[] = "DorvanelClient";
        static char *argv[] = {program, nullptr};
        application = std::make_unique<AbstractApplication>(argc, argv);
    }
    static void TearDownTestSuite() { application.reset(); }

    void SetUp() override
    {
        messages().clear();
        qInstallMessageHandler(noteMessage);
    }
    void TearDown() override { qInstallMessageHandler(nullptr); }

    static std::unique_ptr<AbstractApplication> application;
};

std::unique_ptr<AbstractApplication> StartupTest::application;

TEST_F(StartupTest, AStandardExceptionInASlotBecomesAWarningAndTheProgramGoesOn)
{
    struct Case
    {
        std::function<void()> thrower;
        std::string warning;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("no route"); }, "std::exception: no route"},
        {[] { throw std::length_error("too long"); }, "std::length_error: too long"},
        {[] { throw CryptoLengthError("bad pass size"); }, "std::length_error: bad pass size"},
        {[] { throw std::bad_alloc(); }, "std::exception: std::bad_alloc"},
    };
    for (const Case &c : cases) {
        [[maybe_unused]] const QtLeftovers leftovers;
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            if (++clicks == 1)
                c.thrower();
        });
        button.show();
        messages().clear();
        QTest::mouseClick(&button, Qt::LeftButton);
        // QTest adds a warning of its own: the release event was not handled.
        std::vector<std::string> warnings;
        for (const auto &[type, text] : messages())
            if (type == QtWarningMsg && text.rfind("std::", 0) == 0)
                warnings.push_back(text);
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});

        // The next click is handled as usual.
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicks, 2) << c.warning;
    }
}

// A copy of the compiled-in table's header and first zone, then the given lines.
QByteArray tableWith(const QByteArray &lines)
{
    QFile table(":resources/resource.tmz");
    EXPECT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QByteArray start = table.readLine();
    start += table.readLine();
    return start + lines;
}

QString fileWith(QTemporaryFile &file, const QByteArray &content)
{
    EXPECT_TRUE(file.open());
    file.write(content);
    file.flush();
    return file.fileName();
}

TEST_F(StartupTest, ATimeZoneTableThatFailsIsLoggedAsCriticalAndLeavesTheTableEmpty)
{
    QTemporaryFile badRow;
    const struct
    {
        QString path;
        const char *reason;
    } failures[] = {
        {fileWith(badRow, tableWith("\"Europe/Nowhere\",\"too\",\"few\"\n")), "loaded"},
        {QStringLiteral("/nonexistent/table.tmz"), "copied"},
    };
    for (const auto &failure : failures) {
        messages().clear();
        EXPECT_FALSE(loadTimeZoneTable(failure.path));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].first, QtCriticalMsg);
        EXPECT_NE(messages()[0].second.find(failure.reason), std::string::npos)
            << messages()[0].second;
        EXPECT_TRUE(TimeZoneDatabase::instance()->regionList().empty());
    }

    messages().clear();
    EXPECT_TRUE(loadTimeZoneTable(":resources/resource.tmz"));
    EXPECT_TRUE(messages().empty());
    EXPECT_GT(TimeZoneDatabase::instance()->regionList().size(), 300u);
}

} // namespace
