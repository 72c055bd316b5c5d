#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

namespace testsupport {

// The state the kernel tells of the process ('R' running or waiting for a processor, 'S' asleep,
// 'Z' dead and waiting to be taken back...), read off /proc; 0 when it is no longer there.
inline char processState(qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ...": the name may hold blanks, so read after its last ")".
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() ? 0 : line.at(close + 2);
}

// Whether the process is gone: no longer there, or dead and waiting only to be taken back.
inline bool processGone(qint64 process)
{
    const char state = processState(process);
    return state == 0 || state == 'Z' || state == 'X';
}

// The processes this one started that the kernel still lists (the layout trial helpers), read off
// /proc.
inline QList<qint64> childProcesses()
{
    QList<qint64> found;
    const qint64 self = QCoreApplication::applicationPid();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 process = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its last ")".
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == self)
            found << process;
    }
    return found;
}

} // namespace testsupport
