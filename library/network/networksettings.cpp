/*
 * Reads and writes three user options through the QSettings base, with one key constant per option
 * shared by its getter and setter. The getters convert the stored value at each call, while the
 * setters store what they are given without checking it.
 */
#include "library/network/networksettings.h"

#include "library/common/trace.h"

namespace network {
namespace {

const QString serverNameKey = QStringLiteral("NetworkSettings/ServerName");
const QString serverPortKey = QStringLiteral("NetworkSettings/ServerPort");
const QString defaultTimeZoneKey = QStringLiteral("NetworkSettings/DefaultTimeZone");

} // namespace

NetworkSettings::NetworkSettings()
{
    DORVANEL_TRACE();
}

NetworkSettings::~NetworkSettings()
{
    DORVANEL_TRACE();
}

QString NetworkSettings::getServerName() const
{
    DORVANEL_TRACE();
    return value(serverNameKey).toString();
}

quint32 NetworkSettings::getServerPort() const
{
    DORVANEL_TRACE();
    bool number = false;
    const uint port = value(serverPortKey).toUInt(&number);
    // Stored text "8443" gives 8443 and "abc" gives 0; the range is not checked here.
    return number ? port : 0;
}

QString NetworkSettings::getDefaultTimeZone() const
{
    DORVANEL_TRACE();
    const QString zone = value(defaultTimeZoneKey).toString();
    // Because empty counts as unset, saving an empty zone brings the default back.
    return zone.isEmpty() ? QStringLiteral("America/New_York") : zone;
}

void NetworkSettings::setServerName(const QString &serverName)
{
    DORVANEL_TRACE();
    setValue(serverNameKey, serverName);
}

void NetworkSettings::setServerPort(quint32 serverPort)
{
    DORVANEL_TRACE();
    setValue(serverPortKey, serverPort);
}

void NetworkSettings::setDefaultTimeZone(const QString &defaultTimeZone)
{
    DORVANEL_TRACE();
    setValue(defaultTimeZoneKey, defaultTimeZone);
}

} // namespace network
