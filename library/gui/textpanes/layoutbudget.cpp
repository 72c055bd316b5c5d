#include "library/gui/textpanes/layoutbudget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include "library/common/trace.h"
#include "library/gui/textpanes/formatbounds.h"
#include "library/gui/textpanes/paneresources.h"

namespace layoutbudget {
namespace {

// The space Qt's layout gives each level of a paragraph's or a list's indent.
constexpr double indentWidth = 40;
// A line is taken as tall as its font's line spacing this many times over: a character from
// another font (a symbol, a picture of a face) may stand taller.
constexpr double lineHeightMargin = 1.25;

const QChar breakOpportunity(0x200B); // zero-width space

// The work of laying out each thing, in the work of one character.
constexpr qint64 runWork = 4;
constexpr qint64 lineWork = 16;
constexpr qint64 blockWork = 64;
constexpr qint64 cellWork = 128;
constexpr qint64 frameWork = 512;
constexpr qint64 fragmentWork = 64;
constexpr qint64 formatWork = 64;

// ---------------------------------------------------------------------------------------------
// Formats within bounds.

// Counts what the document may hold only so many of, in the order met.
class Limits final
{
public:
    // False when the format's font is one font too many.
    bool takeFont(const QTextCharFormat &format)
    {
        const QString key = format.font().key();
        if (m_fonts.contains(key))
            return true;
        if (m_fonts.size() >= maximumFonts)
            return false;
        m_fonts.insert(key);
        return true;
    }

    // Counts the float and the page break of one object of this format (a frame, a picture, a
    // paragraph), and takes out each that is one too many.
    bool takeFloatAndPageBreak(QTextFormat &format)
    {
        bool changed = false;
        if (format.hasProperty(QTextFormat::CssFloat) &&
            format.intProperty(QTextFormat::CssFloat) != QTextFrameFormat::InFlow &&
            ++m_floats > maximumFloats) {
            format.clearProperty(QTextFormat::CssFloat);
            changed = true;
        }
        if (format.intProperty(QTextFormat::PageBreakPolicy) != QTextFormat::PageBreak_Auto &&
            ++m_pageBreaks > maximumPageBreaks) {
            format.clearProperty(QTextFormat::PageBreakPolicy);
            changed = true;
        }
        return changed;
    }

private:
    QSet<QString> m_fonts;
    int m_floats = 0;
    int m_pageBreaks = 0;
};

// The formats of a document held within bounds, each judged once: by the index the document
// keeps it under, the format held, or none where it needs no change.
template <class Format> class BoundFormats final
{
public:
    explicit BoundFormats(Limits &limits) : m_limits(limits) {}

    // The format of that index within bounds; true when it differs from the format as it is.
    bool held(int index, const Format &format, Format &bounded)
    {
        auto known = m_held.constFind(index);
        if (known == m_held.constEnd()) {
            Format copy = format;
            bool changed = formatbounds::bound(copy);
            if constexpr (std::is_same_v<Format, QTextCharFormat>) {
                if (!m_limits.takeFont(copy)) {
                    for (int property = QTextFormat::FirstFontProperty;
                         property <= QTextFormat::LastFontProperty; ++property) {
                        changed = copy.hasProperty(property) || changed;
                        copy.clearProperty(property);
                    }
                }
            }
            known = m_held.insert(index, changed ? std::optional<Format>(copy) : std::nullopt);
        }
        bounded = known->value_or(format);
        return known->has_value();
    }

private:
    Limits &m_limits;
    QHash<int, std::optional<Format>> m_held;
};

void boundFrames(QTextFrame &frame, Limits &limits, bool &changed)
{
    QTextFrameFormat format = frame.frameFormat();
    bool frameChanged = formatbounds::bound(format);
    frameChanged = limits.takeFloatAndPageBreak(format) || frameChanged;
    if (frameChanged) {
        frame.setFrameFormat(format);
        changed = true;
    }
    if (auto *table = qobject_cast<QTextTable *>(&frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;
                QTextCharFormat cellFormat = cell.format();
                if (formatbounds::bound(cellFormat)) {
                    cell.setFormat(cellFormat);
                    changed = true;
                }
            }
        }
    }
    for (QTextFrame *child : frame.childFrames())
        boundFrames(*child, limits, changed);
}

// Every format of the document within bounds; true when one changed.
bool lowerSizes(QTextDocument &document)
{
    Limits limits;
    bool changed = false;
    boundFrames(*document.rootFrame(), limits, changed);

    struct CharEdit
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<CharEdit> charEdits;
    QSet<QTextList *> lists;
    BoundFormats<QTextBlockFormat> blockFormats(limits);
    BoundFormats<QTextCharFormat> charFormats(limits);
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat;
        bool blockChanged =
            blockFormats.held(block.blockFormatIndex(), block.blockFormat(), blockFormat);
        blockChanged = limits.takeFloatAndPageBreak(blockFormat) || blockChanged;
        QTextCharFormat blockCharFormat;
        const bool blockCharChanged =
            charFormats.held(block.charFormatIndex(), block.charFormat(), blockCharFormat);
        if (blockChanged || blockCharChanged) {
            cursor.setPosition(block.position());
            if (blockChanged)
                cursor.setBlockFormat(blockFormat);
            if (blockCharChanged)
                cursor.setBlockCharFormat(blockCharFormat);
            changed = true;
        }
        if (QTextList *list = block.textList())
            lists.insert(list);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format;
            bool fragmentChanged =
                charFormats.held(fragment.charFormatIndex(), fragment.charFormat(), format);
            if (format.isImageFormat())
                fragmentChanged = limits.takeFloatAndPageBreak(format) || fragmentChanged;
            if (fragmentChanged)
                charEdits.push_back({fragment.position(), fragment.length(), format});
        }
    }
    cursor.beginEditBlock();
    for (const CharEdit &edit : charEdits) {
        cursor.setPosition(edit.position);
        cursor.setPosition(edit.position + edit.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(edit.format);
        changed = true;
    }
    cursor.endEditBlock();
    for (QTextList *list : lists) {
        QTextListFormat format = list->format();
        if (formatbounds::bound(format)) {
            list->setFormat(format);
            changed = true;
        }
    }
    return changed;
}

