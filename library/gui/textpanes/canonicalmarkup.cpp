#include "library/gui/textpanes/canonicalmarkup.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include <QHash>
#include <QSet>

#include "library/common/trace.h"

namespace canonicalmarkup {
namespace {

// ---------------------------------------------------------------------------------------------
// Reading the markup as Qt's HTML reader cuts it into tags, comments and text.

// A blank between the parts of a tag, as the reader skips it.
bool isSkippedBlank(QChar c)
{
    return c.isSpace() && c != QChar::ParagraphSeparator;
}

bool isAsciiBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// A stretch of the markup.
struct Span
{
    qsizetype start = 0;
    qsizetype end = 0;

    bool isEmpty() const { return end <= start; }
};

// A name or a value as the reader reads it: the text between its quotes, or a bare word.
struct Word
{
    Span text;
    char quote = 0;     // '"', '\'' or none
    bool closed = true; // a quoted word whose closing quote was found
};

struct Attribute
{
    Word key;
    bool hasValue = false;
    Word value;
    bool leftOut = false; // not written again
};

struct Token
{
    enum Kind
    {
        Text,     // text between tags, as it stands
        Verbatim, // a comment or a declaration, as it stands
        StartTag, // a start tag of the plain form
        EndTag,   // a closing tag of the plain form
        LeftOut,  // a tag not of the plain form
    };
    Kind kind = Text;
    bool exclamation = false; // a comment or declaration (left out or not)
    Span span;
    QString name; // of a start or closing tag, in lower case
    bool selfClosed = false;
    std::vector<Attribute> attributes;
};

class Reader final
{
public:
    explicit Reader(const QString &markup) : m_text(markup), m_length(markup.size()) {}

    // The next token; false at the end.
    bool next(Token &token)
    {
        if (m_position >= m_length)
            return false;
        token = Token();
        token.span.start = m_position;
        if (m_text.at(m_position) != QLatin1Char('<')) {
            const qsizetype tag = m_text.indexOf(QLatin1Char('<'), m_position);
            m_position = tag < 0 ? m_length : tag;
            token.kind = Token::Text;
        } else {
            ++m_position;
            readTag(token);
        }
        token.span.end = m_position;
        return true;
    }

    const QString &text() const { return m_text; }

private:
    QChar at(qsizetype position) const
    {
        return position < m_length ? m_text.at(position) : QChar();
    }

    // Skips blanks; false when one of them is not an ASCII blank.
    bool eatBlanks()
    {
        bool ascii = true;
        while (m_position < m_length && isSkippedBlank(m_text.at(m_position))) {
            ascii = ascii && isAsciiBlank(m_text.at(m_position));
            ++m_position;
        }
        return ascii;
    }

    // A word where the reader reads one. An entity inside it never moves where it ends: the
    // reader takes back an entity it does not know, and the characters of one it knows end no
    // word.
    Word readWord()
    {
        Word word;
        const QChar first = at(m_position);
        if (first == QLatin1Char('"') || first == QLatin1Char('\'')) {
            word.quote = first == QLatin1Char('"') ? '"' : '\'';
            word.text.start = ++m_position;
            word.closed = false;
            while (m_position < m_length) {
                const QChar c = m_text.at(m_position++);
                // In single quotes a quote after a backslash goes on.
                if (c == first && (word.quote == '"' || m_position - 1 == word.text.start ||
                                   m_text.at(m_position - 2) != QLatin1Char('\\'))) {
                    word.closed = true;
                    word.text.end = m_position - 1;
                    return word;
                }
            }
            word.text.end = m_length;
            return word;
        }
        word.text.start = m_position;
        while (m_position < m_length) {
            const QChar c = m_text.at(m_position);
            if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') ||
                c.isSpace() || (c == QLatin1Char('/') && at(m_position + 1) == QLatin1Char('>')))
                break;
            ++m_position;
        }
        word.text.end = m_position;
        return word;
    }

    void skipPast(QChar end)
    {
        while (m_position < m_length && m_text.at(m_position++) != end) {
        }
    }

