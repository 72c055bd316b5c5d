#pragma once

#include <QString>
#include <QTime>

#include "client/keys/setattributewizard.h"

// Changes the active hours of a key on the active hours page. Finish is enabled for unrestricted
// hours, or for restricted hours that will be stored (both times valid, from before to, a region
// named); only those are confirmed as an interval.
class SetActiveHoursWizard final : public SetAttributeWizard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetActiveHoursWizard)

public:
    SetActiveHoursWizard(const QString &objectName, const QString &userName, QWidget *parent);
    ~SetActiveHoursWizard() override;

    QTime activeFrom() const;
    QTime activeTo() const;
    QString activeRegion() const;
    bool restrictedHours() const;
};
