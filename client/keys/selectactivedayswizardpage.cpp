/*
 * Supplies the seven weekday boxes and the decoration; the base class gets the boxes through its
 * constructor.
 */
#include "client/keys/selectactivedayswizardpage.h"

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"

namespace {

// The first text of each box is the wizard field's name and stays untranslated, because fields are
// looked up by it; the second is the translated label. This runs before the page is constructed,
// so it cannot use the page's members.
std::vector<CheckBoxGroupWizardPage::Box> days()
{
    return {{"monday", Linguist::tr("Monday")},       {"tuesday", Linguist::tr("Tuesday")},
            {"wednesday", Linguist::tr("Wednesday")}, {"thursday", Linguist::tr("Thursday")},
            {"friday", Linguist::tr("Friday")},       {"saturday", Linguist::tr("Saturday")},
            {"sunday", Linguist::tr("Sunday")}};
}

} // namespace

SelectActiveDaysWizardPage::SelectActiveDaysWizardPage(QWidget *parent)
    : CheckBoxGroupWizardPage(parent, tr("ActiveDays"), days())
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectActiveDaysWizardPageTitle"),
                         tr("SelectActiveDaysWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/calendar_7.png"));
}

SelectActiveDaysWizardPage::~SelectActiveDaysWizardPage()
{
    DORVANEL_TRACE();
}