    // After "<".
    void readTag(Token &token)
    {
        token.kind = Token::LeftOut;
        const qsizetype afterBracket = m_position;
        eatBlanks();
        // Only a tag whose name, "/" or "!" follows "<" at once is of the plain form.
        const bool plain = m_position == afterBracket;
        if (at(m_position) == QLatin1Char('!')) {
            token.exclamation = true;
            ++m_position;
            if (at(m_position) == QLatin1Char('-') && at(m_position + 1) == QLatin1Char('-')) {
                m_position += 2;
                const qsizetype end = m_text.indexOf(QLatin1String("-->"), m_position);
                m_position = end >= 0 ? end + 3 : m_length;
                // A comment as the reader reads it: through its first "-->".
                if (plain)
                    token.kind = Token::Verbatim;
                return;
            }
            // "<!-" and anything but "-" after it is read as a declaration too; left out, as a
            // reader that took it for a comment would read it otherwise.
            const bool declaration = at(m_position) != QLatin1Char('-');
            skipPast(QLatin1Char('>'));
            if (plain && declaration && m_text.at(m_position - 1) == QLatin1Char('>'))
                token.kind = Token::Verbatim;
            return;
        }
        if (at(m_position) == QLatin1Char('/')) {
            ++m_position;
            const Word name = readWord();
            skipPast(QLatin1Char('>'));
            if (plain && name.quote == 0 && isName(name.text)) {
                token.kind = Token::EndTag;
                token.name = nameOf(name.text);
            }
            return;
        }
        const Word name = readWord();
        bool ok =
            plain && name.quote == 0 && isName(name.text) && m_text.at(name.text.start).isLetter();
        if (m_position < m_length && m_text.at(m_position).isSpace()) {
            ok = ok && isAsciiBlank(m_text.at(m_position));
            ok = readAttributes(token) && ok;
        } else {
            // The name ends where the tag does, or at "/>".
            ok = ok && (at(m_position) == QLatin1Char('>') || at(m_position) == QLatin1Char('/'));
        }
        // The rest up to ">": blanks and one "/" at the most, which closes the element.
        bool closed = false;
        while (m_position < m_length && m_text.at(m_position) != QLatin1Char('>')) {
            const QChar c = m_text.at(m_position++);
            if (c == QLatin1Char('/'))
                ok = ok && !closed;
            else
                ok = ok && isAsciiBlank(c);
            closed = closed || c == QLatin1Char('/');
        }
        ok = ok && m_position < m_length;
        ++m_position;
        if (ok) {
            token.kind = Token::StartTag;
            token.name = nameOf(name.text);
            token.selfClosed = closed;
        }
    }

    // The attributes as the reader reads them; false when one is not of the plain form.
    bool readAttributes(Token &token)
    {
        bool ok = true;
        while (m_position < m_length) {
            ok = eatBlanks() && ok;
            const QChar c = at(m_position);
            if (c == QLatin1Char('>') || c == QLatin1Char('/'))
                break;
            Attribute attribute;
            attribute.key = readWord();
            if (attribute.key.text.isEmpty() && attribute.key.quote == 0)
                return false;
            ok = ok && attribute.key.quote == 0 && isKey(attribute.key.text);
            ok = eatBlanks() && ok;
            if (at(m_position) == QLatin1Char('=')) {
                ++m_position;
                ok = eatBlanks() && ok;
                attribute.hasValue = true;
                attribute.value = readWord();
                ok = ok && isValue(attribute.value);
            }
            // Each attribute ends at a blank, the tag's end or "/>".
            const QChar after = at(m_position);
            ok = ok &&
                 (isAsciiBlank(after) || after == QLatin1Char('>') || after == QLatin1Char('/'));
            token.attributes.push_back(attribute);
        }
        return ok;
    }

    bool isName(const Span &span) const
    {
        if (span.isEmpty() || span.end - span.start > 64)
            return false;
        for (qsizetype i = span.start; i < span.end; ++i) {
            const QChar c = m_text.at(i);
            if (!(c.unicode() < 128 &&
                  (c.isLetterOrNumber() || c == QLatin1Char(':') || c == QLatin1Char('_') ||
                   c == QLatin1Char('.') || c == QLatin1Char('-'))))
                return false;
        }
        return true;
    }

    bool isKey(const Span &span) const
    {
        return isName(span) && m_text.at(span.start) != QLatin1Char('-') &&
               m_text.at(span.start) != QLatin1Char('.') && !m_text.at(span.start).isDigit();
    }