// ---------------------------------------------------------------------------------------------
// Measuring text.

// The widths of characters in one char format, and the height of its lines.
class Ruler final
{
public:
    Ruler(const QTextDocument &document, const QTextCharFormat &format)
        : m_metrics(format.font().resolve(document.defaultFont()))
    {
        const double spacing = format.fontLetterSpacing();
        if (format.hasProperty(QTextFormat::FontLetterSpacing)) {
            if (format.fontLetterSpacingType() == QFont::PercentageSpacing)
                m_letterScale = std::max(spacing, 0.0) / 100;
            else
                m_letterAdded = spacing;
        }
        m_wordSpacing = format.fontWordSpacing();
        m_lineHeight = std::max(m_metrics.lineSpacing(), 1.0) * lineHeightMargin;
        m_ascii.fill(-1);
    }

    double advance(const QString &text, qsizetype position)
    {
        const QChar c = text.at(position);
        double width = 0;
        if (c.unicode() < 128) {
            float &known = m_ascii[c.unicode()];
            if (known < 0)
                known = static_cast<float>(m_metrics.horizontalAdvance(c));
            width = known;
        } else {
            const bool pair = c.isHighSurrogate() && position + 1 < text.size() &&
                              text.at(position + 1).isLowSurrogate();
            const char32_t code =
                pair ? QChar::surrogateToUcs4(c, text.at(position + 1)) : c.unicode();
            auto found = m_other.constFind(code);
            if (found == m_other.constEnd())
                found = m_other.insert(
                    code, m_metrics.horizontalAdvance(text.mid(position, pair ? 2 : 1)));
            width = *found;
        }
        width = width * m_letterScale + m_letterAdded;
        if (c.isSpace())
            width += m_wordSpacing;
        return std::max(width, 0.0);
    }

