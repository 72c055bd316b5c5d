#pragma once

#include <string>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

// Expectations computed by Python over the system's tzdata, so that tests never type them in.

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

// The facts that tests/library/services/zoneinfoexpect.py prints for the arguments (after the script's
// path), each line split at "|"; empty when Python fails.
inline std::vector<std::vector<std::string>> zoneinfoFacts(const QStringList &arguments)
{
    QProcess python;
    python.start(qEnvironmentVariable("DORVANEL_PYTHON"),
                 QStringList{qEnvironmentVariable("DORVANEL_SOURCE_DIR") +
                             QStringLiteral("/tests/library/services/zoneinfoexpect.py")} +
                     arguments);
    std::vector<std::vector<std::string>> facts;
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        return facts;
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        std::vector<std::string> fields;
        for (const QByteArray &field : line.split('|'))
            fields.push_back(field.toStdString());
        facts.push_back(fields);
    }
    return facts;
}
