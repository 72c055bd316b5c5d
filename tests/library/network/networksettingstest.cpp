/*
 * Checks that network settings carry over from one object to the next, and that absent or unusable
 * values read as defaults. The fixture empties the store before each test.
 */
#include "library/network/networksettings.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using network::NetworkSettings;

namespace {

class NetworkSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Pellidor Works Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("DorvanelClient"));
        // Stored values outlive the object that wrote them; without this, a port of 8443 left by
        // one test would break the defaults test.
        NetworkSettings().clear();
    }
};

TEST_F(NetworkSettingsTest, UnsetKeysReadAsTheirDefaults)
{
    const NetworkSettings settings;
    EXPECT_EQ(settings.getServerName(), QString());
    EXPECT_EQ(settings.getServerPort(), 0U);
    EXPECT_EQ(settings.getDefaultTimeZone(), QStringLiteral("America/New_York"));
}

TEST_F(NetworkSettingsTest, StoresInUserScopeUnderThePrivateConfigDirectory)
{
    {
        // The inner scope destroys the writer, which flushes QSettings, before the reader is
        // built.
        NetworkSettings settings;
        settings.setServerName(QStringLiteral("server.example"));
        settings.setServerPort(8443);
        settings.setDefaultTimeZone(QStringLiteral("Europe/Paris"));
        EXPECT_EQ(settings.scope(), QSettings::UserScope);
        // With XDG_CONFIG_HOME unset, QDir would yield the working directory, so the variable must
        // be set beforehand.
        EXPECT_TRUE(settings.fileName().startsWith(
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).absolutePath()))
            << settings.fileName().toStdString();
    }
    const NetworkSettings settings;
    EXPECT_EQ(settings.getServerName(), QStringLiteral("server.example"));
    EXPECT_EQ(settings.getServerPort(), 8443U);
    EXPECT_EQ(settings.getDefaultTimeZone(), QStringLiteral("Europe/Paris"));
    // The raw key pins the stored name, which a matching setter and getter could change unnoticed.
    EXPECT_EQ(settings.value(QStringLiteral("NetworkSettings/ServerPort")).toUInt(), 8443U);
}

TEST_F(NetworkSettingsTest, OddStoredValuesFallBack)
{
    {
        NetworkSettings settings;
        // Goes past the typed setter to store text that has no numeric reading.
        settings.setValue(QStringLiteral("NetworkSettings/ServerPort"),
                          QStringLiteral("not a number"));
        settings.setDefaultTimeZone(QString());
    }
    const NetworkSettings settings;
    EXPECT_EQ(settings.getServerPort(), 0U);
    EXPECT_EQ(settings.getDefaultTimeZone(), QStringLiteral("America/New_York"));
}

} // namespace