    double lineHeight() const { return m_lineHeight; }

private:
    QFontMetricsF m_metrics;
    double m_letterScale = 1;
    double m_letterAdded = 0;
    double m_wordSpacing = 0;
    double m_lineHeight = 0;
    std::array<float, 128> m_ascii{};
    QHash<char32_t, double> m_other;
};

// The rulers of a document, by char format.
class Rulers final
{
public:
    explicit Rulers(const QTextDocument &document) : m_document(document) {}

    Ruler &of(const QTextFragment &fragment)
    {
        std::unique_ptr<Ruler> &ruler = m_rulers[fragment.charFormatIndex()];
        if (!ruler)
            ruler = std::make_unique<Ruler>(m_document, fragment.charFormat());
        return *ruler;
    }

private:
    const QTextDocument &m_document;
    std::unordered_map<int, std::unique_ptr<Ruler>> m_rulers;
};

// The height a picture takes: as its format sizes it, or as it is.
double pictureHeight(const QTextImageFormat &format)
{
    if (format.hasProperty(QTextFormat::ImageHeight))
        return format.height();
    const QSize size = paneresources::pictureSize(QUrl(format.name()));
    if (!size.isValid() || size.width() <= 0)
        return 16;
    if (format.hasProperty(QTextFormat::ImageWidth))
        return format.width() * size.height() / size.width();
    return size.height();
}

// A stretch of a paragraph between two places where a line may break.
struct Run
{
    qsizetype start = 0;
    qsizetype end = 0;
    double width = 0;
    bool endsLine = false; // a line break follows it
};

// The runs of a paragraph, with their widths when asked for.
std::vector<Run> runsOf(const QTextBlock &block, Rulers &rulers, bool widths = true)
{
    std::vector<Run> runs;
    const QString text = block.text();
    if (text.isEmpty())
        return runs;
    // The ruler of each character, by the fragments of the paragraph.
    std::vector<Ruler *> rulerAt(widths ? static_cast<std::size_t>(text.size()) : 0, nullptr);
    for (QTextBlock::iterator it = block.begin(); widths && !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        Ruler *ruler = &rulers.of(fragment);
        const qsizetype start = fragment.position() - block.position();
        const qsizetype end = std::min<qsizetype>(start + fragment.length(), text.size());
        std::fill(rulerAt.begin() + start, rulerAt.begin() + std::max(start, end), ruler);
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = finder.toNextBoundary();
        if (end < 0 || end <= start)
            end = text.size();
        Run run;
        run.start = start;
        run.end = end;
        run.endsLine = end < text.size() &&
                       (finder.boundaryReasons() & QTextBoundaryFinder::MandatoryBreak) != 0;
        for (qsizetype i = start; widths && i < end; ++i) {
            if (text.at(i).isLowSurrogate())
                continue;
            Ruler *ruler = rulerAt[static_cast<std::size_t>(i)];
            if (ruler != nullptr)
                run.width += ruler->advance(text, i);
        }
        runs.push_back(run);
        start = end;
    }
    return runs;
}

// ---------------------------------------------------------------------------------------------
// The estimate.

// Where a block stands: how many frames deep, and in which part of the document's top level.
struct Place
{
    int depth = 0;
    QTextFrame *topLevelFrame = nullptr; // the frame below the root that holds it, if any
};

// Walks the document in order, adding up its cost; tells where the cost first passes a budget.
class Estimate final
{
public:
    Estimate(const QTextDocument &document, int frameDepth)
        : m_document(document), m_frameDepth(frameDepth), m_rulers(document)
    {}

