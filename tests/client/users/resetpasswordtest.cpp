// The password-reset wizard, logged on to the loopback test server over real TLS: the light and
// the character classes, the local authentication, the rules of the new password, the one request
// 65 and what the server and the Registry hold afterwards, each way the request can end and what
// the user is told, the requirements the last page lists, and no secret in any log.

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegion>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <gtest/gtest.h>

#include "updateuserreply3.pb.h"
#include "updateuserrequest3.pb.h"

#include "client/users/resetpasswordauthenticatewizardpage.h"
#include "client/users/resetpasswordconfirmationwizardpage.h"
#include "client/users/resetpasswordreinitializewizardpage.h"
#include "client/users/resetpasswordwizard.h"
#include "library/common/registry.h"
#include "library/network/messagechannel.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"
#include "tests/support/warningcapture.h"

namespace {

using testsupport::ModalAnswerer;
using testsupport::PeerBehaviour;
using Page = ResetPasswordReinitializeWizardPage;

constexpr char oldPassword[] = "Old-pass1";

// The requirements as the last page names them.
constexpr char lowerCase[] = "Password must contain at least 1 lowercase character";
constexpr char upperCase[] = "Password must contain at least 1 uppercase character";
constexpr char digit[] = "Password must contain at least 1 digit";
constexpr char symbol[] = "Password must contain at least 1 symbol";

// What the last page says of the new password.
struct Confirmation
{
    int length = 0;
    std::vector<std::string> requirements;

    bool operator==(const Confirmation &other) const
    {
        return length == other.length && requirements == other.requirements;
    }
};

void PrintTo(const Confirmation &confirmation, std::ostream *out)
{
    *out << confirmation.length << " characters:";
    for (const std::string &requirement : confirmation.requirements)
        *out << " [" << requirement << "]";
}

class ResetPasswordTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        signIn({{"ada", oldPassword, "", QJsonObject{{"user_first_name", "Ada"}}}});
    }
    void SetUp() override
    {
        peer->resetBehaviour();
        peer->command(QJsonObject{{"cmd", "password_refusal"}, {"on", false}});
        // Each test logs on afresh with the password of the moment: a test changes it.
        ASSERT_TRUE(testsupport::logOn(*peer, "ada", password));
        peer->clearReceived();
    }
    void TearDown() override
    {
        network::MessageChannel::setTimeLimit(std::chrono::seconds(30));
        EXPECT_TRUE(answerer.unexpected().empty());
    }

    // The wizard on its authentication page.
    static void toAuthentication(ResetPasswordWizard &wizard)
    {
        wizard.show();
        wizard.next();
    }
    // Authenticates with the current password and reaches the new-password page.
    static void toNewPassword(ResetPasswordWizard &wizard)
    {
        toAuthentication(wizard);
        wizard.authenticatePage()->userNameEdit()->setText(QStringLiteral("ada"));
        wizard.authenticatePage()->currentPasswordEdit()->setText(QString::fromStdString(password));
        wizard.next();
    }
    static void type(Page &page, const QString &password, const QString &confirmation)
    {
        page.newPasswordEdit()->setText(password);
        page.confirmPasswordEdit()->setText(confirmation);
    }

    // The verifier the server holds for the user.
    static std::string serverVerifier()
    {
        for (const QJsonValue &row : peer->dump("users"))
            if (row.toObject().value("name").toString() == "ada")
                return row.toObject().value("verifier").toString().toStdString();
        return std::string();
    }
    // What the last page says: the length it gives, and the requirements it lists.
    static Confirmation confirmation(const ResetPasswordWizard &wizard)
    {
        Confirmation shown;
        const QTextDocument &text = *wizard.confirmationPage()->textView()->document();
        // The two lines of the heading are one paragraph, parted by line breaks.
        static const QRegularExpression heading(
            QStringLiteral("^The length of your new password is (\\d+) characters\\.[\\s\\x{2028}]+"
                           "In addition, your new password satisfies these requirements:$"));
        const QRegularExpressionMatch length = heading.match(text.firstBlock().text());
        shown.length = length.hasMatch() ? length.captured(1).toInt() : -1;
        for (QTextBlock block = text.firstBlock().next(); block.isValid(); block = block.next())
            if (block.textList() != nullptr)
                shown.requirements.push_back(block.text().toStdString());
        return shown;
    }

    static std::string password;
    ModalAnswerer answerer;
};
std::string ResetPasswordTest::password = oldPassword;

