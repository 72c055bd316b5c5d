#include "library/services/helpers.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTextStream>

#include "library/common/trace.h"
#include "library/services/linguist.h"

QString copyToTemporaryFile(const QString &path, QTemporaryFile &file)
{
    DORVANEL_TRACE();
    if (path.isEmpty())
        return {};
    // The resource is opened first, so that a missing resource does not create an empty file.
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    if (!file.open())
        return {};
    const QString name = QDir::toNativeSeparators(file.fileName());

    // Text that is UTF-8 already and has no byte-order mark reads back line by line as itself,
    // so it is written as it is, its last line ended; other text is decoded and written back as
    // UTF-8 line by line. (The device has already made the line ends plain.)
    const QByteArray text = resource.readAll();
    bool written = false;
    if (QByteArrayView(text).isValidUtf8() && !text.startsWith("\xEF\xBB\xBF")) {
        written = file.write(text) == text.size() &&
                  (text.isEmpty() || text.endsWith('\n') || file.write("\n", 1) == 1);
    } else {
        QTextStream in(text);
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd())
            out << in.readLine() << '\n';
        out.flush();
        written = out.status() == QTextStream::Ok;
    }
    if (!written || !file.flush()) {
        // A partial copy must not pass for the resource.
        file.resize(0);
        return {};
    }
    return name;
}

QString userDisplayName(const std::string &first, const std::string &middle,
                        const std::string &last)
{
    DORVANEL_TRACE();
    if (first.empty() || last.empty())
        return {};
    // One multi-argument arg() call, so that a "%1" inside a name is not substituted again.
    if (middle.empty())
        return QStringLiteral("%1, %2").arg(QString::fromStdString(last),
                                            QString::fromStdString(first));
    return QStringLiteral("%1, %2 %3")
        .arg(QString::fromStdString(last), QString::fromStdString(first),
             QString::fromStdString(middle));
}

QDateTime parseDateTime(const std::string &text, Qt::TimeSpec timeSpec)
{
    DORVANEL_TRACE();
    if (text.empty())
        return {};
    const QString format = Linguist::tr("QDateTimeFormat");
    const std::string cut = text.substr(0, static_cast<std::size_t>(format.size()));
    QDateTime result = QDateTime::fromString(QString::fromStdString(cut), format);
    result.setTimeSpec(timeSpec);
    return result;
}
