/*
 * Supplies the twelve month boxes and the decoration of the page on which a key's active months
 * are chosen; the base class receives the boxes from the constructor.
 */
#include "client/keys/selectactivemonthswizardpage.h"

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"

namespace {

// Each box pairs a fixed English field name with a translated label. Code that reads the wizard's
// fields depends on the names, so only the labels may vary with the language. The list is built
// before the page exists, as an argument to the base constructor.
std::vector<CheckBoxGroupWizardPage::Box> months()
{
    return {{"january", Linguist::tr("January")},     {"february", Linguist::tr("February")},
            {"march", Linguist::tr("March")},         {"april", Linguist::tr("April")},
            {"may", Linguist::tr("May")},             {"june", Linguist::tr("June")},
            {"july", Linguist::tr("July")},           {"august", Linguist::tr("August")},
            {"september", Linguist::tr("September")}, {"october", Linguist::tr("October")},
            {"november", Linguist::tr("November")},   {"december", Linguist::tr("December")}};
}

} // namespace

SelectActiveMonthsWizardPage::SelectActiveMonthsWizardPage(QWidget *parent)
    : CheckBoxGroupWizardPage(parent, tr("ActiveMonths"), months())
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectActiveMonthsWizardPageTitle"),
                         tr("SelectActiveMonthsWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/calendar.png"));
}

SelectActiveMonthsWizardPage::~SelectActiveMonthsWizardPage()
{
    DORVANEL_TRACE();
}
