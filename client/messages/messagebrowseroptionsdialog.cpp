/*
 * Lets the user choose which messages a browser shows at activation, and keeps that choice in the
 * settings under one key. The tab checks a radio button from the stored number when it is built;
 * Ok writes the checked button's id back, while Cancel writes nothing. Button ids and stored
 * numbers are the same values, so no mapping lies between them.
 */
#include "client/messages/messagebrowseroptionsdialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/services/settings.h"

namespace {

const QString activationModeKey = QStringLiteral("MessageBrowser/Options/ActivationMode");

// These numbers are stored in the settings: changing one alters the meaning of choices already
// saved.
constexpr int allMessages = 0;
constexpr int unfiledMessages = 1;

} // namespace

MessageBrowserOptionsDialogGeneralTab::MessageBrowserOptionsDialogGeneralTab(QWidget *parent)
    : QWidget(parent), m_buttonGroup(new QButtonGroup(this)),
      m_allMessagesButton(new QRadioButton(tr("MessagesActivationModeShowAllMessages"), this)),
      m_unfiledMessagesButton(
          new QRadioButton(tr("MessagesActivationModeShowMessagesNotAssignedToFolders"), this))
{
    DORVANEL_TRACE();
    // The ids are given explicitly because QButtonGroup would otherwise assign negative ones,
    // which the constructor would not recognise when read back.
    m_buttonGroup->addButton(m_allMessagesButton, allMessages);
    m_buttonGroup->addButton(m_unfiledMessagesButton, unfiledMessages);

    auto *group = new QGroupBox(tr("MessagesActivationMode"), this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(tr("ActivationModeLabel"), group));
    groupLayout->addWidget(m_allMessagesButton);
    groupLayout->addWidget(m_unfiledMessagesButton);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(group);

    // A missing setting gives 0, and so does text that is no number, as toInt() then returns 0. A
    // stored 1 checks the second button; a stored 7 logs the warning and checks the first.
    const int stored = Settings().value(activationModeKey, allMessages).toInt();
    if (stored == unfiledMessages) {
        m_unfiledMessagesButton->setChecked(true);
        return;
    }
    if (stored != allMessages)
        qWarning("Activation mode value incorrect; using default value.");
    m_allMessagesButton->setChecked(true);
}

MessageBrowserOptionsDialogGeneralTab::~MessageBrowserOptionsDialogGeneralTab()
{
    DORVANEL_TRACE();
}

MessageBrowserOptionsDialog::MessageBrowserOptionsDialog(QWidget *parent)
    : QDialog(parent), m_tabWidget(new QTabWidget(this)), m_buttonBox(new QDialogButtonBox(this)),
      m_generalTab(new MessageBrowserOptionsDialogGeneralTab(this)),
      m_okButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    setMinimumSize(640, 240);
    setWindowTitle(tr("MessageBrowserOptionsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/window_gear.png")));
    m_tabWidget->addTab(m_generalTab, Linguist::tr("GeneralTab"));
    m_buttonBox->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_buttonBox);
    // Ok goes through saveValues(), which closes the dialog itself after writing.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &MessageBrowserOptionsDialog::saveValues);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

MessageBrowserOptionsDialog::~MessageBrowserOptionsDialog()
{
    DORVANEL_TRACE();
}

// Reads the setting, not the buttons, so a choice not yet confirmed with Ok does not show here.
int MessageBrowserOptionsDialog::GetActivationMode()
{
    DORVANEL_TRACE();
    return Settings().value(activationModeKey, allMessages).toInt();
}

void MessageBrowserOptionsDialog::saveValues()
{
    DORVANEL_TRACE();
    // checkedId() would be -1 with no button checked, but the tab's constructor checks one on
    // every path.
    Settings().setValue(activationModeKey, m_generalTab->buttonGroup()->checkedId());
    accept();
}
