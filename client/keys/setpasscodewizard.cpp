/*
 * Supplies the Look with which SetAttributeWizard is set up: the page to create, the confirmation
 * sentence and the test for Finish. The choices are kept in named wizard fields, which flag()
 * reads for the callbacks and the public getters alike, so both see the same values.
 */
#include "client/keys/setpasscodewizard.h"

#include <QCoreApplication>

#include "client/keys/keyrules.h"
#include "client/keys/selectpasscodewizardpage.h"
#include "library/common/trace.h"

namespace {

// A name that is not registered as a field yields an invalid QVariant, which reads as false.
bool flag(const QWizard &wizard, const char *name)
{
    return wizard.field(QString::fromLatin1(name)).toBool();
}

const SetAttributeWizard::Look look = {
    "SetPasscode",
    QStringLiteral(":icons/32x32/lock3.png"),
    "Text",
    false,
    [](QWizard *wizard) { return new SelectPasscodeWizardPage(wizard); },
    [](const QWizard &wizard, const char *context, const QString &object, const QString &user) {
        // noPasscode is tested first, so it decides the text even when passcodeIsValid is set too.
        const char *id = flag(wizard, "noPasscode")        ? "NoPasscode"
                         : flag(wizard, "passcodeIsValid") ? "ValidPasscode"
                                                           : "InvalidPasscode";
        return QCoreApplication::translate(context, id).arg(object, user);
    },
    [](const QWizard &wizard) {
        return flag(wizard, "noPasscode") || flag(wizard, "passcodeIsValid");
    },
};

} // namespace

SetPasscodeWizard::SetPasscodeWizard(const QString &objectName, const QString &userName,
                                     QWidget *parent)
    : SetAttributeWizard(objectName, userName, parent, look)
{
    DORVANEL_TRACE();
}

SetPasscodeWizard::~SetPasscodeWizard()
{
    DORVANEL_TRACE();
}

bool SetPasscodeWizard::noPasscode() const
{
    return flag(*this, "noPasscode");
}

bool SetPasscodeWizard::passcodeIsValid() const
{
    return flag(*this, "passcodeIsValid");
}

std::string SetPasscodeWizard::passcode() const
{
    DORVANEL_TRACE();
    // The text is converted whatever the two flags say, so a caller asks noPasscode() first.
    return keyrules::passcodeVerifier(field(QStringLiteral("passcode")).toString());
}
