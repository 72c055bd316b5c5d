#pragma once

#include <QDate>

#include "client/keys/setattributewizard.h"

// Changes the expiration date of a key on the expiration date page. The confirmation counts the
// days from today (the local date, when the page is shown); today is said in red.
class SetExpirationDateWizard final : public SetAttributeWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetExpirationDateWizard)

public:
    SetExpirationDateWizard(const QString &objectName, const QString &userName, QWidget *parent);
    ~SetExpirationDateWizard() override;

    QDate expirationDate() const;
};
