#pragma once

#include "client/keys/checkboxgroupwizardpage.h"

// The months of the year in which a new key may be used: twelve bool wizard fields "january" to
// "december" under the group box "Active months", all true at first.
class SelectActiveMonthsWizardPage final : public CheckBoxGroupWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectActiveMonthsWizardPage)

public:
    explicit SelectActiveMonthsWizardPage(QWidget *parent);
    ~SelectActiveMonthsWizardPage() override;
};
