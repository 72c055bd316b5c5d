#include "library/gui/textpanes/panemarkup.h"

#include <vector>

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>

#include "library/common/trace.h"
#include "library/gui/textpanes/textdocument.h"

namespace {

// How deep the markup's elements nest, at the most, as Qt's HTML reader nests them; and the text
// between its tags. The markup is cut into tags, comments and text exactly as that reader cuts it
// (where a tag ends, what quotes an attribute value, what a comment is), so that no tag is seen
// where the reader sees text or the other way round. An element opens a level, except those that
// the reader gives no content (img, hr, br, meta) and tags closed with "/"; a closing tag ends
// the innermost level only when it names it. The reader also ends elements that the markup leaves
// open (a paragraph before the next one, say): so it never nests deeper than counted here, but may
// nest shallower.
class NestingScan final
{
public:
    explicit NestingScan(const QString &markup) : m_text(markup), m_length(markup.size())
    {
        while (m_position < m_length) {
            const QChar c = m_text.at(m_position++);
            if (c == QLatin1Char('<'))
                readTag();
            else if (m_plainText.size() < panemarkup::maximumTextCharacters)
                m_plainText += c;
        }
    }

    int deepest() const { return m_deepest; }
    const QString &plainText() const { return m_plainText; }

private:
    bool hasPrefix(QChar c, qsizetype lookahead = 0) const
    {
        return m_position + lookahead < m_length && m_text.at(m_position + lookahead) == c;
    }

    void eatSpace()
    {
        while (m_position < m_length && m_text.at(m_position).isSpace() &&
               m_text.at(m_position) != QChar::ParagraphSeparator)
            ++m_position;
    }

    // A word, a quoted value or a name. Its entities are left as they stand: the reader takes in
    // an entity only letters, digits and "#", none of which ends a word.
    QString readWord()
    {
        QString word;
        if (hasPrefix(QLatin1Char('"'))) {
            ++m_position;
            while (m_position < m_length) {
                const QChar c = m_text.at(m_position++);
                if (c == QLatin1Char('"'))
                    break;
                word += c;
            }
        } else if (hasPrefix(QLatin1Char('\''))) {
            ++m_position;
            while (m_position < m_length) {
                const QChar c = m_text.at(m_position++);
                if (c == QLatin1Char('\'') && (word.isEmpty() || !word.endsWith(QLatin1Char('\\'))))
                    break;
                word += c;
            }
        } else {
            while (m_position < m_length) {
                const QChar c = m_text.at(m_position++);
                if (c == QLatin1Char('>') ||
                    (c == QLatin1Char('/') && hasPrefix(QLatin1Char('>'), 1)) ||
                    c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace()) {
                    --m_position;
                    break;
                }
                word += c;
            }
        }
        return word;
    }

    void readAttributes()
    {
        while (m_position < m_length) {
            eatSpace();
            if (hasPrefix(QLatin1Char('>')) || hasPrefix(QLatin1Char('/')))
                break;
            if (readWord().isEmpty())
                break;
            eatSpace();
            if (hasPrefix(QLatin1Char('='))) {
                ++m_position;
                eatSpace();
                readWord();
            }
        }
    }

    void skipPast(QChar end)
    {
        while (m_position < m_length && m_text.at(m_position++) != end) {
        }
    }

