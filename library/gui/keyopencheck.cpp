/*
 * Decides whether a key may be opened, cheapest test first: the validator flags, then the absence
 * of a verifier, then a passcode typed on the keypad and compared by digest. Each step that fails
 * ends the check with false.
 */
#include "library/gui/keyopencheck.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <openssl/crypto.h>

#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/services/linguist.h"
#include "library/gui/passcodedialog.h"
#include "library/gui/warningbox.h"
#include "library/records/keycondition.h"

namespace keyopencheck {
namespace {

// Whether the passcode's digest matches the verifier; a malformed verifier matches nothing.
bool matches(const QString &passcode, const std::string &verifier)
{
    std::string typed = passcode.toStdString();
    std::string digest = Cryptographer::instance().hashSecret(typed);
    bool match = false;
    try {
        match = Cryptographer::instance().checkVerifier(digest, verifier);
    } catch (const std::exception &) {
        match = false;
    }
    // Wiped on a match and on a mismatch alike, with a call the compiler may not drop as it could
    // a plain memset.
    OPENSSL_cleanse(typed.data(), typed.size());
    OPENSSL_cleanse(digest.data(), digest.size());
    return match;
}

} // namespace

bool mayOpen(QWidget *window, int conditions, const std::string &verifier,
             const char *passcodeContext)
{
    DORVANEL_TRACE();
    if (const char *refusal = KeyCondition::refusalTextId(conditions)) {
        showWarningBox(window, Linguist::tr("AccessDenied"), Linguist::tr(refusal));
        return false;
    }
    if (verifier.empty())
        return true;
    // exec runs a nested event loop in which the window can be destroyed, taking the keypad with
    // it; both pointers then read null. A null window would look the same, so a key with a
    // verifier needs a real one.
    const QPointer<QWidget> alive(window);
    const QPointer<PasscodeDialog> keypad = new PasscodeDialog(window);
    const int result = keypad->exec();
    if (alive == nullptr || keypad == nullptr)
        return false;
    QString passcode = keypad->passcode();
    // The passcode is read first, since it goes with the dialog. Without the delete, the keypad
    // would stay with the window after every attempt.
    delete keypad.data();
    if (result != QDialog::Accepted)
        return false;
    const bool match = matches(passcode, verifier);
    passcode.fill(QLatin1Char('0'));
    if (match)
        return true;
    showWarningBox(window, QCoreApplication::translate(passcodeContext, "PasscodeDialog"),
         QCoreApplication::translate(passcodeContext, "IncorrectPassword"));
    return false;
}

} // namespace keyopencheck