TEST_F(ResetPasswordTest, TheLightAndTheClassesFollowTheTyping)
{
    ResetPasswordWizard wizard(nullptr);
    Page &page = *wizard.reinitializePage();
    const struct
    {
        const char *text;
        const char *light;
        const char *classes; // lower, upper, digit, symbol
        bool confirmation;
    } rows[] = {
        {"abc", "red", "1000", false},
        {"abcdef", "yellow", "1000", false},
        {"abcDE1", "green", "1110", true},
        {"aB1", "red", "1110", false},
        {"ab 12 \"x'y", "yellow", "1010", false},
        {"äöüßéèÀ", "yellow", "0000", false},
        {"aB1!aB1!", "green", "1111", true},
        {"", "red", "0000", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        page.newPasswordEdit()->setText(QString::fromUtf8(row.text));
        EXPECT_EQ(page.light(), QStringLiteral(":icons/32x32/trafficlight_%1.png").arg(row.light));
        std::string classes;
        for (int index = 0; index < Page::ClassCount; ++index)
            classes += page.classCheckBox(static_cast<Page::CharacterClass>(index))->isChecked() ? '1' : '0';
        EXPECT_EQ(classes, row.classes);
        EXPECT_EQ(page.confirmPasswordEdit()->isEnabled(), row.confirmation);
    }
    // Four classes: the four optional texts; the length counts UTF-16 units.
    page.newPasswordEdit()->setText(QStringLiteral("aB1!"));
    EXPECT_TRUE(page.classCheckBox(Page::LowerCase)->text().endsWith("(optional)"));
    EXPECT_TRUE(page.classCheckBox(Page::Symbol)->text().endsWith("(optional)"));
    page.newPasswordEdit()->setText(QStringLiteral("aB1\U0001F600"));
    EXPECT_FALSE(page.lengthCheckBox()->isChecked()); // 4 characters, 5 units
    page.newPasswordEdit()->setText(QStringLiteral("aB1x\U0001F600"));
    EXPECT_TRUE(page.lengthCheckBox()->isChecked()); // 5 characters, 6 units
    EXPECT_EQ(page.light(), ":icons/32x32/trafficlight_green.png");
    // The confirmation keeps its text while the password stays strong, and empties otherwise.
    page.confirmPasswordEdit()->setText(QStringLiteral("x"));
    page.newPasswordEdit()->setText(QStringLiteral("aB1x\U0001F600z"));
    EXPECT_EQ(page.confirmPasswordEdit()->text(), "x");
    page.newPasswordEdit()->setText(QStringLiteral("ab"));
    EXPECT_TRUE(page.confirmPasswordEdit()->text().isEmpty());
}

// The symbol box lists every symbol, "&" included, in its plain and its optional text, and no
// character of the list becomes a shortcut.
TEST_F(ResetPasswordTest, TheSymbolListShowsEverySymbol)
{
    ResetPasswordWizard wizard(nullptr);
    Page &page = *wizard.reinitializePage();
    const QString symbols = QStringLiteral("Password must contain at least 1 of these symbols: "
                                           "!#$%&()*+,-./:;<=>?@[\\]^_`{|}~");
    const struct
    {
        const char *typed;
        QString shown;
    } rows[] = {
        {"", symbols},
        {"aB", symbols},
        {"aB1!", symbols + QStringLiteral(" (optional)")},
    };
    QCheckBox &box = *page.classCheckBox(Page::Symbol);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        page.newPasswordEdit()->setText(QString::fromUtf8(row.typed));
        // What the box shows: its text with the shortcut marks taken out, as people read it.
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(&box);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(QAccessible::Name).toStdString(), row.shown.toStdString());
        EXPECT_TRUE(box.shortcut().isEmpty()) << box.shortcut().toString().toStdString();
    }
}