    bool isValue(const Word &value) const
    {
        if (!value.closed)
            return false;
        for (qsizetype i = value.text.start; i < value.text.end; ++i) {
            const QChar c = m_text.at(i);
            if (value.quote == '\'' && c == QLatin1Char('\\'))
                return false;
            if (value.quote == 0 &&
                (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')))
                return false;
        }
        return true;
    }

    QString nameOf(const Span &span) const
    {
        return m_text.mid(span.start, span.end - span.start).toLower();
    }

    const QString &m_text;
    const qsizetype m_length;
    qsizetype m_position = 0;
};

// ---------------------------------------------------------------------------------------------
// What the reader makes of each element.

// The elements the rewrite treats apart from the rest.
enum class Kind
{
    Other,
    Empty,   // holds nothing: written `<name ... />`
    Picture, // holds nothing either
    Table,
    RowGroup, // thead, tbody, tfoot
    Row,
    Cell, // td, th
    Caption,
    Paragraph,
    Item,
    Term,
    Description,
    TermList,
    Body,
    Head,
    Style,
    List,
};

struct ElementKind
{
    const char *name;
    Kind kind;
    // Laid out as a block: a new paragraph does not close its way past it.
    bool block;
    // Starts a paragraph of its own (the text before it ends its paragraph).
    bool startsParagraph;
};

// Every element the rewrite treats apart, as the reader treats it.
constexpr ElementKind elementKinds[] = {
    {"blockquote", Kind::Other, true, true}, {"body", Kind::Body, true, false},
    {"br", Kind::Empty, false, false},       {"caption", Kind::Caption, true, true},
    {"center", Kind::Other, true, true},     {"dd", Kind::Description, true, true},
    {"div", Kind::Other, true, true},        {"dl", Kind::TermList, true, true},
    {"dt", Kind::Term, true, true},          {"h1", Kind::Other, true, true},
    {"h2", Kind::Other, true, true},         {"h3", Kind::Other, true, true},
    {"h4", Kind::Other, true, true},         {"h5", Kind::Other, true, true},
    {"h6", Kind::Other, true, true},         {"head", Kind::Head, true, false},
    {"hr", Kind::Empty, false, true},        {"html", Kind::Other, true, false},
    {"img", Kind::Picture, false, false},    {"li", Kind::Item, true, true},
    {"meta", Kind::Empty, false, false},     {"ol", Kind::List, true, true},
    {"p", Kind::Paragraph, true, true},      {"pre", Kind::Other, true, true},
    {"qt", Kind::Other, true, false},        {"style", Kind::Style, false, false},
    {"table", Kind::Table, true, true},      {"tbody", Kind::RowGroup, true, true},
    {"td", Kind::Cell, true, true},          {"tfoot", Kind::RowGroup, true, true},
    {"th", Kind::Cell, true, true},          {"thead", Kind::RowGroup, true, true},
    {"tr", Kind::Row, true, true},           {"ul", Kind::List, true, true},
};

const ElementKind &kindOf(const QString &name)
{
    static const ElementKind other{"", Kind::Other, false, false};
    static const QHash<QString, const ElementKind *> byName = [] {
        QHash<QString, const ElementKind *> names;
        for (const ElementKind &kind : elementKinds)
            names.insert(QLatin1String(kind.name), &kind);
        return names;
    }();
    return *byName.value(name, &other);
}

// What a picture costs the reader in putting in the pictures after it, in characters.
constexpr qint64 pictureCharacters = 16;

bool isTablePart(Kind kind)
{
    return kind == Kind::Table || kind == Kind::RowGroup || kind == Kind::Row ||
           kind == Kind::Cell || kind == Kind::Caption;
}

// How many cells a table holds, as the reader lays it out: its rows by the most columns a row
// takes, the columns of cells from rows above included.
class TableCount final
{
public:
    void startRow()
    {
        finishRow();
        ++m_rows;
        while (!m_ending.empty() && m_ending.begin()->first <= m_rows) {
            m_carried -= m_ending.begin()->second;
            m_ending.erase(m_ending.begin());
        }
        m_rowColumns = m_carried;
    }

    void addCell(int columns, int rows)
    {
        m_rowColumns += columns;
        if (rows > 1) {
            m_carried += columns;
            m_ending[m_rows + rows] += columns;
        }
    }

    qint64 cells()
    {
        finishRow();
        return m_rows * std::max<qint64>(m_columns, 1);
    }

    bool takenApart = false;

private:
    void finishRow() { m_columns = std::max(m_columns, m_rowColumns); }

    qint64 m_rows = 0;
    qint64 m_columns = 0;
    qint64 m_rowColumns = 0;
    qint64 m_carried = 0;
    std::map<qint64, qint64> m_ending; // the row below a span's last: its columns
};

struct Element
{
    QString name;
    Kind kind = Kind::Other;
    bool block = false;
    int table = -1;     // for a table part: its table
    bool style = false; // a style sheet, or inside one
};

// One step of the markup written again.
struct Step
{
    enum Kind
    {
        Copy,    // the span as it stands
        Open,    // a start tag written plainly
        OpenRow, // a row the reader would have made itself
        Close,   // the element's closing tag
    };
    Kind kind = Copy;
    Span span;
    int token = -1;
    int element = -1;
    bool selfClosed = false;
    bool style = false;
};

// A value that is a plain number: its digits alone.
int plainNumber(const QString &text, const Word &value, bool &plain)
{
    const qsizetype length = value.text.end - value.text.start;
    plain = length > 0 && length <= 9;
    for (qsizetype i = value.text.start; plain && i < value.text.end; ++i)
        plain = text.at(i).unicode() < 128 && text.at(i).isDigit();
    return plain ? text.mid(value.text.start, length).toInt() : 1;
}

QStringView keyOf(const QString &markup, const Attribute &attribute)
{
    return QStringView(markup).mid(attribute.key.text.start,
                                   attribute.key.text.end - attribute.key.text.start);
}

QStringView valueOf(const QString &markup, const Attribute &attribute)
{
    return QStringView(markup).mid(attribute.value.text.start,
                                   attribute.value.text.end - attribute.value.text.start);
}

bool isKey(QStringView key, const char *name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The attributes by which a picture may be made to float: its own alignment, its style, and the
// names a style sheet may reach it by.
bool mayFloatBy(QStringView key)
{
    return isKey(key, "align") || isKey(key, "style") || isKey(key, "class") || isKey(key, "id");
}

// How many places in style text may name a font: each "font" that is not the start of a property
// that names none ("font-size", "font-weight" and their kind), and each escape (which may spell
// one).
qsizetype fontNamings(QStringView text)
{
    static const char *const namesNone[] = {"font-size",    "font-weight",  "font-style",
                                            "font-variant", "font-stretch", "font-kerning"};
    qsizetype namings = text.count(QLatin1Char('\\'));
    for (qsizetype at = text.indexOf(QLatin1String("font"), 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(QLatin1String("font"), at + 4, Qt::CaseInsensitive)) {
        const QStringView rest = text.mid(at);
        namings +=
            std::none_of(std::begin(namesNone), std::end(namesNone),
                         [rest](const char *none) {
                             return rest.startsWith(QLatin1String(none), Qt::CaseInsensitive);
                         })
                ? 1
                : 0;
    }
    return namings;
}

class Rewriter final
{
public:
    explicit Rewriter(const QString &markup) : m_markup(markup) {}

    Markup run()
    {
        Reader reader(m_markup);
        Token token;
        while (reader.next(token))
            take(token);
        for (std::size_t table = 0; table < m_tables.size(); ++table)
            countTable(table);
        decideStyles();
        return write();
    }

private:
    const Element &top() const { return m_elements[m_open.back()]; }
    Kind topKind() const { return m_open.empty() ? Kind::Other : top().kind; }

    bool insideStyle() const { return m_styles > 0; }

    void take(Token &token)
    {
        switch (token.kind) {
        case Token::Text:
            if (insideStyle())
                countSelectors(token.span);
            m_paragraphText += token.span.end - token.span.start;
            m_steps.push_back({Step::Copy, token.span, -1, -1, false, insideStyle()});
            break;
        case Token::Verbatim:
            m_steps.push_back({Step::Copy, token.span, -1, -1, false, insideStyle()});
            break;
        case Token::LeftOut:
            // A comment or declaration shows nothing either way; a tag left out loses what it
            // would have done.
            if (!token.exclamation)
                leaveOut();
            break;
        case Token::EndTag:
            closeNamed(token.name);
            break;
        case Token::StartTag:
            m_startTags.push_back(std::move(token));
            open(static_cast<int>(m_startTags.size()) - 1);
            break;
        }
    }

    // The index in the open elements of the nearest one of one of the kinds, or -1.
    int nearest(std::initializer_list<Kind> kinds) const
    {
        for (int i = static_cast<int>(m_open.size()) - 1; i >= 0; --i) {
            const Kind kind = m_elements[m_open[i]].kind;
            if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
                return i;
        }
        return -1;
    }

    // Closes the open elements above the one at the index; that one stays open.
    void closeAbove(int index)
    {
        while (static_cast<int>(m_open.size()) > index + 1)
            closeTop();
    }

    void closeTop()
    {
        const int element = m_open.back();
        const Element &closed = m_elements[element];
        m_steps.push_back({Step::Close, {}, -1, element, false, closed.style});
        m_styles -= closed.kind == Kind::Style ? 1 : 0;
        m_captions -= closed.kind == Kind::Caption ? 1 : 0;
        if (closed.block)
            m_paragraphText = 0;
        m_open.pop_back();
    }

    void closeNamed(const QString &name)
    {
        for (int i = static_cast<int>(m_open.size()) - 1; i >= 0; --i) {
            if (m_elements[m_open[i]].name == name) {
                closeAbove(i - 1);
                return;
            }
        }
    }

    void leaveOut() { m_result.simplified = true; }

    bool closeAboveNearest(std::initializer_list<Kind> kinds)
    {
        const int holder = nearest(kinds);
        if (holder < 0)
            return false;
        closeAbove(holder);
        return true;
    }

    // Places a start tag where the reader would, closing what the reader would close; false when
    // it is left out.
    bool place(Kind kind)
    {
        // The reader lays a caption out as a paragraph before its table: no table inside one.
        if (kind == Kind::Table && m_captions > 0)
            return false;
        // Inside a table only rows (and what makes one), inside a row only cells.
        const Kind holder = topKind();
        if ((holder == Kind::Table && kind != Kind::Row && kind != Kind::RowGroup &&
             kind != Kind::Cell && kind != Kind::Caption) ||
            (holder == Kind::RowGroup && kind != Kind::Row && kind != Kind::Cell) ||
            (holder == Kind::Row && kind != Kind::Cell))
            return false;
        switch (kind) {
        case Kind::Cell: {
            const int row = nearest({Kind::Row});
            if (row >= 0) {
                closeAbove(row);
                return true;
            }
            // A cell in a table but in no row: the row the reader would make.
            if ((holder == Kind::Table || holder == Kind::RowGroup) &&
                static_cast<int>(m_open.size()) < maximumNesting) {
                openRow();
                leaveOut();
                return true;
            }
            return false;
        }
        case Kind::Row:
            return closeAboveNearest({Kind::Table, Kind::RowGroup});
        case Kind::RowGroup:
        case Kind::Caption:
            return closeAboveNearest({Kind::Table});
        case Kind::Description:
            return closeAboveNearest({Kind::Term, Kind::TermList});
        case Kind::Term:
            return closeAboveNearest({Kind::TermList});
        case Kind::Body:
            if (holder == Kind::Head)
                closeTop();
            return true;
        case Kind::Paragraph:
            // A paragraph closes the paragraph it would stand in, and what is open inside that.
            for (int i = static_cast<int>(m_open.size()) - 1; i >= 0; --i) {
                const Element &open = m_elements[m_open[i]];
                if (!open.block)
                    continue;
                if (open.kind == Kind::Paragraph)
                    closeAbove(i - 1);
                break;
            }
            return true;
        case Kind::Item:
            if (holder == Kind::Item)
                closeTop();
            return true;
        default:
            return true;
        }
    }

    int addElement(const QString &name, const ElementKind &kind)
    {
        Element element;
        element.name = name;
        element.kind = kind.kind;
        element.block = kind.block;
        element.style = insideStyle() || kind.kind == Kind::Style;
        if (kind.kind == Kind::Table) {
            m_tables.emplace_back();
            element.table = static_cast<int>(m_tables.size()) - 1;
        } else if (isTablePart(kind.kind) && !m_open.empty()) {
            element.table = top().table;
        }
        m_elements.push_back(element);
        return static_cast<int>(m_elements.size()) - 1;
    }

    void push(int element)
    {
        m_open.push_back(element);
        m_deepest = std::max(m_deepest, static_cast<int>(m_open.size()));
        m_styles += m_elements[element].kind == Kind::Style ? 1 : 0;
        m_captions += m_elements[element].kind == Kind::Caption ? 1 : 0;
    }

    void openRow()
    {
        const int element = addElement(QStringLiteral("tr"), kindOf(QStringLiteral("tr")));
        m_tables[m_elements[element].table].startRow();
        m_steps.push_back({Step::OpenRow, {}, -1, element, false, insideStyle()});
        push(element);
    }

    void open(int index)
    {
        const Token &token = m_startTags[index];
        const ElementKind &kind = kindOf(token.name);
        if (!place(kind.kind)) {
            leaveOut();
            return;
        }
        const bool empty =
            token.selfClosed || kind.kind == Kind::Empty || kind.kind == Kind::Picture;
        // Each element costs the reader its work, each list an object of its own.
        if ((!empty && static_cast<int>(m_open.size()) >= maximumNesting) ||
            m_elementCount >= maximumElements ||
            (kind.kind == Kind::List && m_lists >= maximumLists)) {
            leaveOut();
            return;
        }
        m_lists += kind.kind == Kind::List ? 1 : 0;
        if (kind.startsParagraph)
            m_paragraphText = 0;
        if (kind.kind == Kind::Picture && !placePicture(index)) {
            leaveOut();
            return;
        }
        countFonts(index);
        const int element = addElement(token.name, kind);
        const int table = m_elements[element].table;
        if (kind.kind == Kind::Row)
            m_tables[table].startRow();
        else if (kind.kind == Kind::Cell)
            m_tables[table].addCell(span(token, "colspan"), span(token, "rowspan"));
        ++m_elementCount;
        m_steps.push_back(
            {Step::Open, token.span, index, element, empty, m_elements[element].style});
        if (!empty)
            push(element);
    }

    // Whether the picture is written: the reader puts each picture in by laying out again the
    // paragraph it stands in up to it, so the pictures may cost so much in all. A picture that
    // may float past maximumFloatingPictures is written without what could float it.
    bool placePicture(int index)
    {
        m_pictureWork += m_paragraphText + 1;
        if (m_pictureWork > maximumPictureWork)
            return false;
        // A picture costs the pictures after it in its paragraph as much as so many characters.
        m_paragraphText += pictureCharacters;
        std::vector<Attribute> &attributes = m_startTags[index].attributes;
        const auto floatsBy = [this](const Attribute &attribute) {
            return mayFloatBy(keyOf(m_markup, attribute));
        };
        if (std::any_of(attributes.begin(), attributes.end(), floatsBy) &&
            ++m_floatingPictures > maximumFloatingPictures) {
            for (Attribute &attribute : attributes)
                attribute.leftOut = attribute.leftOut || floatsBy(attribute);
            leaveOut();
        }
        return true;
    }

    // The fonts the start tag's attributes may name: a style that may name a font (fontNamings),
    // or a font's face. The reader takes each font name apart the
    // slow way (it keeps them all in one hash bucket), so at most maximumFontStyles different ones
    // are written; an attribute that would add one more is left out.
    void countFonts(int index)
    {
        for (Attribute &attribute : m_startTags[index].attributes) {
            if (!attribute.hasValue)
                continue;
            const QStringView key = keyOf(m_markup, attribute);
            const QStringView value = valueOf(m_markup, attribute);
            const bool style = isKey(key, "style") && fontNamings(value) > 0;
            if (!style && !isKey(key, "face"))
                continue;
            const QString font = key.toString().toLower() + QLatin1Char(':') + value.toString();
            if (m_fontStyles.contains(font))
                continue;
            if (m_fontStyles.size() >= maximumFontStyles) {
                attribute.leftOut = true;
                leaveOut();
                continue;
            }
            m_fontStyles.insert(font);
        }
    }

    // A cell's span as it will be written: at most maximumSpan; a value that is no plain number
    // is left out (one).
    int span(const Token &token, const char *key)
    {
        for (const Attribute &attribute : token.attributes) {
            if (!attribute.hasValue || !isKey(keyOf(m_markup, attribute), key))
                continue;
            bool plain = false;
            const int value = plainNumber(m_markup, attribute.value, plain);
            if (!plain || value > maximumSpan)
                leaveOut();
            return std::clamp(value, 1, maximumSpan);
        }
        return 1;
    }

    // Whether the table stays: within maximumTables and, with the tables before it that stay,
    // within maximumCells.
    void countTable(std::size_t index)
    {
        TableCount &table = m_tables[index];
        const qint64 cells = table.cells();
        if (index >= static_cast<std::size_t>(maximumTables) || m_cells + cells > maximumCells) {
            table.takenApart = true;
            m_result.tablesTakenApart = true;
            leaveOut();
        } else {
            m_cells += cells;
        }
    }

    // The selectors of style sheet text, and the fonts it may name (each mention of a font, and
    // each escape).
    void countSelectors(const Span &span)
    {
        const QStringView text = QStringView(m_markup).mid(span.start, span.end - span.start);
        for (const QChar c : text) {
            if (c == QLatin1Char('{') || c == QLatin1Char(','))
                ++m_selectors;
        }
        m_sheetFonts += fontNamings(text);
    }

    void decideStyles()
    {
        qint64 sheets = 0;
        for (const Element &element : m_elements)
            sheets += element.kind == Kind::Style ? 1 : 0;
        const qint64 work = (m_selectors + sheets) * m_elementCount * (m_deepest + 8) / 8;
        // A style sheet could float the pictures written without what floats them, or name fonts
        // past the bound.
        m_leaveOutStyles = work > maximumStyleWork ||
                           (sheets > 0 && m_floatingPictures > maximumFloatingPictures) ||
                           m_fontStyles.size() + m_sheetFonts > maximumFontStyles;
        if (m_leaveOutStyles)
            leaveOut();
    }

    bool takenApart(int element) const
    {
        const int table = m_elements[element].table;
        return table >= 0 && m_tables[table].takenApart;
    }

    Markup write()
    {
        QString &out = m_result.text;
        out.reserve(m_markup.size() + m_markup.size() / 8);
        for (const Step &step : m_steps) {
            if (step.style && m_leaveOutStyles)
                continue;
            switch (step.kind) {
            case Step::Copy:
                out += QStringView(m_markup).mid(step.span.start, step.span.end - step.span.start);
                break;
            case Step::Open:
                if (takenApart(step.element))
                    out += step.selfClosed ? QLatin1String("<div />") : QLatin1String("<div>");
                else
                    writeStartTag(m_startTags[step.token], step.selfClosed, out);
                break;
            case Step::OpenRow:
                out += takenApart(step.element) ? QLatin1String("<div>") : QLatin1String("<tr>");
                break;
            case Step::Close:
                out += QLatin1String("</");
                out += takenApart(step.element) ? QStringLiteral("div")
                                                : m_elements[step.element].name;
                out += QLatin1Char('>');
                break;
            }
        }
        return m_result;
    }

    void writeStartTag(const Token &token, bool selfClosed, QString &out) const
    {
        out += QLatin1Char('<');
        out += token.name;
        const bool cell = kindOf(token.name).kind == Kind::Cell;
        for (const Attribute &attribute : token.attributes) {
            const QStringView key = keyOf(m_markup, attribute);
            if (attribute.leftOut)
                continue;
            out += QLatin1Char(' ');
            out += key;
            if (!attribute.hasValue)
                continue;
            out += QLatin1Char('=');
            if (cell && (isKey(key, "colspan") || isKey(key, "rowspan"))) {
                bool plain = false;
                const int span = plainNumber(m_markup, attribute.value, plain);
                out += QLatin1Char('"') + QString::number(std::clamp(span, 1, maximumSpan)) +
                       QLatin1Char('"');
                continue;
            }
            // A bare value is quoted; a quoted one keeps its quotes, as single quotes keep their
            // entities as written and double quotes read them.
            const QChar quote =
                attribute.value.quote == '\'' ? QLatin1Char('\'') : QLatin1Char('"');
            out += quote;
            out += valueOf(m_markup, attribute);
            out += quote;
        }
        out += selfClosed ? QLatin1String(" />") : QLatin1String(">");
    }

    const QString &m_markup;
    std::vector<Token> m_startTags; // the start tags written plainly, by their steps
    std::vector<Element> m_elements;
    std::vector<int> m_open;
    std::vector<Step> m_steps;
    std::vector<TableCount> m_tables;
    qint64 m_cells = 0;
    qint64 m_selectors = 0;
    qint64 m_elementCount = 0;
    qint64 m_paragraphText = 0; // the characters of the paragraph so far, as far as is known
    qint64 m_pictureWork = 0;
    int m_floatingPictures = 0;
    QSet<QString> m_fontStyles;
    qint64 m_sheetFonts = 0;
    int m_lists = 0;
    int m_styles = 0;   // style sheets open
    int m_captions = 0; // captions open
    int m_deepest = 0;
    bool m_leaveOutStyles = false;
    Markup m_result;
};

} // namespace

Markup rewrite(const QString &markup)
{
    DORVANEL_TRACE();
    return Rewriter(markup).run();
}

} // namespace canonicalmarkup