    // Adds up the whole document. With a budget, stops at the first top-level part (a paragraph,
    // or a table or other frame) that passes it, and gives the position from which the document
    // is to be left out: the end of the part before it, or a place to break inside a paragraph
    // that passes it. -1 when the whole document fits.
    int run(const Cost *budget = nullptr)
    {
        const QTextFrameFormat root = m_document.rootFrame()->frameFormat();
        m_width = minimumWidth - 2 * (m_document.documentMargin() + std::max(root.border(), 0.0) +
                                      std::max(root.padding(), 0.0));
        QTextFrame *currentTopLevel = nullptr;
        int partStart = 0;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            const Place place = placeOf(block);
            if (budget != nullptr &&
                (place.topLevelFrame == nullptr || place.topLevelFrame != currentTopLevel)) {
                // A new part of the top level starts: whether the part before it passed.
                if (passes(*budget))
                    return std::max(partStart - 1, 0);
                partStart = place.topLevelFrame != nullptr
                                ? place.topLevelFrame->firstPosition() - 1
                                : block.position();
            }
            currentTopLevel = place.topLevelFrame;
            const int within = addBlock(block, place, budget);
            if (within >= 0)
                return within;
        }
        if (budget != nullptr && passes(*budget))
            return std::max(partStart - 1, 0);
        return -1;
    }

    const Cost &cost() const { return m_cost; }