// At the size the wizard takes when the user reaches the page, every requirement shows its whole
// text whatever is typed, "(optional)" included.
TEST_F(ResetPasswordTest, EveryRequirementShowsWholeAtTheDefaultSize)
{
    ResetPasswordWizard wizard(nullptr);
    toNewPassword(wizard);
    ASSERT_EQ(wizard.currentId(), ResetPasswordWizard::ReinitializePage);
    Page &page = *wizard.reinitializePage();
    const char *const typed[] = {"", "abcdef", "aB1", "aB!", "a1!", "B1!", "aB1!x"};
    for (const char *text : typed) {
        SCOPED_TRACE(text);
        page.newPasswordEdit()->setText(QString::fromUtf8(text));
        QCoreApplication::processEvents();
        std::vector<QCheckBox *> boxes{page.lengthCheckBox()};
        for (int index = 0; index < Page::ClassCount; ++index)
            boxes.push_back(page.classCheckBox(static_cast<Page::CharacterClass>(index)));
        for (QCheckBox *box : boxes) {
            SCOPED_TRACE(box->text().toStdString());
            EXPECT_GE(box->width(), box->sizeHint().width());
            // No part of the box is cut by its group, the page or the wizard.
            const QRect seen = box->visibleRegion().boundingRect();
            EXPECT_EQ(seen.width(), box->width());
            EXPECT_EQ(seen.height(), box->height());
        }
    }
}

TEST_F(ResetPasswordTest, AuthenticationIsLocal)
{
    const struct
    {
        const char *name;
        const char *password;
        const char *warning;
    } rows[] = {
        {"", oldPassword, "Your user name must be entered."},
        {"ada", "", "Your current password must be entered."},
        {"ada ", oldPassword, "An invalid user name has been entered."},
        {"ada", "wrong", "An invalid password has been entered."},
        {"ada", oldPassword, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.name) + "/" + row.password);
        ResetPasswordWizard wizard(nullptr);
        toAuthentication(wizard);
        wizard.authenticatePage()->userNameEdit()->setText(QString::fromLatin1(row.name));
        wizard.authenticatePage()->currentPasswordEdit()->setText(
            row.password == oldPassword ? QString::fromStdString(password) : QString::fromLatin1(row.password));
        if (row.warning != nullptr)
            answerer.answerMessageBox(QMessageBox::Ok);
        wizard.next();
        if (row.warning != nullptr) {
            EXPECT_EQ(wizard.currentId(), ResetPasswordWizard::AuthenticatePage);
            EXPECT_EQ(answerer.messageBoxes().back().text.toStdString(), row.warning);
            EXPECT_EQ(answerer.messageBoxes().back().title, "Reset Password Authentication");
        } else {
            EXPECT_EQ(wizard.currentId(), ResetPasswordWizard::ReinitializePage);
        }
    }
    // A malformed stored verifier is a wrong password.
    const std::string stored = Registry::instance().user().user_security_descriptor().password();
    Registry::instance().setPassword("short");
    ResetPasswordWizard wizard(nullptr);
    toAuthentication(wizard);
    wizard.authenticatePage()->userNameEdit()->setText(QStringLiteral("ada"));
    wizard.authenticatePage()->currentPasswordEdit()->setText(QString::fromStdString(password));
    answerer.answerMessageBox(QMessageBox::Ok);
    wizard.next();
    EXPECT_EQ(wizard.currentId(), ResetPasswordWizard::AuthenticatePage);
    EXPECT_EQ(answerer.messageBoxes().back().text, "An invalid password has been entered.");
    Registry::instance().setPassword(stored);
    EXPECT_TRUE(peer->received().empty()); // authentication sends nothing
}

