#pragma once

#include <string>

#include <QProcess>
#include <QString>
#include <QStringList>

// The wall-clock time ("%Y-%m-%d %H:%M:%S") of a UTC timestamp of that form in the zone that TZ
// names, from Python's zoneinfo, so that expected local times are computed, not typed in.
inline std::string pythonLocalTime(const std::string &utc)
{
    QProcess python;
    python.start(qEnvironmentVariable("DORVANEL_PYTHON"),
                 {QStringLiteral("-c"),
                  QStringLiteral(
                      "import datetime, os, sys, zoneinfo\n"
                      "t = datetime.datetime.strptime(sys.argv[1], '%Y-%m-%d %H:%M:%S')\n"
                      "t = t.replace(tzinfo=datetime.timezone.utc)\n"
                      "print(t.astimezone(zoneinfo.ZoneInfo(os.environ['TZ']))"
                      ".strftime('%Y-%m-%d %H:%M:%S'))"),
                  QString::fromStdString(utc)});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return "python failed";
    return python.readAllStandardOutput().trimmed().toStdString();
}
