#pragma once

#include <utility>

#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// The matches of a text in a document from its start onwards, found as QTextDocument::find finds
// one after the other (each search starting where the last match ended, or after what replaced
// it), in time linear in the document however long its paragraphs: each paragraph's text is read
// once, not once per match. QTextDocument::find reads the whole paragraph for every match, so a
// long paragraph with many matches costs its length times theirs.
//
// The matches are QTextDocument::find's: no-break spaces read as spaces; case folded unless
// FindCaseSensitively; with FindWholeWords, a match next to a letter or digit is passed over, and
// the search goes on one character past its end, as Qt's does. A match may be replaced, as its own
// undo step, before the next is asked for: the next search starts after the replacement, and a
// replacement that ends a word makes the next match no whole word.
//
//     TextScan scan(document, QStringLiteral("the"), flags);
//     while (scan.next())
//         scan.replace(QStringLiteral("a"));
//
// A cursor placed outside an edit block works out where on its line it stands, which in a long
// paragraph costs its length: whoever makes a cursor of each of many matches makes them inside
// one edit block (QTextCursor::beginEditBlock), where that waits until the cursor moves up or
// down.
class TextScan final
{
public:
    TextScan(QTextDocument &document, const QString &text, QTextDocument::FindFlags flags);

    // Finds the next match; false once there is none.
    bool next();
    // A cursor that selects the last match.
    QTextCursor selection() const;
    // Where the last match starts and ends in the document, without a cursor.
    std::pair<int, int> range() const;
    // Replaces the last match by the text, in an edit block of its own; the cursor returned is
    // just after what was inserted.
    QTextCursor replace(const QString &with);

private:
    // Reads the block's text, as the scan's own, from its start.
    void enter(const QTextBlock &block);
    // The document position of a character of the paragraph's text as it was read.
    int positionOf(qsizetype index) const { return m_blockStart + int(index) + m_shift; }
    // The character before the one at the index in the document as it is now (a null character
    // at a paragraph's start).
    QChar before(qsizetype index) const;

    QTextDocument &m_document;
    const QString m_text;
    const QTextDocument::FindFlags m_flags;
    QTextBlock m_block;
    // The paragraph's text as read, where it starts, how far what replaced matches in it moved
    // what follows them, and where the search goes on.
    QString m_paragraph;
    int m_blockStart = 0;
    int m_shift = 0;
    qsizetype m_offset = 0;
    // Where the last replacement ended in the text as read, and the character before it then.
    qsizetype m_replacedEnd = -1;
    QChar m_beforeReplacedEnd;
    // The last match, in the text as read.
    qsizetype m_match = -1;
};
