#pragma once

#include <QSettings>
#include <QString>

namespace network {

// The network options the user saved: the server's name and port and the default time zone.
// A short-lived settings object in user scope, native format, under the application's
// organization and application names, made wherever the options are read or written.
//
//   "NetworkSettings/ServerName"       text; empty when unset
//   "NetworkSettings/ServerPort"       unsigned; 0 when unset or not a number
//   "NetworkSettings/DefaultTimeZone"  region id; "America/New_York" when unset or empty
class NetworkSettings final : public QSettings
{
public:
    NetworkSettings();
    ~NetworkSettings() override;
    Q_DISABLE_COPY_MOVE(NetworkSettings)

    QString getServerName() const;
    quint32 getServerPort() const;
    QString getDefaultTimeZone() const;

    void setServerName(const QString &serverName);
    void setServerPort(quint32 serverPort);
    void setDefaultTimeZone(const QString &defaultTimeZone);
};

} // namespace network
