#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace testsupport {

// One message of a Linguist catalogue: its context and its id (the <source> text).
using CatalogueMessage = QPair<QString, QString>;

// The messages of the program's .ts files and what went wrong reading them.
struct SourceCatalogue
{
    QHash<CatalogueMessage, QString> texts; // (context, id) -> English text
    QStringList problems;                   // unreadable files, XML errors, duplicate ids
};

// The (context, id) -> text pairs of one .ts document; an XML error is added to problems.
inline QHash<CatalogueMessage, QString> readTsDocument(const QByteArray &xml, QStringList &problems)
{
    QHash<CatalogueMessage, QString> messages;
    QXmlStreamReader reader(xml);
    QString context, source;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("name"))
            context = reader.readElementText();
        else if (reader.name() == QLatin1String("source"))
            source = reader.readElementText();
        else if (reader.name() == QLatin1String("translation"))
            messages.insert({context, source}, reader.readElementText());
    }
    if (reader.hasError())
        problems << reader.errorString();
    return messages;
}

// Every message of the *_en.ts files under client/translations of the source tree named by
// DORVANEL_SOURCE_DIR (the test environment sets it); an id found in two files is a problem.
inline SourceCatalogue readSourceCatalogue()
{
    SourceCatalogue catalogue;
    const QDir dir(qEnvironmentVariable("DORVANEL_SOURCE_DIR") +
                   QStringLiteral("/client/translations"));
    const QStringList files = dir.entryList({QStringLiteral("*_en.ts")}, QDir::Files);
    if (files.isEmpty())
        catalogue.problems << QStringLiteral("no .ts file in ") + dir.path();
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            catalogue.problems << QStringLiteral("cannot read ") + name;
            continue;
        }
        const auto messages = readTsDocument(file.readAll(), catalogue.problems);
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if (catalogue.texts.contains(it.key()))
                catalogue.problems << QStringLiteral("duplicate id %1 in %2").arg(it.key().second, name);
            catalogue.texts.insert(it.key(), it.value());
        }
    }
    return catalogue;
}

} // namespace testsupport