private:
    bool passes(const Cost &budget) const
    {
        return m_cost.work > budget.work || m_cost.height > budget.height;
    }

    static qint64 multiplier(int depth)
    {
        return depth <= 0 ? 1 : qint64(1) << std::min(depth - 1, 40);
    }

    Place placeOf(const QTextBlock &block)
    {
        QTextFrame *frame = QTextCursor(block).currentFrame();
        auto known = m_places.constFind(frame);
        if (known != m_places.constEnd())
            return *known;
        Place place;
        place.depth = m_frameDepth;
        for (QTextFrame *f = frame; f != nullptr && f->parentFrame() != nullptr;
             f = f->parentFrame()) {
            ++place.depth;
            place.topLevelFrame = f;
            addFrame(*f, m_frameDepth + depthOf(*f));
        }
        m_places.insert(frame, place);
        return place;
    }

    static int depthOf(const QTextFrame &frame)
    {
        int depth = 0;
        for (const QTextFrame *f = &frame; f->parentFrame() != nullptr; f = f->parentFrame())
            ++depth;
        return depth;
    }

    // A frame's own cost, once: its borders, paddings and margins, and its cells.
    void addFrame(const QTextFrame &frame, int depth)
    {
        if (m_frames.contains(&frame))
            return;
        m_frames.insert(&frame);
        m_cost.frameDepth = std::max(m_cost.frameDepth, depth);
        m_cost.work += multiplier(depth) * frameWork;
        const QTextFrameFormat format = frame.frameFormat();
        m_cost.height +=
            2 * (std::max(format.border(), 0.0) + std::max(format.padding(), 0.0) +
                 std::max(format.topMargin(), 0.0) + std::max(format.bottomMargin(), 0.0));
        if (const auto *table = qobject_cast<const QTextTable *>(&frame)) {
            const qint64 cells = qint64(table->rows()) * table->columns();
            const QTextTableFormat tableFormat = table->format();
            m_cost.cells += cells;
            m_cost.work += multiplier(depth) * cellWork * cells;
            // Every cell alone, with the table's spacing and the cell's paddings and borders.
            m_cost.height += cells * (std::max(tableFormat.cellSpacing(), 0.0) +
                                      2 * std::max(tableFormat.cellPadding(), 0.0) +
                                      2 * std::max(format.border(), 0.0));
        }
    }

    // Adds the block; with a budget, the position inside a block that stands alone in the top
    // level from which it is to be cut, or -1.
    int addBlock(const QTextBlock &block, const Place &place, const Cost *budget)
    {
        const QTextBlockFormat format = block.blockFormat();
        const std::vector<Run> runs = runsOf(block, m_rulers);
        double lineHeight = 0;
        double pictures = 0;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            lineHeight = std::max(lineHeight, m_rulers.of(fragment).lineHeight());
            m_cost.work += multiplier(place.depth) * fragmentWork;
            if (!m_formats.contains(fragment.charFormatIndex())) {
                m_formats.insert(fragment.charFormatIndex());
                m_cost.work += formatWork;
            }
            const QTextCharFormat charFormat = fragment.charFormat();
            if (charFormat.isImageFormat())
                pictures +=
                    fragment.length() * std::max(pictureHeight(charFormat.toImageFormat()), 0.0);
        }
        if (lineHeight == 0)
            lineHeight = QFontMetricsF(block.charFormat().font().resolve(m_document.defaultFont()))
                             .lineSpacing() *
                         lineHeightMargin;
        lineHeight = heightOfLines(format, lineHeight);

        const double width = std::max(
            m_width - std::max(format.leftMargin(), 0.0) - std::max(format.rightMargin(), 0.0) -
                indentWidth *
                    (format.indent() +
                     (block.textList() != nullptr ? block.textList()->format().indent() : 0)),
            1.0);
        const bool inTable = place.depth > 0;
        const qint64 scale = multiplier(place.depth);
        const bool standsAlone = budget != nullptr && place.topLevelFrame == nullptr;

        m_cost.height +=
            std::max(format.topMargin(), 0.0) + std::max(format.bottomMargin(), 0.0) + pictures;
        // The paragraph, and its first line.
        m_cost.work += scale * (blockWork + lineWork);
        m_cost.height += lineHeight;
        double x = std::max(format.textIndent(), 0.0);
        for (const Run &run : runs) {
            qint64 runLines = 0;
            if (inTable) {
                runLines = 1;
            } else {
                if (x > 0 && x + run.width > width) {
                    runLines = 1;
                    x = 0;
                }
                const double whole = std::ceil(run.width / width);
                if (whole > 1) {
                    runLines += static_cast<qint64>(whole) - 1;
                    x = run.width - (whole - 1) * width;
                } else {
                    x += run.width;
                }
            }
            if (run.endsLine)
                x = 0;
            const qint64 lines = runLines + (run.endsLine ? 1 : 0);
            const qint64 characters = run.end - run.start;
            // Each line the run starts is found by reading what is left of the run.
            m_cost.work +=
                scale * (runWork + characters + lineWork * lines + characters * runLines / 2);
            m_cost.height += lineHeight * static_cast<double>(lines);
            if (standsAlone && passes(*budget) && &run != &runs.front())
                return block.position() + static_cast<int>(run.start);
        }
        return -1;
    }

    // The height of a line by the paragraph's line height.
    static double heightOfLines(const QTextBlockFormat &format, double fontHeight)
    {
        const double value = format.lineHeight();
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            return fontHeight * std::max(value, 0.0) / 100;
        case QTextBlockFormat::FixedHeight:
            return std::max(value, 0.0);
        case QTextBlockFormat::MinimumHeight:
            return std::max(fontHeight, value);
        case QTextBlockFormat::LineDistanceHeight:
            return std::max(fontHeight + value, 0.0);
        default:
            return fontHeight;
        }
    }

    const QTextDocument &m_document;
    const int m_frameDepth;
    Rulers m_rulers;
    double m_width = minimumWidth;
    Cost m_cost;
    QHash<QTextFrame *, Place> m_places;
    QSet<const QTextFrame *> m_frames;
    QSet<int> m_formats;
};

// ---------------------------------------------------------------------------------------------
// Holding a document to the budget.

// Empties the document and lets fill write its new content.
template <class Fill> void replaceContent(QTextDocument &document, Fill fill)
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    fill(cursor);
    cursor.endEditBlock();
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

void flatten(QTextDocument &document)
{
    const std::unique_ptr<QTextDocument> copy(document.clone());
    replaceContent(document, [&copy](QTextCursor &cursor) { writeFlattened(*copy, cursor); });
}

