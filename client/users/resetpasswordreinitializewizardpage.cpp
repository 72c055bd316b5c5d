/*
 * Shows during typing how strong the new password is, then changes it on the server and in the
 * Registry. newPasswordTextChanged derives the check boxes, the light and the state of the
 * confirmation field from the text alone. validatePage tests the length and class rules again,
 * adds the tests for reuse and confirmation, and calls updateUserPassword, whose result passes
 * through a ChangeOutcome that picks the warning. The class check boxes and both edits are wizard
 * fields, through which the confirmation page reads what it reports.
 */
#include "client/users/resetpasswordreinitializewizardpage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include "updateuserrequest3.pb.h"

#include "client/users/passwordsecrets.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/gui/warningbox.h"
#include "library/network/servertransaction.h"

namespace {

using Page = ResetPasswordReinitializeWizardPage;

// Compared with QString::size, which counts UTF-16 units: a character outside the Basic
// Multilingual Plane counts as two.
constexpr int minimumLength = 6;
// A refusal leaves the old password; an answer that did not come or could not be read leaves
// the server holding either, and the user is told so.
constexpr common::FailureTexts passwordNotChanged{
    QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordNotChangedWarning"),
    QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordChangeUnansweredWarning"),
    QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordChangeUnreadableWarning")};
constexpr char red[] = ":icons/32x32/trafficlight_red.png";
constexpr char yellow[] = ":icons/32x32/trafficlight_yellow.png";
constexpr char green[] = ":icons/32x32/trafficlight_green.png";

// Each class: its field, its plain text id and its optional text id.
struct ClassLook
{
    const char *field;
    const char *textId;
    const char *optionalTextId;
};

// The rows must stay in the order of CharacterClass, because an index into this array is also cast
// to that enum. The field names are read again by the confirmation page.
const std::array<ClassLook, Page::ClassCount> classLooks = {{
    {"passwordLowercaseRequirement", QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordLowercaseRequirement"),
     QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordLowercaseRequirementOptional")},
    {"passwordUppercaseRequirement", QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordUppercaseRequirement"),
     QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordUppercaseRequirementOptional")},
    {"passwordNumberRequirement", QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordNumberRequirement"),
     QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordNumberRequirementOptional")},
    {"passwordSymbolRequirement", QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordSymbolRequirement"),
     QT_TRANSLATE_NOOP("ResetPasswordReinitializeWizardPage", "PasswordSymbolRequirementOptional")},
}};

// A check box reads "&" as the mark of its shortcut letter: the symbol list shows it doubled.
QString checkBoxText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Accepts four ASCII ranges, less 34 and 39. An underscore (95) counts as a symbol; a space (32)
// lies below the first range and does not.
bool isSymbol(char16_t c)
{
    return (c >= 33 && c <= 47 && c != 34 && c != 39) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 126);
}

} // namespace

ResetPasswordReinitializeWizardPage::ResetPasswordReinitializeWizardPage(QWidget *parent)
    : QWizardPage(parent), m_lengthCheckBox(new QCheckBox(checkBoxText(tr("PasswordLengthRequirement")), this)),
      m_newPasswordEdit(new QLineEdit(this)), m_confirmPasswordEdit(new QLineEdit(this))
{
    DORVANEL_TRACE();
    setTitle(tr("ResetPasswordReinitializeWizardPageTitle"));
    setSubTitle(tr("ResetPasswordReinitializeWizardPageSubTitle"));
    showLight(red);
    // A commit page cannot be returned to once it is left, which suits a page whose acceptance has
    // already changed the password on the server.
    setCommitPage(true);
    auto *requirements = new QGroupBox(tr("PasswordRequirements"), this);
    auto *column = new QVBoxLayout(requirements);
    // Disabled boxes serve as indicators: the user cannot tick them, while setChecked still works
    // from code.
    m_lengthCheckBox->setEnabled(false);
    column->addWidget(m_lengthCheckBox);
    for (int index = 0; index < ClassCount; ++index) {
        auto *box = new QCheckBox(requirements);
        // The box is as wide as the longer of its two texts from the start: the wizard takes its
        // size from the page when it shows it, and does not grow when typing lengthens a text.
        int widest = 0;
        // The plain text comes second so that the box is left showing it when the loop ends, which
        // is the right text while nothing is typed.
        for (const char *textId : {classLooks[index].optionalTextId, classLooks[index].textId}) {
            box->setText(checkBoxText(tr(textId)));
            widest = qMax(widest, box->sizeHint().width());
        }
        box->setMinimumWidth(widest);
        box->setEnabled(false);
        column->addWidget(box);
        m_classCheckBoxes[index] = box;
        // For a check box the field's value is its checked state, so the confirmation page gets a
        // bool for each class.
        registerField(QString::fromLatin1(classLooks[index].field), box);
    }
    auto *line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setMinimumHeight(10);
    m_newPasswordEdit->setEchoMode(QLineEdit::Password);
    m_confirmPasswordEdit->setEchoMode(QLineEdit::Password);
    // Stays closed until newPasswordTextChanged finds the new password strong enough.
    m_confirmPasswordEdit->setEnabled(false);
    auto *form = new QFormLayout;
    form->addRow(tr("EnterNewPassword"), m_newPasswordEdit);
    form->addRow(tr("ConfirmNewPassword"), m_confirmPasswordEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(requirements);
    layout->addWidget(line);
    layout->addLayout(form);
    registerField(QStringLiteral("enterNewPassword"), m_newPasswordEdit);
    registerField(QStringLiteral("confirmNewPassword"), m_confirmPasswordEdit);
    connect(m_newPasswordEdit, &QLineEdit::textChanged, this, &Page::newPasswordTextChanged);
}

ResetPasswordReinitializeWizardPage::~ResetPasswordReinitializeWizardPage()
{
    DORVANEL_TRACE();
}

// Compares UTF-16 units with ASCII ranges and stops at the first hit. A letter such as "é" belongs
// to no class, though it still counts towards the length; an empty text has no class.
bool ResetPasswordReinitializeWizardPage::hasClass(const QString &text, CharacterClass characterClass)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hit = (characterClass == LowerCase && u >= 'a' && u <= 'z') ||
                         (characterClass == UpperCase && u >= 'A' && u <= 'Z') ||
                         (characterClass == Digit && u >= '0' && u <= '9') ||
                         (characterClass == Symbol && isSymbol(u));
        if (hit)
            return true;
    }
    return false;
}

// Gives 0 to 4, counting each class once however many of its characters occur: "Abc123" gives 3.
int ResetPasswordReinitializeWizardPage::classCount(const QString &text)
{
    int count = 0;
    for (int index = 0; index < ClassCount; ++index)
        count += hasClass(text, static_cast<CharacterClass>(index)) ? 1 : 0;
    return count;
}

// Keeps the path beside the pixmap, so that light() can tell which picture is shown.
void ResetPasswordReinitializeWizardPage::showLight(const char *path)
{
    m_light = QString::fromLatin1(path);
    setPixmap(QWizard::LogoPixmap, QPixmap(m_light));
}

// Resets the whole state by hand, because clear() on an edit that is already empty emits no
// textChanged and so would not run newPasswordTextChanged.
void ResetPasswordReinitializeWizardPage::initializePage()
{
    m_lengthCheckBox->setChecked(false);
    for (QCheckBox *box : m_classCheckBoxes)
        box->setChecked(false);
    m_newPasswordEdit->clear();
    m_confirmPasswordEdit->clear();
    m_confirmPasswordEdit->setEnabled(false);
    showLight(red);
}

// Runs on every change of the new password. The confirmation field is emptied whenever it closes,
// so an old confirmation does not come back when the password grows strong again. While the
// password stays strong the typed confirmation is kept, and validatePage finds any mismatch.
void ResetPasswordReinitializeWizardPage::newPasswordTextChanged(const QString &text)
{
    const auto closeConfirmation = [this] {
        m_confirmPasswordEdit->clear();
        m_confirmPasswordEdit->setEnabled(false);
    };
    if (text.isEmpty()) {
        m_lengthCheckBox->setChecked(false);
        for (QCheckBox *box : m_classCheckBoxes)
            box->setChecked(false);
        closeConfirmation();
        showLight(red);
        return;
    }
    const bool longEnough = text.size() >= minimumLength;
    m_lengthCheckBox->setChecked(longEnough);
    const int count = classCount(text);
    for (int index = 0; index < ClassCount; ++index) {
        const bool present = hasClass(text, static_cast<CharacterClass>(index));
        m_classCheckBoxes[index]->setChecked(present);
        // A class is optional when the password would pass without it. With all four present any
        // one could be dropped, so all read as optional; "abc12!" has three, so just the missing
        // upper case does; with two or fewer none does.
        const bool optional = count == ClassCount || (count == ClassCount - 1 && !present);
        m_classCheckBoxes[index]->setText(
            checkBoxText(tr(optional ? classLooks[index].optionalTextId : classLooks[index].textId)));
    }
    // Length is tested before the classes: "aB1!x" has all four but 5 characters and shows red,
    // "abcdef" is long enough with one class and shows yellow, "abcd1!" shows green and opens the
    // confirmation.
    if (!longEnough) {
        closeConfirmation();
        showLight(red);
    } else if (count >= ClassCount - 1) {
        m_confirmPasswordEdit->setEnabled(true);
        showLight(green);
    } else {
        closeConfirmation();
        showLight(yellow);
    }
}

bool ResetPasswordReinitializeWizardPage::refuse(const char *textId)
{
    showWarningBox(this, tr("ResetPasswordReinitializeWizardPageTitle"), tr(textId));
    return false;
}

// The tests run from cheap to costly, and the server is asked last, when nothing local stands
// against the password. Any false leaves the page open with what was typed.
bool ResetPasswordReinitializeWizardPage::validatePage()
{
    DORVANEL_TRACE();
    const QString typed = m_newPasswordEdit->text();
    if (typed.isEmpty())
        return refuse("EnterNewPasswordEmptyWarning");
    if (typed.size() < minimumLength)
        return refuse("NewPasswordFailsLengthRequirementWarning");
    if (classCount(typed) < ClassCount - 1)
        return refuse("NewPasswordFailsOptionalRequirementsWarning");
    const passwordsecrets::Secret password(typed);
    const passwordsecrets::Secret digest(Cryptographer::instance().hashSecret(password.bytes()));
    // The Registry still holds the current verifier here, so a match means the user typed his
    // present password again. This comes before the confirmation tests, so reuse is reported
    // first.
    if (passwordsecrets::matches(digest.bytes(),
                                 Registry::instance().user().user_security_descriptor().password()))
        return refuse("NewPasswordCannotEqualCurrentPasswordWarning");
    if (m_confirmPasswordEdit->text().isEmpty())
        return refuse("ConfirmNewPasswordEmptyWarning");
    if (m_confirmPasswordEdit->text() != typed)
        return refuse("NewPasswordNotConfirmedWarning");
    // One verifier is made and used for both the server and the Registry. Making a second one for
    // the local copy could leave the two holding different values.
    const passwordsecrets::Secret verifier(Cryptographer::instance().makeVerifier(digest.bytes()));
    common::ChangeOutcome outcome;
    outcome.record(updateUserPassword(verifier.bytes()));
    // Only a change the server said it made is held locally: after any other outcome the Registry
    // keeps the verifier the server last confirmed, and the page stays for another attempt.
    if (outcome.failed())
        return refuse(outcome.text(passwordNotChanged));
    // Later local checks, such as that of the current password on the authentication page, compare
    // with this record and must accept the new password from now on.
    Registry::instance().setPassword(verifier.bytes());
    return true;
}

// The request names the user by id and sets just the password in the security descriptor. The
// result keeps apart a change that was certainly not made (Refused) from one whose fate is unknown
// (Unanswered, Unreadable), as the warnings differ.
common::ChangeResult
ResetPasswordReinitializeWizardPage::updateUserPassword(const std::string &verifier)
{
    DORVANEL_TRACE();
    yvex::data::UpdateUserRequest request;
    request.mutable_user()->set_user_id(Registry::instance().user().user_id());
    request.mutable_user()->mutable_user_security_descriptor()->set_password(verifier);
    std::string bytes;
    // Nothing was sent: the server holds the old password.
    if (!request.SerializeToString(&bytes))
        return common::ChangeResult::Refused;
    // The serialized request contains the verifier, so its buffer is handed to a Secret. It is
    // declared before the transaction and therefore outlives it.
    const passwordsecrets::Secret wiped(std::move(bytes));
    network::ServerTransaction transaction(common::opcode::UpdateUser, common::opcode::variant::Plain,
                                           wiped.bytes());
    // A false from execute means that no usable answer came, and unreadable() tells the two causes
    // apart. Once it returns true there is an answer, and succeeded() decides between made and
    // refused.
    if (!transaction.execute())
        return transaction.unreadable() ? common::ChangeResult::Unreadable
                                        : common::ChangeResult::Unanswered;
    // The reply's body carries nothing the wizard reads: the pair alone says the change was made.
    return transaction.succeeded() ? common::ChangeResult::Made : common::ChangeResult::Refused;
}
