// The create-message dialog (what each control writes into the caller's message) and the message
// browser's options dialog (what it shows of the stored activation mode and what it stores, read
// back from the INI file under the test's private XDG_CONFIG_HOME).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "message3.pb.h"

#include "client/messages/createmessagedialog.h"
#include "client/messages/messagebrowseroptionsdialog.h"
#include "library/services/settings.h"
#include "library/records/messagereader.h"
#include "tests/support/warningcapture.h"

namespace {

// The permissions a new message gets when nobody touches the boxes: view, search, reply and reply
// to all.
constexpr int defaultPermissions = (1 << 0) | (1 << 7) | (1 << 8) | (1 << 9);

// A message with no security descriptor set still reads cleanly here, because protobuf hands out
// the default descriptor instead of failing.
int permissions(const yvex::data::Message &message)
{
    return message.message_security_descriptor().permissions();
}

// The content tab's boxes come first, then the user tab's. The bits table in the test relies on
// this order, so swapping the two would pair boxes with the wrong permissions.
std::vector<QCheckBox *> allBoxes(const CreateMessageDialog &dialog)
{
    std::vector<QCheckBox *> boxes = dialog.contentTab()->checkBoxes();
    const std::vector<QCheckBox *> &user = dialog.userTab()->checkBoxes();
    boxes.insert(boxes.end(), user.begin(), user.end());
    return boxes;
}

// One row of the table: act runs on a freshly built dialog, and the other fields are what the
// dialog and its message must look like afterwards. The permissions are the whole mask, so a stray
// bit fails the row too.
struct CreateCase
{
    const char *name;
    // What the user does, in order.
    std::function<void(CreateMessageDialog &)> act;
    bool okEnabled;
    std::string subject;
    int permissions;
    bool boxesEnabled;
};

// Replaces the whole text, as select-all and Delete run before the new keys, so a second call does
// not append to the first. Real key events let the dialog react to every intermediate text.
void type(CreateMessageDialog &dialog, const char *text)
{
    QLineEdit *edit = dialog.generalTab()->subjectEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

// QAbstractButton::click toggles an enabled box and does nothing on a disabled one, so rows must
// click permission boxes before read-only locks them.
void click(QCheckBox *box)
{
    box->click();
}

// The message is checked without pressing OK, so each control has to write as soon as it changes.
TEST(CreateMessageDialogTest, WhatEachControlWrites)
{
    // Rows capture this helper by value, so each stored function keeps its own copy. An index past
    // the last box throws from at() instead of reading out of bounds.
    const auto content = [](CreateMessageDialog &dialog, std::size_t index) {
        return dialog.contentTab()->checkBoxes().at(index);
    };
    // Masks by number: the defaults are 1 + 128 + 256 + 512 = 897, and read-only leaves 1.
    const std::vector<CreateCase> cases = {
        {"defaults", [](CreateMessageDialog &) {}, false, "", defaultPermissions, true},
        {"blanks only", [](CreateMessageDialog &d) { type(d, "   "); }, false, "", defaultPermissions, true},
        {"subject trimmed", [](CreateMessageDialog &d) { type(d, "  Budget  "); }, true, "Budget",
         defaultPermissions, true},
        {"subject emptied again",
         [](CreateMessageDialog &d) {
             // The blank second text disables OK but does not overwrite the subject, so the
             // message keeps "Budget".
             type(d, "Budget");
             type(d, " ");
         },
         false, "Budget", defaultPermissions, true},
        {"read-only", [](CreateMessageDialog &d) { click(d.generalTab()->readOnlyCheckBox()); }, false, "",
         1 << 0, false},
        {"read-only lifted",
         [](CreateMessageDialog &d) {
             // Lifting read-only does not restore the defaults: view, reply and reply to all come
             // back (1 + 256 + 512 = 769), while search, bit 7, stays off.
             click(d.generalTab()->readOnlyCheckBox());
             click(d.generalTab()->readOnlyCheckBox());
         },
         false, "", (1 << 0) | (1 << 8) | (1 << 9), true},
        {"copy, export and print",
         [content](CreateMessageDialog &d) {
             // Boxes 1 to 4 stand for bits 3 to 6: 8 + 16 + 32 + 64 = 120, which is 0x78.
             for (std::size_t index : {1, 2, 3, 4})
                 click(content(d, index));
         },
         false, "", defaultPermissions | 0x78, true},
        {"copy, export and print, then read-only",
         [content](CreateMessageDialog &d) {
             // The four extra bits are set first, so the mask goes from 1017 down to 1 and shows
             // that read-only clears granted permissions as well as the defaults.
             for (std::size_t index : {1, 2, 3, 4})
                 click(content(d, index));
             click(d.generalTab()->readOnlyCheckBox());
         },
         false, "", 1 << 0, false},
        {"forward, and no search",
         [content](CreateMessageDialog &d) {
             // Content box 5 is bit 7, which is on by default, so this click clears it. The user
             // tab's box 2 is bit 10 and gets set: 897 - 128 + 1024 = 1793.
             click(content(d, 5));
             click(d.userTab()->checkBoxes().at(2));
         },
         false, "", (defaultPermissions & ~(1 << 7)) | (1 << 10), true},
    };
    for (const CreateCase &row : cases) {
        SCOPED_TRACE(row.name);
        yvex::data::Message message;
        // The dialog writes through this pointer, so the message is declared first and outlives
        // it.
        CreateMessageDialog dialog(&message, nullptr);
        row.act(dialog);
        EXPECT_EQ(dialog.okButton()->isEnabled(), row.okEnabled);
        EXPECT_EQ(message.message_subject(), row.subject);
        EXPECT_EQ(permissions(message), row.permissions);
        // The boxes show what the message holds; read-only locks all nine.
        const std::vector<QCheckBox *> boxes = allBoxes(dialog);
        // Stops before the loop if the count differs, since the bits table below has exactly nine
        // entries to index.
        ASSERT_EQ(boxes.size(), 9u);
        // The permission bit of each box in the order of allBoxes: six from the content tab, then
        // three from the user tab. Bits 1 and 2 have no box.
        const int bits[] = {0, 3, 4, 5, 6, 7, 8, 9, 10};
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            EXPECT_EQ(boxes[index]->isChecked(), MessageReader(&message).hasPermission(bits[index]))
                << "bit " << bits[index];
            EXPECT_EQ(boxes[index]->isEnabled(), row.boxesEnabled) << "bit " << bits[index];
        }
    }
}

// The settings live in a file that outlasts each test, so every test has to start by emptying it.
class OptionsDialogTest : public ::testing::Test
{
protected:
    // The sync writes the cleared state out, so that later Settings objects and the raw file both
    // start without a stored mode.
    void SetUp() override
    {
        Settings settings;
        settings.clear();
        settings.sync();
    }

