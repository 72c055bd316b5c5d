#include "library/gui/textpanes/textmarks.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QPainter>
#include <QRectF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace textmarks {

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
            const int from = block.position() + line.textStart();
            const int to = from + line.textLength();
            const auto [first, end] = within(marks, from, to);
            for (auto mark = first; mark != end; ++mark) {
                const qreal start = line.cursorToX(std::max(mark->first, from) - block.position());
                const qreal stop = line.cursorToX(std::min(mark->second, to) - block.position());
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