TEST_F(ResetPasswordTest, TheRulesThenOneRequestAndANewPasswordEverywhere)
{
    testsupport::WarningCapture warnings;
    ResetPasswordWizard wizard(nullptr);
    toNewPassword(wizard);
    ASSERT_EQ(wizard.currentId(), ResetPasswordWizard::ReinitializePage);
    Page &page = *wizard.reinitializePage();
    const struct
    {
        QString password;
        QString confirmation;
        const char *warning;
    } refusals[] = {
        {"", "", "A new password has not been specified."},
        {"aB1!x", "", "A new password must have a length of at least 6 characters."},
        {"abcdef12", "", "A new password must satisfy at least 3 of the optional requirements."},
        {QString::fromStdString(password), QString::fromStdString(password),
         "Your new password must be different from your current password."},
        {"New-pass2", "", "You must confirm your new password."},
        {"New-pass2", "new-pass2", "The text entered in the confirmation field is not equal to the new password."},
    };
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.warning);
        type(page, row.password, row.confirmation);
        answerer.answerMessageBox(QMessageBox::Ok);
        wizard.next();
        EXPECT_EQ(wizard.currentId(), ResetPasswordWizard::ReinitializePage);
        EXPECT_EQ(answerer.messageBoxes().back().text.toStdString(), row.warning);
        EXPECT_EQ(answerer.messageBoxes().back().title, "Reset Password Settings");
    }
    EXPECT_TRUE(testsupport::receivedRequests<yvex::data::UpdateUserRequest>(*peer, 65).empty());

    // Accepted: one request, holding the user id and the verifier alone; the last page says what
    // the new password meets.
    type(page, QStringLiteral("New-pass2"), QStringLiteral("New-pass2"));
    wizard.next();
    EXPECT_EQ(wizard.currentId(), ResetPasswordWizard::ConfirmationPage);
    EXPECT_EQ(confirmation(wizard), (Confirmation{9, {lowerCase, upperCase, digit, symbol}}));
    const auto sent = testsupport::receivedRequests<yvex::data::UpdateUserRequest>(*peer, 65);
    ASSERT_EQ(sent.size(), 1u);
    yvex::data::UpdateUserRequest expected;
    expected.mutable_user()->set_user_id(me);
    expected.mutable_user()->mutable_user_security_descriptor()->set_password(
        sent[0].user().user_security_descriptor().password());
    EXPECT_EQ(sent[0].SerializeAsString(), expected.SerializeAsString());
    EXPECT_EQ(sent[0].user().user_security_descriptor().password().size(), 64u);
    EXPECT_EQ(Registry::instance().user().user_security_descriptor().password(),
              sent[0].user().user_security_descriptor().password());
    EXPECT_EQ(serverVerifier(), sent[0].user().user_security_descriptor().password());

    // No typed password, digest or verifier in any captured message.
    for (const std::string &message : warnings.messages()) {
        EXPECT_EQ(message.find("New-pass2"), std::string::npos) << message;
        EXPECT_EQ(message.find(sent[0].user().user_security_descriptor().password()), std::string::npos);
    }

    // A second run before logging off accepts the new password and refuses the old one.
    {
        password = "New-pass2";
        ResetPasswordWizard again(nullptr);
        toNewPassword(again);
        EXPECT_EQ(again.currentId(), ResetPasswordWizard::ReinitializePage);
        ResetPasswordWizard old(nullptr);
        toAuthentication(old);
        old.authenticatePage()->userNameEdit()->setText(QStringLiteral("ada"));
        old.authenticatePage()->currentPasswordEdit()->setText(QString::fromLatin1(oldPassword));
        answerer.answerMessageBox(QMessageBox::Ok);
        old.next();
        EXPECT_EQ(old.currentId(), ResetPasswordWizard::AuthenticatePage);
    }
    // The server checks log-ons against the new verifier.
    testsupport::logOff();
    EXPECT_FALSE(testsupport::logOn(*peer, "ada", oldPassword));
    EXPECT_TRUE(testsupport::logOn(*peer, "ada", "New-pass2"));
}

