#pragma once

// GoogleTest printers for the Qt values that assertions compare most, so that a failure shows
// them as text instead of a dump of their bytes. They stand in the global namespace, beside the
// Qt types, where GoogleTest looks for them; a test includes this header before its assertions.

#include <ostream>

#include <QString>
#include <QStringList>
#include <QUrl>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(texts.at(i), out);
    }
    *out << '}';
}

inline void PrintTo(const QUrl &url, std::ostream *out)
{
    *out << '<' << url.toString().toStdString() << '>';
}
