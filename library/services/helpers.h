#pragma once

#include <string>

#include <QDateTime>
#include <QString>

class QTemporaryFile;

// Copies the text resource at path (":resources/resource.dic") into the temporary file, which is
// created and left open, as UTF-8 lines each ended by a line feed (line ends made plain, a
// byte-order mark dropped, bytes that are not UTF-8 replaced), and returns the file's native path.
// Returns the empty text when the path is empty, when the resource or the file cannot be opened,
// or when the copy cannot be written; the file then holds no copy of the resource. The copy lives
// as long as the caller keeps the QTemporaryFile.
QString copyToTemporaryFile(const QString &path, QTemporaryFile &file);

// "last, first middle", or "last, first" without a middle name; the empty text unless the first
// and the last name are both set. The names are UTF-8.
QString userDisplayName(const std::string &first, const std::string &middle,
                        const std::string &last);

// Reads a date and time in the display format tr("QDateTimeFormat") of context Linguist
// ("yyyy-MM-dd HH:mm:ss"), ignoring anything after the seconds (a fraction, a zone mark), and
// gives it that time specifier. A null QDateTime for the empty text, an invalid one for a text that
// does not match the format.
QDateTime parseDateTime(const std::string &text, Qt::TimeSpec timeSpec);
