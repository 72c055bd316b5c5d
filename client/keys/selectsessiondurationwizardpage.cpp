/*
 * Builds a page that offers an unrestricted session or a limit made of a number and a unit. The
 * restricted radio's toggled signal shows or hides the number and unit together. The two are
 * separate wizard fields and are not combined here, so whoever reads the number must read the unit
 * and the restricted flag with it.
 */
#include "client/keys/selectsessiondurationwizardpage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"

namespace {

constexpr int shortestDuration = 1;
// Bounds the number alone, whichever unit is chosen: 28800 is accepted as minutes (20 days) and
// equally as hours (1200 days).
constexpr int longestDuration = 28800;
constexpr int defaultDuration = 60;

} // namespace

SelectSessionDurationWizardPage::SelectSessionDurationWizardPage(QWidget *parent)
    : QWizardPage(parent),
      m_unrestrictedRadioButton(new QRadioButton(tr("UnrestrictedDuration"), this)),
      m_restrictedRadioButton(new QRadioButton(tr("RestrictedDuration"), this)),
      m_durationLabel(new QLabel(tr("Duration"), this)), m_durationSpinBox(new QSpinBox(this)),
      m_unitsLabel(new QLabel(tr("Units"), this)), m_unitsComboBox(new QComboBox(this))
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectSessionDurationWizardPageTitle"),
                         tr("SelectSessionDurationWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/stopwatch.png"));

    m_unrestrictedRadioButton->setChecked(true);
    m_durationSpinBox->setRange(shortestDuration, longestDuration);
    m_durationSpinBox->setValue(defaultDuration);
    // The order of the items is the meaning of the "durationComboBox" field, which holds the
    // index; an item inserted before these would shift it.
    m_unitsComboBox->addItem(tr("Minutes"));
    m_unitsComboBox->addItem(tr("Hours"));
    m_unitsComboBox->setCurrentIndex(0);
    m_durationLabel->setBuddy(m_durationSpinBox);
    m_unitsLabel->setBuddy(m_unitsComboBox);

    auto *form = new QFormLayout;
    form->addRow(m_durationLabel, m_durationSpinBox);
    form->addRow(m_unitsLabel, m_unitsComboBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_unrestrictedRadioButton);
    layout->addWidget(m_restrictedRadioButton);
    layout->addWidget(wizardpage::separatorLine(this));
    layout->addLayout(form);
    layout->addStretch();

    // Registered once the widgets hold their starting values, since QWizard takes a field's
    // initial value from its widget.
    registerField(QStringLiteral("restrictedDuration"), m_restrictedRadioButton);
    registerField(QStringLiteral("durationSpinBox"), m_durationSpinBox);
    registerField(QStringLiteral("durationComboBox"), m_unitsComboBox);

    connect(m_restrictedRadioButton, &QRadioButton::toggled, this,
            &SelectSessionDurationWizardPage::toggleRestrictedDuration);
    // The restricted radio starts unchecked and has emitted nothing, so the rows are hidden by a
    // direct call.
    toggleRestrictedDuration(false);
}

SelectSessionDurationWizardPage::~SelectSessionDurationWizardPage()
{
    DORVANEL_TRACE();
}

// Without the base class call, Back does not reset the fields.
void SelectSessionDurationWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
}

void SelectSessionDurationWizardPage::toggleRestrictedDuration(bool on)
{
    DORVANEL_TRACE();
    // The casts give the braced list a single element type. Only visibility changes, so the number
    // and the unit keep their values.
    for (QWidget *widget : {static_cast<QWidget *>(m_durationLabel),
                            static_cast<QWidget *>(m_durationSpinBox),
                            static_cast<QWidget *>(m_unitsLabel),
                            static_cast<QWidget *>(m_unitsComboBox)})
        widget->setVisible(on);
}
