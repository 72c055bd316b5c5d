#include "library/gui/textpanes/textmarks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QStringView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace textmarks {

namespace {

// The longest stretch a part of a line reaches out past the area to the blank before it and after
// it, so that it holds whole words.
constexpr int wordReach = 64;

// Whether every character of the text is laid out left to right in a line that goes so: no
// character that bidi ordering could move (a tab included, in such a line).
bool leftToRightAlone(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar character) {
        switch (character.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirNSM:
        case QChar::DirBN:
        case QChar::DirS:
        case QChar::DirWS:
        case QChar::DirON:
            return true;
        default:
            return false;
        }
    });
}

// The glyphs of runs, one after another: each one's font, index and place across the line.
struct Glyph
{
    QRawFont font;
    quint32 index = 0;
    qreal x = 0;
};

std::vector<Glyph> glyphsOf(const QList<QGlyphRun> &runs, qreal origin)
{
    std::vector<Glyph> glyphs;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype index = 0; index < indexes.size() && index < positions.size(); ++index)
            glyphs.push_back({run.rawFont(), indexes.at(index), positions.at(index).x() - origin});
    }
    return glyphs;
}

// Where the positions of a line lie across it, as QTextLine::cursorToX tells. A mark measured on
// the line costs the line up to it (Qt walks the line from its start), so that many marks on one
// long line cost many times the line. Only the part of the line across the area is painted
// (partAcross): its positions are measured in a layout of that part alone, taken only where it
// lays the part out as the line does (the same glyphs of the same fonts at the same places, and
// as wide), so that they cost the part, and the line is walked a few times however many marks it
// holds. Elsewhere (the part is the whole line, or it is laid out otherwise on its own), the
// line's own measure.
class LinePositions
{
public:
    // The part from..to (positions in the block) of a line laid out left to right alone.
    LinePositions(const QTextBlock &block, const QTextLine &line, int from, int to)
        : m_line(line), m_from(from), m_to(to)
    {
        if (to - from >= line.textLength())
            return;
        const QString text = block.text().mid(from, to - from);
        const QTextDocument &document = *block.document();
        auto part = std::make_unique<QTextLayout>(text, document.defaultFont(),
                                                  document.documentLayout()->paintDevice());
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::NoWrap);
        option.setAlignment(Qt::AlignLeft);
        option.setTextDirection(Qt::LeftToRight);
        part->setTextOption(option);
        QList<QTextLayout::FormatRange> formats;
        for (QTextLayout::FormatRange range : block.textFormats()) {
            const int start = std::max(range.start, from);
            const int end = std::min(range.start + range.length, to);
            if (start >= end)
                continue;
            range.start = start - from;
            range.length = end - start;
            formats.append(range);
        }
        part->setFormats(formats);
        part->beginLayout();
        QTextLine only = part->createLine();
        if (only.isValid())
            only.setNumColumns(to - from);
        part->endLayout();
        if (!only.isValid() || part->lineCount() != 1)
            return;
        m_origin = line.cursorToX(from);
        m_partOrigin = only.cursorToX(0);
        if (line.cursorToX(to) - m_origin != only.cursorToX(to - from) - m_partOrigin)
            return;
        const std::vector<Glyph> own = glyphsOf(line.glyphRuns(from, to - from), m_origin);
        const std::vector<Glyph> alone = glyphsOf(only.glyphRuns(), m_partOrigin);
        const bool same = std::equal(
            own.cbegin(), own.cend(), alone.cbegin(), alone.cend(),
            [](const Glyph &one, const Glyph &other) {
                return one.index == other.index && one.x == other.x && one.font == other.font;
            });
        if (same)
            m_part = std::move(part);
    }

    // The x of the position (in the block) on the line.
    qreal x(int position) const
    {
        if (m_part == nullptr || position < m_from || position > m_to)
            return m_line.cursorToX(position);
        return m_origin + m_part->lineAt(0).cursorToX(position - m_from) - m_partOrigin;
    }

private:
    const QTextLine m_line;
    const int m_from;
    const int m_to;
    qreal m_origin = 0;
    qreal m_partOrigin = 0;
    std::unique_ptr<QTextLayout> m_part;
};

