// The road by which a record learned gone leaves the windows that list it: who takes a record
// told gone, and who does not (a follower of another type, one destroyed, one whose window's
// close was accepted), and a take that learns of another record gone on the way, or of the same
// one again.

#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include <gtest/gtest.h>

#include "folder3.pb.h"
#include "message3.pb.h"

#include "library/gui/gonerecords.h"
#include "library/gui/windowteardown.h"

namespace {

using yvex::data::Folder;
using yvex::data::Message;

TEST(GoneRecordsTest, EachFollowerOfTheTypeWhoseWindowStandsTakesTheRecordOnce)
{
    std::vector<std::string> taken;
    QWidget browser;
    auto *pane = new QWidget(&browser);
    QWidget closedWindow;
    auto *closedPane = new QWidget(&closedWindow);
    auto destroyed = std::make_unique<QWidget>();
    QWidget messages;
    const auto note = [&taken](const char *who) {
        return [&taken, who](std::int32_t id) { taken.push_back(who + std::to_string(id)); };
    };
    gonerecords::follow<Folder>(&browser, note("browser "));
    gonerecords::follow<Folder>(pane, note("pane "));
    gonerecords::follow<Folder>(closedPane, note("closed "));
    gonerecords::follow<Folder>(destroyed.get(), note("destroyed "));
    gonerecords::follow<Message>(&messages, note("messages "));
    windowteardown::markClosed(closedWindow);
    destroyed.reset();

    gonerecords::tell<Folder>(7);
    EXPECT_EQ(taken, (std::vector<std::string>{"browser 7", "pane 7"}));

    taken.clear();
    gonerecords::tell<Message>(7);
    EXPECT_EQ(taken, (std::vector<std::string>{"messages 7"}));
}

TEST(GoneRecordsTest, ATakeThatLearnsARecordGoneTellsItToEveryFollowerOnce)
{
    std::vector<std::string> taken;
    QWidget first;
    QWidget second;
    // The first follower, taking folder 9, finds the folder above it, 8, gone too, and folder 9
    // gone again, which its followers are taking already.
    gonerecords::follow<Folder>(&first, [&taken](std::int32_t id) {
        taken.push_back("first " + std::to_string(id));
        if (id == 9) {
            gonerecords::tell<Folder>(8);
            gonerecords::tell<Folder>(9);
        }
    });
    gonerecords::follow<Folder>(&second, [&taken](std::int32_t id) {
        taken.push_back("second " + std::to_string(id));
    });
    gonerecords::tell<Folder>(9);
    EXPECT_EQ(taken,
              (std::vector<std::string>{"first 9", "first 8", "second 8", "second 9"}));
}

} // namespace