// How the request ended decides what the user is told and what is held afterwards. A refusal (an
// error pair) changed nothing on the server and says so. No
// answer, a connection cut after the request was sent or an answer that could not be read came
// after the server took the new verifier: the user is told that the password may or may not have
// changed, and what to do. The page stays and the Registry keeps the verifier the server last
// confirmed; each attempt has its own salt, and a later attempt that is answered commits.
TEST_F(ResetPasswordTest, EachEndOfTheRequestIsSaidAsItWas)
{
    const QString notChanged = QStringLiteral(
        "Your password has not been changed: the server did not take the new password.");
    const QString mayBe = QStringLiteral("Your password may or may not have been changed: ");
    const QString whatToDo = QStringLiteral(" You can try again; otherwise log on with your "
                                            "current password or with the new one, whichever "
                                            "the server accepts.");
    const QString unanswered =
        mayBe + QStringLiteral("the server was not reached or did not answer.") + whatToDo;
    const QString unreadable =
        mayBe + QStringLiteral("the server's answer could not be read.") + whatToDo;
    const struct
    {
        const char *name;
        PeerBehaviour behaviour;
        QString said;
        bool serverChanged;
    } rows[] = {
        {"refused: an error pair", PeerBehaviour().status(4, 1), notChanged, false},
        {"no answer", PeerBehaviour().silent(), unanswered, true},
        {"cut once the request was sent", PeerBehaviour().cutAfter(0), unanswered, true},
        {"cut inside the answer", PeerBehaviour().cutAfter(100), unanswered, true},
        // The server answers 65 with an empty body, which travels unencrypted: a body is needed
        // for a tag to check (a status reply whose return_code is 1).
        {"an answer that does not authenticate",
         PeerBehaviour().payload(std::string("\x90\x3f\x02", 3)).tamperTag(), unreadable, true},
    };
    ResetPasswordWizard wizard(nullptr);
    toNewPassword(wizard);
    ASSERT_EQ(wizard.currentId(), ResetPasswordWizard::ReinitializePage);
    const std::string confirmed = Registry::instance().user().user_security_descriptor().password();
    ASSERT_EQ(serverVerifier(), confirmed);
    const QString typed = QString::fromStdString(password) + QStringLiteral("x");
    type(*wizard.reinitializePage(), typed, typed);
    std::vector<std::string> verifiers;
    // A silent server is given up after a second (TearDown too puts the usual limit back).
    network::MessageChannel::setTimeLimit(std::chrono::seconds(1));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string held = serverVerifier();
        peer->clearReceived();
        peer->setBehaviour(PeerBehaviour(row.behaviour).major(65).count(1));
        const std::size_t boxes = answerer.messageBoxes().size();
        answerer.answerMessageBox(QMessageBox::Ok);
        wizard.next();
        EXPECT_EQ(wizard.currentId(), ResetPasswordWizard::ReinitializePage);
        EXPECT_TRUE(answerer.saidOnceLast(boxes, row.said));
        EXPECT_EQ(answerer.messageBoxes().back().title, "Reset Password Settings");
        EXPECT_EQ(Registry::instance().user().user_security_descriptor().password(), confirmed);
        const auto sent = testsupport::receivedRequests<yvex::data::UpdateUserRequest>(*peer, 65);
        ASSERT_EQ(sent.size(), 1u);
        const std::string &verifier = sent[0].user().user_security_descriptor().password();
        EXPECT_EQ(serverVerifier(), row.serverChanged ? verifier : held);
        EXPECT_EQ(std::count(verifiers.begin(), verifiers.end(), verifier), 0);
        verifiers.push_back(verifier);
    }
    network::MessageChannel::setTimeLimit(std::chrono::seconds(30));

    // Answered (0, 0), with a body that carries nothing: the change is made, held and said.
    peer->resetBehaviour();
    peer->clearReceived();
    wizard.next();
    EXPECT_EQ(wizard.currentId(), ResetPasswordWizard::ConfirmationPage);
    const auto sent = testsupport::receivedRequests<yvex::data::UpdateUserRequest>(*peer, 65);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Registry::instance().user().user_security_descriptor().password(),
              sent[0].user().user_security_descriptor().password());
    EXPECT_EQ(serverVerifier(), sent[0].user().user_security_descriptor().password());
    password = typed.toStdString();
}

// The last page lists the requirements the new password meets, and only those.
TEST_F(ResetPasswordTest, TheLastPageListsTheRequirementsMet)
{
    const struct
    {
        const char *typed;
        Confirmation shown;
    } rows[] = {
        {"aB1!xyz", {7, {lowerCase, upperCase, digit, symbol}}},
        {"abcDE1", {6, {lowerCase, upperCase, digit}}},
        {"ab1!cde", {7, {lowerCase, digit, symbol}}},
        {"AB1CD#E", {7, {upperCase, digit, symbol}}},
        {"Ab~yzqrs", {8, {lowerCase, upperCase, symbol}}},
    };
    ResetPasswordWizard wizard(nullptr);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        wizard.reinitializePage()->newPasswordEdit()->setText(QString::fromLatin1(row.typed));
        wizard.confirmationPage()->initializePage();
        EXPECT_EQ(confirmation(wizard), row.shown);
    }
}

TEST_F(ResetPasswordTest, ANewPasswordFromAnotherUsersSessionIsRefused)
{
    // The test server binds 65 to the session's own user: a request for another id is refused.
    yvex::data::User other = Registry::instance().user();
    other.set_user_id(me + 1000);
    const yvex::data::User mine = Registry::instance().user();
    Registry::instance().setUser(other);
    EXPECT_EQ(Page::updateUserPassword(std::string(64, 'A')), common::ChangeResult::Refused);
    Registry::instance().setUser(mine);
}

} // namespace