    // After "<".
    void readTag()
    {
        eatSpace();
        if (hasPrefix(QLatin1Char('!'))) {
            ++m_position;
            if (hasPrefix(QLatin1Char('-')) && hasPrefix(QLatin1Char('-'), 1)) {
                const qsizetype end = m_text.indexOf(QLatin1String("-->"), m_position + 2);
                m_position = end >= 0 ? end + 3 : m_length;
            } else {
                skipPast(QLatin1Char('>'));
            }
            return;
        }
        if (hasPrefix(QLatin1Char('/'))) {
            ++m_position;
            const QString name = readWord().toLower().trimmed();
            skipPast(QLatin1Char('>'));
            if (!m_open.empty() && m_open.back() == name && !name.contains(QLatin1Char('&')))
                m_open.pop_back();
            return;
        }
        const QString name = readWord().toLower();
        if (m_position < m_length && m_text.at(m_position).isSpace())
            readAttributes();
        bool closed = false;
        while (m_position < m_length && m_text.at(m_position) != QLatin1Char('>')) {
            if (m_text.at(m_position) == QLatin1Char('/'))
                closed = true;
            ++m_position;
        }
        ++m_position;
        if (name.isEmpty() || closed || isEmptyElement(name))
            return;
        // A name with an entity in it is one the reader reads otherwise: no closing tag ends it
        // here (one with "&" ends nothing).
        m_open.push_back(name);
        m_deepest = qMax(m_deepest, static_cast<int>(m_open.size()));
    }

    static bool isEmptyElement(const QString &name)
    {
        return name == QLatin1String("img") || name == QLatin1String("hr") ||
               name == QLatin1String("br") || name == QLatin1String("meta");
    }

    const QString &m_text;
    const qsizetype m_length;
    qsizetype m_position = 0;
    std::vector<QString> m_open;
    int m_deepest = 0;
    QString m_plainText;
};

// Whether the frame's content lays out within bounds: frames nested at most maximumFrameDepth
// deep, and the work of the paragraphs in them, added to work, at most maximumTableWork.
bool laysOutInBounds(const QTextFrame &frame, int depth, qint64 &work)
{
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (depth + 1 > panemarkup::maximumFrameDepth ||
                !laysOutInBounds(*child, depth + 1, work))
                return false;
        } else if (depth > 0) {
            work += qint64(1) << (depth - 1);
            if (work > panemarkup::maximumTableWork)
                return false;
        }
    }
    return true;
}

// Empties the document and lets fill write its new content, with no undo history, as setHtml
// would.
template <class Fill> void replaceContent(QTextDocument &document, Fill fill)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    fill(cursor);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

// Every paragraph of the document, in order, with its formats, its text and pictures and its
// lists, written at the cursor: tables and other frames are left out around their paragraphs.
void writeFlattened(const QTextDocument &from, QTextCursor &cursor)
{
    QHash<const QTextList *, QTextList *> lists;
    bool first = true;
    for (QTextBlock block = from.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(QTextFormat::ObjectIndex);
        if (first) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(block.charFormat());
            first = false;
        } else {
            cursor.insertBlock(format, block.charFormat());
        }
        if (const QTextList *list = block.textList()) {
            QTextList *&copy = lists[list];
            if (copy == nullptr)
                copy = cursor.createList(list->format());
            else
                copy->add(cursor.block());
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                cursor.insertText(fragment.text(), fragment.charFormat());
        }
    }
}

} // namespace

namespace panemarkup {

Layout setHtml(QTextDocument &document, const QString &html)
{
    DORVANEL_TRACE();
    Layout layout;
    layout.cut = html.size() > maximumCharacters;
    const QString markup = layout.cut ? html.left(maximumCharacters) : html;
    const NestingScan scan(markup);
    if (scan.deepest() > maximumNesting) {
        layout.asText = true;
        replaceContent(document,
                       [&scan](QTextCursor &cursor) { cursor.insertText(scan.plainText()); });
        return layout;
    }
    // Read first into a document that nothing lays out, to see what its layout would cost.
    TextDocument read;
    read.setHtml(markup);
    qint64 work = 0;
    if (laysOutInBounds(*read.rootFrame(), 0, work)) {
        document.setHtml(markup);
        return layout;
    }
    layout.flattened = true;
    replaceContent(document, [&read](QTextCursor &cursor) { writeFlattened(read, cursor); });
    return layout;
}

QTextDocumentFragment fragment(const QString &html, Layout *layout)
{
    DORVANEL_TRACE();
    TextDocument built;
    const Layout laidOut = setHtml(built, html);
    if (layout != nullptr)
        *layout = laidOut;
    return QTextDocumentFragment(&built);
}

} // namespace panemarkup
