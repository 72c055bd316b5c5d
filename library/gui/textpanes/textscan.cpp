#include "library/gui/textpanes/textscan.h"

namespace {

// A character as QTextDocument::find reads it: a no-break space as a space; a paragraph or line
// break ends what came before it.
QChar asRead(QChar character)
{
    if (character == QChar::Nbsp)
        return QLatin1Char(' ');
    if (character == QLatin1Char('\n') || character == QLatin1Char('\r') ||
        character == QChar::ParagraphSeparator || character == QChar::LineSeparator)
        return QChar();
    return character;
}

bool inWord(QChar character)
{
    return !character.isNull() && character.isLetterOrNumber();
}

} // namespace

TextScan::TextScan(QTextDocument &document, const QString &text, QTextDocument::FindFlags flags)
    : m_document(document), m_text(text), m_flags(flags & ~QTextDocument::FindBackward)
{
    enter(document.firstBlock());
}

void TextScan::enter(const QTextBlock &block)
{
    m_block = block;
    m_paragraph = block.isValid() ? block.text() : QString();
    m_paragraph.replace(QChar::Nbsp, QLatin1Char(' '));
    m_blockStart = block.isValid() ? block.position() : 0;
    m_shift = 0;
    m_offset = 0;
    m_replacedEnd = -1;
    m_beforeReplacedEnd = QChar();
    m_match = -1;
}

QChar TextScan::before(qsizetype index) const
{
    if (index == m_replacedEnd)
        return m_beforeReplacedEnd;
    return index > 0 ? m_paragraph.at(index - 1) : QChar();
}

bool TextScan::next()
{
    m_match = -1;
    if (m_text.isEmpty())
        return false;
    const Qt::CaseSensitivity sensitivity =
        m_flags.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive
                                                             : Qt::CaseInsensitive;
    while (m_block.isValid()) {
        while (m_offset >= 0 && m_offset <= m_paragraph.size()) {
            const qsizetype found = m_paragraph.indexOf(m_text, m_offset, sensitivity);
            if (found < 0)
                break;
            const qsizetype end = found + m_text.size();
            if (m_flags.testFlag(QTextDocument::FindWholeWords) &&
                (inWord(before(found)) || (end < m_paragraph.size() && inWord(m_paragraph.at(end))))) {
                // Not a whole word: the search goes on past the character after it, as Qt's does.
                m_offset = end + 1;
                continue;
            }
            m_match = found;
            m_offset = end;
            return true;
        }
        // The next paragraph starts after this one's end, wherever replacements moved it.
        const int next = positionOf(m_paragraph.size()) + 1;
        enter(next < m_document.characterCount() ? m_document.findBlock(next) : QTextBlock());
    }
    return false;
}

QTextCursor TextScan::selection() const
{
    if (m_match < 0)
        return QTextCursor();
    QTextCursor match(&m_document);
    match.setPosition(positionOf(m_match));
    match.setPosition(positionOf(m_match + m_text.size()), QTextCursor::KeepAnchor);
    return match;
}

std::pair<int, int> TextScan::range() const
{
    return {positionOf(m_match), positionOf(m_match + m_text.size())};
}

QTextCursor TextScan::replace(const QString &with)
{
    if (m_match < 0)
        return QTextCursor();
    const qsizetype end = m_match + m_text.size();
    const QChar beforeMatch = before(m_match);
    // Placed inside the edit block, where it does not work out where on its line it stands.
    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    const int start = positionOf(m_match);
    cursor.setPosition(start);
    cursor.setPosition(positionOf(end), QTextCursor::KeepAnchor);
    cursor.insertText(with);
    cursor.endEditBlock();
    // What follows the match is where the inserted text ends now; the character before it is the
    // last inserted (or, with nothing inserted, the one that came before the match).
    m_shift += (cursor.position() - start) - int(m_text.size());
    m_replacedEnd = end;
    m_beforeReplacedEnd = with.isEmpty() ? beforeMatch : asRead(with.back());
    m_match = -1;
    return cursor;
}
