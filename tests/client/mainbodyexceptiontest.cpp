// An exception that is not a standard one, thrown by a slot the event loop runs, passes the
// application object and ends the loop: the main body logs it as critical, shuts down as usual
// and returns 1.

#include "client/mainbody.h"

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> criticals;
std::vector<std::string> warnings;

void noteMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg)
        criticals.push_back(message.toStdString());
    else if (type == QtWarningMsg)
        warnings.push_back(message.toStdString());
}

void whenTheApplicationIsMade()
{
    QTimer::singleShot(0, [] { throw 42; });
}

TEST(MainBody, ReturnsOneAfterAnUncaughtException)
{
    qAddPreRoutine(whenTheApplicationIsMade);
    qInstallMessageHandler(noteMessage);

    char program[] = "DorvanelClient";
    char *argv[] = {program, nullptr};
    const int status = runMainBody(1, argv);
    qInstallMessageHandler(nullptr);

    EXPECT_EQ(status, 1);
    EXPECT_EQ(criticals, std::vector<std::string>{"Dorvanel Client uncaught exception!"});
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

} // namespace
