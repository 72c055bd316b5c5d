#pragma once

#include "client/keys/setattributewizard.h"

// Changes the session duration of a key on the session duration page. Finish is enabled for an
// unrestricted duration or a count other than 0.
class SetSessionDurationWizard final : public SetAttributeWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetSessionDurationWizard)

public:
    SetSessionDurationWizard(const QString &objectName, const QString &userName, QWidget *parent);
    ~SetSessionDurationWizard() override;

    // 0 minutes, 1 hours.
    int durationComboBox() const;
    int durationSpinBox() const;
    bool restrictedDuration() const;
};