// The part of the line (positions in the block) across the area's width, reaching out to whole
// words; the whole line when the area holds it whole or bidi ordering may move its characters.
std::pair<int, int> partAcross(const QTextBlock &block, const QTextLine &line, qreal left,
                               qreal right)
{
    const int start = line.textStart();
    const int end = start + line.textLength();
    const QRectF bounds = line.naturalTextRect();
    const QString text = block.text();
    if ((left <= bounds.left() && right >= bounds.right()) ||
        block.textDirection() != Qt::LeftToRight ||
        !leftToRightAlone(QStringView(text).mid(start, end - start)))
        return {start, end};
    int from = std::clamp(line.xToCursor(left, QTextLine::CursorOnCharacter), start, end);
    int to = std::clamp(line.xToCursor(right, QTextLine::CursorOnCharacter) + 1, start, end);
    for (int reach = 0; from > start && reach < wordReach && !text.at(from - 1).isSpace(); ++reach)
        --from;
    for (int reach = 0; to < end && reach < wordReach && !text.at(to).isSpace(); ++reach)
        ++to;
    return {from, to};
}

} // namespace

std::pair<Ranges::const_iterator, Ranges::const_iterator> within(const Ranges &marks, int from,
                                                                 int to)
{
    // Apart and in order, the marks' ends are in order too.
    const auto first = std::lower_bound(
        marks.cbegin(), marks.cend(), from,
        [](const std::pair<int, int> &mark, int position) { return mark.second <= position; });
    const auto last = std::lower_bound(
        first, marks.cend(), to,
        [](const std::pair<int, int> &mark, int position) { return mark.first < position; });
    return {first, last};
}

void paint(QPainter &painter, const QTextDocument &document, const Ranges &marks,
           const QRectF &area, const QBrush &brush)
{
    QAbstractTextDocumentLayout *const layout = document.documentLayout();
    if (marks.empty() || layout == nullptr || area.isEmpty())
        return;
    // The paragraphs from the one at the area's top to the one at its bottom (in a table, the
    // cells of the rows between them).
    const int top = layout->hitTest(area.topLeft(), Qt::FuzzyHit);
    const int bottom = layout->hitTest(area.bottomRight(), Qt::FuzzyHit);
    if (top < 0 || bottom < 0)
        return;
    const int last = std::max(top, bottom);
    for (QTextBlock block = document.findBlock(std::min(top, bottom));
         block.isValid() && block.position() <= last; block = block.next()) {
        const QTextLayout *const lines = block.layout();
        if (lines == nullptr || lines->lineCount() == 0 || !block.isVisible())
            continue;
        const QPointF at = layout->blockBoundingRect(block).topLeft();
        // The first line that ends below the area's top.
        int lower = 0;
        int upper = lines->lineCount();
        while (lower < upper) {
            const int middle = (lower + upper) / 2;
            if (at.y() + lines->lineAt(middle).rect().bottom() <= area.top())
                lower = middle + 1;
            else
                upper = middle;
        }
        for (int index = lower; index < lines->lineCount(); ++index) {
            const QTextLine line = lines->lineAt(index);
            const QRectF bounds = line.rect().translated(at);
            if (bounds.top() >= area.bottom())
                break;
            const int lineFrom = block.position() + line.textStart();
            const auto [lineFirst, lineEnd] =
                within(marks, lineFrom, lineFrom + line.textLength());
            if (lineFirst == lineEnd)
                continue;
            // The marks of the part across the area alone, measured in one walk of the line.
            const auto [partFrom, partTo] =
                partAcross(block, line, area.left() - at.x(), area.right() - at.x());
            const int from = block.position() + partFrom;
            const int to = block.position() + partTo;
            const auto [first, end] = within(marks, from, to);
            if (first == end)
                continue;
            const LinePositions positions(block, line, partFrom, partTo);
            for (auto mark = first; mark != end; ++mark) {
                const qreal start = positions.x(std::max(mark->first, from) - block.position());
                const qreal stop = positions.x(std::min(mark->second, to) - block.position());
                painter.fillRect(QRectF(QPointF(at.x() + std::min(start, stop), bounds.top()),
                                        QPointF(at.x() + std::max(start, stop), bounds.bottom())),
                                 brush);
            }
        }
    }
}

Ranges moved(const Ranges &marks, int position, int removed, int added)
{
    Ranges kept;
    kept.reserve(marks.size());
    const int end = position + removed;
    for (const std::pair<int, int> &mark : marks) {
        if (mark.second <= position)
            kept.push_back(mark);
        else if (mark.first >= end)
            kept.emplace_back(mark.first + added - removed, mark.second + added - removed);
    }
    return kept;
}

} // namespace textmarks
