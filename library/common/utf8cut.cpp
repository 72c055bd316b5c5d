/*
 * Shortens text to a size limit, in UTF-8 bytes or UTF-16 units, without splitting a character.
 */
#include "library/common/utf8cut.h"

#include <algorithm>

#include <QByteArray>
#include <QString>

#include "library/common/trace.h"

namespace common {

std::string cutUtf8(const QString &text, std::size_t maximum)
{
    DORVANEL_TRACE();
    const QByteArray utf8 = text.toUtf8();
    if (static_cast<std::size_t>(utf8.size()) <= maximum)
        return utf8.toStdString();
    // utf8[length] is the first byte dropped. For "aé" (61 C3 A9) and maximum 2, A9 is a
    // continuation byte, so length falls to 1.
    std::size_t length = maximum;
    // Back off over continuation bytes (10xxxxxx) to the start of the split character.
    while (length > 0 &&
           (static_cast<unsigned char>(utf8[static_cast<qsizetype>(length)]) & 0xC0) == 0x80)
        --length;
    return std::string(utf8.constData(), length);
}

QString cutUtf16(const QString &text, qsizetype maximum)
{
    if (text.size() <= maximum)
        return text;
    // A negative maximum counts as 0 and gives empty text.
    qsizetype length = std::max<qsizetype>(maximum, 0);
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace common
