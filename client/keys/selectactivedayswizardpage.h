#pragma once

#include "client/keys/checkboxgroupwizardpage.h"

// The days of the week on which a new key may be used: seven bool wizard fields "monday" to
// "sunday" under the group box "Active days", all true at first.
class SelectActiveDaysWizardPage final : public CheckBoxGroupWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectActiveDaysWizardPage)

public:
    explicit SelectActiveDaysWizardPage(QWidget *parent);
    ~SelectActiveDaysWizardPage() override;
};
