#pragma once

#include <string>

#include "client/keys/setattributewizard.h"

// Sets or removes the passcode of a key on the passcode page. Finish is enabled with no passcode
// or with one typed twice alike.
class SetPasscodeWizard final : public SetAttributeWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetPasscodeWizard)

public:
    SetPasscodeWizard(const QString &objectName, const QString &userName, QWidget *parent);
    ~SetPasscodeWizard() override;

    bool noPasscode() const;
    bool passcodeIsValid() const;
    // A new verifier of the chosen passcode's digest: a fresh salt on every call, so two calls
    // give two texts that both verify the passcode.
    std::string passcode() const;
};
