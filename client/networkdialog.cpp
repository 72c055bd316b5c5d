/*
 * Creates the network fields and the buttons of a dialog and fills the fields once, in the
 * constructor, from the saved settings. Saved values that do not fit are replaced by a usable
 * default instead of being reported. After that the widgets hold the only state, and the getters
 * read it from them at each call.
 */
#include "client/networkdialog.h"

#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/services/timezonedatabase.h"
#include "library/network/networksettings.h"
#include "library/network/servertransaction.h"

namespace {
constexpr int lowestServerPort = 1024;
constexpr int highestServerPort = 65535;
} // namespace

NetworkDialog::NetworkDialog(QWidget *parent)
    : QDialog(parent), m_serverNameLabel(new QLabel(tr("ServerName"), this)),
      m_serverPortLabel(new QLabel(tr("ServerPort"), this)),
      m_timeZoneLabel(new QLabel(tr("DefaultTimeZone"), this)),
      m_serverNameField(new QLineEdit(this)), m_serverPortField(new QSpinBox(this)),
      m_timeZoneField(new QComboBox(this)), m_okButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    // Object names stay the same whatever language the labels are in, so findChild and style
    // sheets can rely on them.
    m_serverNameField->setObjectName(QStringLiteral("serverName"));
    m_serverPortField->setObjectName(QStringLiteral("serverPort"));
    m_timeZoneField->setObjectName(QStringLiteral("defaultTimeZone"));
    m_okButton->setObjectName(QStringLiteral("ok"));
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    m_serverNameLabel->setBuddy(m_serverNameField);
    m_serverPortLabel->setBuddy(m_serverPortField);
    m_timeZoneLabel->setBuddy(m_timeZoneField);

    const network::NetworkSettings settings;
    const QString serverName = settings.getServerName();
    const quint32 serverPort = settings.getServerPort();
    const QString defaultTimeZone = settings.getDefaultTimeZone();

    if (!serverName.isEmpty())
        m_serverNameField->setText(serverName);

    // The range must come before the value: a new QSpinBox ends at 99 and would cut a saved 8080
    // down to that.
    m_serverPortField->setRange(lowestServerPort, highestServerPort);
    // An invalid saved port becomes 1024. One that passes the check but lies below 1024 is raised
    // to 1024 by the spin box itself.
    m_serverPortField->setValue(network::isValidPort(static_cast<std::int32_t>(serverPort))
                                    ? static_cast<int>(serverPort)
                                    : lowestServerPort);

    for (const std::string &region : TimeZoneDatabase::instance()->regionList())
        m_timeZoneField->addItem(QString::fromStdString(region));
    // The region must match in full and in case: a saved "europe/paris" does not find
    // "Europe/Paris" and gives -1.
    const int saved =
        m_timeZoneField->findText(defaultTimeZone, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Falls back to the first region when the saved one is not listed. If the list is empty,
    // nothing is selected and getDefaultTimeZone returns an empty string.
    m_timeZoneField->setCurrentIndex(saved >= 0 ? saved : 0);

    // The buttons only end the dialog with its result; no field is checked, so an empty server
    // name is accepted too. Both slots are virtual, so a subclass that overrides accept() is
    // called here.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

NetworkDialog::~NetworkDialog()
{
    DORVANEL_TRACE();
}

QString NetworkDialog::getServerName() const
{
    DORVANEL_TRACE();
    // Trimmed on reading, not in the field: a name of blanks alone comes back empty.
    return m_serverNameField->text().trimmed();
}

int NetworkDialog::getServerPort() const
{
    DORVANEL_TRACE();
    return m_serverPortField->value();
}

QString NetworkDialog::getDefaultTimeZone() const
{
    DORVANEL_TRACE();
    // The item text is itself the region id, so translating or decorating the entries would change
    // what callers receive.
    return m_timeZoneField->currentText();
}