// A paragraph that does not wrap, one of whose lines is wider than maximumLineWidth, wraps; a
// run longer than maximumRun in a paragraph that wraps is given a place to break every
// maximumRun characters. True when anything changed.
bool breakRuns(QTextDocument &document)
{
    Rulers rulers(document);
    std::vector<int> breaks;
    QTextCursor cursor(&document);
    bool changed = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const std::vector<Run> runs = runsOf(block, rulers, format.nonBreakableLines());
        if (format.nonBreakableLines()) {
            double line = 0;
            double widest = 0;
            for (const Run &run : runs) {
                line += run.width;
                widest = std::max(widest, line);
                if (run.endsLine)
                    line = 0;
            }
            if (widest <= maximumLineWidth)
                continue;
            format.setNonBreakableLines(false);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
            changed = true;
        }
        const QString text = block.text();
        // A place to break every maximumRun - 1 characters: each run, its break with it, holds at
        // most maximumRun.
        for (const Run &run : runs) {
            for (qsizetype at = run.start + maximumRun - 1; at < run.end - 1;
                 at += maximumRun - 1) {
                // Never between the two halves of a character.
                const qsizetype place = text.at(at).isLowSurrogate() ? at - 1 : at;
                breaks.push_back(block.position() + static_cast<int>(place));
            }
        }
    }
    // From the end, so that each position still stands where it was found; in one edit, so that
    // the cursor does not lay out its paragraph again after each.
    cursor.beginEditBlock();
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        cursor.setPosition(*it);
        cursor.insertText(QString(breakOpportunity));
        changed = true;
    }
    cursor.endEditBlock();
    return changed;
}

// How deep the document's frames nest, placed so many frames deep, and how many cells its tables
// hold: its frames alone, without its text.
void addFrames(const QTextFrame &frame, int depth, Cost &cost)
{
    for (const QTextFrame *child : frame.childFrames()) {
        cost.frameDepth = std::max(cost.frameDepth, depth + 1);
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            cost.cells += qint64(table->rows()) * table->columns();
        addFrames(*child, depth + 1, cost);
    }
}

Cost frameCost(const QTextDocument &document, int frameDepth)
{
    Cost cost;
    cost.frameDepth = frameDepth;
    addFrames(*document.rootFrame(), frameDepth, cost);
    return cost;
}

// Leaves out everything from the position on.
void shortenFrom(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace

Cost measure(const QTextDocument &document, int frameDepth)
{
    DORVANEL_TRACE();
    Estimate estimate(document, frameDepth);
    estimate.run();
    return estimate.cost();
}

Bounded bound(QTextDocument &document, const Room &room)
{
    DORVANEL_TRACE();
    Bounded bounded;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    bounded.sizesLowered = lowerSizes(document);
    bounded.runsBroken = breakRuns(document);

    Cost budget;
    budget.work = maximumWork - room.taken.work;
    budget.height = maximumHeight - room.taken.height;
    const qint64 cells = maximumCells - room.taken.cells;

    // Tables and other frames too deep or with too many cells are flattened; what costs too much
    // still is flattened if it holds frames, and then shortened. Measured as placed: a paste into
    // a cell lies as deep as the cell.
    const auto framed = [&document] { return !document.rootFrame()->childFrames().isEmpty(); };
    if (framed()) {
        const Cost frames = frameCost(document, room.frameDepth);
        if (frames.frameDepth > maximumFrameDepth || frames.cells > cells) {
            flatten(document);
            bounded.flattened = true;
        }
    }
    int cut = Estimate(document, room.frameDepth).run(&budget);
    if (cut >= 0 && framed()) {
        flatten(document);
        bounded.flattened = true;
        cut = Estimate(document, room.frameDepth).run(&budget);
    }
    if (cut >= 0) {
        shortenFrom(document, cut);
        bounded.shortened = true;
    }
    document.setUndoRedoEnabled(undo);
    return bounded;
}

} // namespace layoutbudget
