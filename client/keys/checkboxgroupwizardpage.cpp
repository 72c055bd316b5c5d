/*
 * Builds a group box with one check box per entry and ties them together through the toggled
 * signal. The constructor checks the group box last, which runs toggleCheckBoxes and so checks
 * every box before the fields are registered.
 */
#include "client/keys/checkboxgroupwizardpage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "library/common/trace.h"

CheckBoxGroupWizardPage::CheckBoxGroupWizardPage(QWidget *parent, const QString &groupTitle,
                                                 const std::vector<Box> &boxes)
    : QWizardPage(parent), m_groupBox(new QGroupBox(groupTitle, this))
{
    DORVANEL_TRACE();
    auto *groupLayout = new QVBoxLayout(m_groupBox);
    for (const Box &box : boxes) {
        auto *checkBox = new QCheckBox(box.text, m_groupBox);
        groupLayout->addWidget(checkBox);
        m_checkBoxes.push_back(checkBox);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_groupBox);

    // Checked after the connection: the slot checks every box.
    m_groupBox->setCheckable(true);
    // setCheckable leaves the group box checked, and setting an unchanged state emits nothing;
    // unchecking it first makes the later check emit toggled.
    m_groupBox->setChecked(false);
    connect(m_groupBox, &QGroupBox::toggled, this, &CheckBoxGroupWizardPage::toggleCheckBoxes);
    m_groupBox->setChecked(true);

    for (std::size_t index = 0; index < boxes.size(); ++index)
        registerField(QString::fromLatin1(boxes[index].field), m_checkBoxes[index]);
}

CheckBoxGroupWizardPage::~CheckBoxGroupWizardPage()
{
    DORVANEL_TRACE();
}

// The base version would reset the fields to their initial values on Back; not calling it keeps
// the choices.
void CheckBoxGroupWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
}

void CheckBoxGroupWizardPage::toggleCheckBoxes(bool on)
{
    DORVANEL_TRACE();
    for (QCheckBox *checkBox : m_checkBoxes)
        checkBox->setChecked(on);
}