    // Syncs first so that pending changes are in the file, then returns its raw text. A file that
    // can't be opened gives an empty string.
    static QString iniText()
    {
        Settings settings;
        settings.sync();
        QFile file(settings.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }
};

struct OptionsCase
{
    const char *name;
    // Written before the dialog opens; nullopt leaves the key absent, which differs from a stored
    // 0.
    std::optional<int> stored;
    int shownId;             // the button checked when the dialog opens
    // What building the dialog must log, in order; empty means it must stay silent.
    std::vector<std::string> warnings;
    std::optional<int> pick; // the button the user clicks, if any
    bool accept;
    int modeAfter;           // GetActivationMode after the dialog closed
    const char *iniLine;     // a line the INI file holds afterwards, or null for no mode at all
};

TEST_F(OptionsDialogTest, ShowsAndStoresTheActivationMode)
{
    const std::string warning = "Activation mode value incorrect; using default value.";
    // The two rows with a stored 7 differ only in the closing button: OK replaces it with the
    // shown 0, Cancel leaves 7 in the file.
    const std::vector<OptionsCase> cases = {
        {"nothing stored, OK", std::nullopt, 0, {}, std::nullopt, true, 0, "Options\\ActivationMode=0"},
        {"nothing stored, Cancel", std::nullopt, 0, {}, 1, false, 0, nullptr},
        {"a stored 7 shows the first button", 7, 0, {warning}, std::nullopt, true, 0,
         "Options\\ActivationMode=0"},
        {"a stored 7 stays on Cancel", 7, 0, {warning}, std::nullopt, false, 7,
         "Options\\ActivationMode=7"},
        {"OK on the second button", 0, 0, {}, 1, true, 1, "Options\\ActivationMode=1"},
        {"a stored 1, Cancel", 1, 1, {}, 0, false, 1, "Options\\ActivationMode=1"},
    };
    for (const OptionsCase &row : cases) {
        SCOPED_TRACE(row.name);
        // The framework runs SetUp once per test, not per row. Without this call the second row
        // would find the 0 stored by the first row's OK.
        SetUp();
        if (row.stored)
            Settings().setValue(QStringLiteral("MessageBrowser/Options/ActivationMode"), *row.stored);
        // Has to exist before the dialog, because the warning comes while the dialog is being
        // built.
        testsupport::WarningCapture warnings;
        MessageBrowserOptionsDialog dialog(nullptr);
        EXPECT_EQ(warnings.messages(), row.warnings);
        MessageBrowserOptionsDialogGeneralTab *tab = dialog.generalTab();
        // QButtonGroup reports -1 when no button is checked, so an expected 0 also proves that the
        // first button really is selected.
        EXPECT_EQ(tab->buttonGroup()->checkedId(), row.shownId);
        // Nothing is stored until OK.
        EXPECT_EQ(MessageBrowserOptionsDialog::GetActivationMode(), row.stored.value_or(0));
        if (row.pick)
            (*row.pick == 0 ? tab->allMessagesButton() : tab->unfiledMessagesButton())->click();
        (row.accept ? dialog.okButton() : dialog.cancelButton())->click();
        EXPECT_EQ(dialog.result(), row.accept ? QDialog::Accepted : QDialog::Rejected);
        // The stored number comes back as it is: after Cancel on a stored 7 this returns 7,
        // although the dialog showed button 0.
        EXPECT_EQ(MessageBrowserOptionsDialog::GetActivationMode(), row.modeAfter);
        const QString ini = iniText();
        if (row.iniLine == nullptr) {
            EXPECT_FALSE(ini.contains(QStringLiteral("ActivationMode"))) << ini.toStdString();
        } else {
            // QSettings turns the first part of the key into the section and writes the remaining
            // slash as a backslash, hence Options\ActivationMode under [MessageBrowser].
            EXPECT_TRUE(ini.contains(QStringLiteral("[MessageBrowser]"))) << ini.toStdString();
            EXPECT_TRUE(ini.contains(QString::fromLatin1(row.iniLine))) << ini.toStdString();
        }
    }
}

} // namespace
