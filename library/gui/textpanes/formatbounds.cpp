/*
 * Limits the sizes in a QTextFormat by looking up each of its properties in a fixed table. bound
 * is the entry point: it walks a copy of the properties, finds the row with boundsOf and lets
 * heldProperty apply the row's rule. The result is either a value, which replaces the old one if
 * it differs, or an invalid QVariant, which means the property is removed. Two rules also read a
 * second property of the same format, because the unit of a line height or letter spacing is
 * stored apart from its number. The table is the only shared state and does not change once built.
 */
#include "library/gui/textpanes/formatbounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPen>
#include <QTextFormat>
#include <QTextLength>
#include <QTextOption>

#include "library/common/utf8cut.h"

namespace formatbounds {
namespace {

// How a property is held within bounds.
enum class Rule
{
    // The value passes through whatever its type or content.
    Keep,          // no size: a colour, a brush, a style, an alignment, a flag, a name
    Number,        // a number, held between minimum and maximum
    Extent,        // a QTextLength: fixed up to maximum, a percentage up to 100
    ColumnWidths,  // a table's column widths, each an extent
    Tabs,          // a paragraph's tab stops: at most maximum of them, each a length
    Text,          // a text of at most maximum characters
    Pen,           // a pen whose width is at most maximum
    LineHeight,    // a length or a percentage, as the line height type says
    LetterSpacing, // a length or a percentage, as the letter spacing type says
};

// One row of the table. Only Number reads the minimum; the extent, tab and pen rules use 0 as
// their lower end. LineHeight and LetterSpacing rows leave both limits at 0, since heldProperty
// works theirs out from the format.
struct Bounds
{
    // A QTextFormat::Property held as int, the key type of QTextFormat::properties().
    int property;
    Rule rule;
    double minimum = 0;
    // A size for most rules, but a count of tab stops for Tabs and a count of characters for Text.
    double maximum = 0;
};

using F = QTextFormat;

// Short names for the table rows; length also limits tab positions, line heights and letter
// spacing in heldProperty.
constexpr double length = maximumLength;
constexpr double extent = maximumExtent;
constexpr double border = maximumBorder;

// Every property of QTextFormat, with its bounds.
const std::vector<Bounds> &table()
{
    // Built on the first call and kept for the life of the program. Block margins and the text
    // indent may be negative, down to -1024, while frame margins and cell paddings start at 0.
    // Properties from QTextFormat::UserProperty upwards have no row, so a format loses them in
    // bound.
    static const std::vector<Bounds> rows = {
        {F::ObjectIndex, Rule::Keep},
        {F::CssFloat, Rule::Keep},
        {F::LayoutDirection, Rule::Keep},
        {F::OutlinePen, Rule::Pen, 0, border},
        {F::BackgroundBrush, Rule::Keep},
        {F::ForegroundBrush, Rule::Keep},
        {F::BackgroundImageUrl, Rule::Keep},

        {F::BlockAlignment, Rule::Keep},
        {F::BlockTopMargin, Rule::Number, -length, length},
        {F::BlockBottomMargin, Rule::Number, -length, length},
        {F::BlockLeftMargin, Rule::Number, -length, length},
        {F::BlockRightMargin, Rule::Number, -length, length},
        {F::TextIndent, Rule::Number, -length, length},
        {F::TabPositions, Rule::Tabs, 0, 32},
        {F::BlockIndent, Rule::Number, 0, 32},
        {F::LineHeight, Rule::LineHeight},
        {F::LineHeightType, Rule::Keep},
        {F::BlockNonBreakableLines, Rule::Keep},
        {F::BlockTrailingHorizontalRulerWidth, Rule::Extent, 0, extent},
        {F::HeadingLevel, Rule::Number, 0, 6},
        {F::BlockQuoteLevel, Rule::Number, 0, 32},
        {F::BlockCodeLanguage, Rule::Text, 0, 64},
        {F::BlockCodeFence, Rule::Keep},
        {F::BlockMarker, Rule::Keep},

        {F::FontCapitalization, Rule::Keep},
        {F::FontLetterSpacing, Rule::LetterSpacing},
        {F::FontWordSpacing, Rule::Number, -length, length},
        {F::FontStyleHint, Rule::Keep},
        {F::FontStyleStrategy, Rule::Keep},
        {F::FontKerning, Rule::Keep},
        {F::FontHintingPreference, Rule::Keep},
        {F::FontFamilies, Rule::Keep},
        {F::FontStyleName, Rule::Text, 0, 64},
        {F::FontLetterSpacingType, Rule::Keep},
        {F::FontStretch, Rule::Number, 0, 400},
        {F::OldFontFamily, Rule::Keep},
        {F::FontPointSize, Rule::Number, 0, 216},
        {F::FontSizeAdjustment, Rule::Number, -3, 5},
        {F::FontWeight, Rule::Number, 1, 1000},
        {F::FontItalic, Rule::Keep},
        {F::FontUnderline, Rule::Keep},
        {F::FontOverline, Rule::Keep},
        {F::FontStrikeOut, Rule::Keep},
        {F::FontFixedPitch, Rule::Keep},
        {F::FontPixelSize, Rule::Number, 0, 288},

        {F::TextUnderlineColor, Rule::Keep},
        {F::TextVerticalAlignment, Rule::Keep},
        {F::TextOutline, Rule::Pen, 0, border},
        {F::TextUnderlineStyle, Rule::Keep},
        {F::TextToolTip, Rule::Text, 0, 64},
        {F::TextSuperScriptBaseline, Rule::Number, -100, 100},
        {F::TextSubScriptBaseline, Rule::Number, -100, 100},
        {F::TextBaselineOffset, Rule::Number, -100, 100},

        {F::IsAnchor, Rule::Keep},
        {F::AnchorHref, Rule::Text, 0, 4096},
        {F::AnchorName, Rule::Keep},
        {F::OldFontLetterSpacingType, Rule::Keep},
        {F::OldFontStretch, Rule::Number, 0, 400},
        {F::OldTextUnderlineColor, Rule::Keep},
        {F::ObjectType, Rule::Keep},

        {F::ListStyle, Rule::Keep},
        {F::ListIndent, Rule::Number, 0, 32},
        {F::ListNumberPrefix, Rule::Text, 0, 64},
        {F::ListNumberSuffix, Rule::Text, 0, 64},

        {F::FrameBorder, Rule::Number, 0, border},
        {F::FrameMargin, Rule::Number, 0, length},
        {F::FramePadding, Rule::Number, 0, length},
        {F::FrameWidth, Rule::Extent, 0, extent},
        {F::FrameHeight, Rule::Extent, 0, extent},
        {F::FrameTopMargin, Rule::Number, 0, length},
        {F::FrameBottomMargin, Rule::Number, 0, length},
        {F::FrameLeftMargin, Rule::Number, 0, length},
        {F::FrameRightMargin, Rule::Number, 0, length},
        {F::FrameBorderBrush, Rule::Keep},
        {F::FrameBorderStyle, Rule::Keep},

        {F::TableColumns, Rule::Keep},
        {F::TableColumnWidthConstraints, Rule::ColumnWidths, 0, extent},
        {F::TableCellSpacing, Rule::Number, 0, length},
        {F::TableCellPadding, Rule::Number, 0, length},
        {F::TableHeaderRowCount, Rule::Number, 0, 8},
        {F::TableBorderCollapse, Rule::Keep},

        {F::TableCellRowSpan, Rule::Keep},
        {F::TableCellColumnSpan, Rule::Keep},
        {F::TableCellTopPadding, Rule::Number, 0, length},
        {F::TableCellBottomPadding, Rule::Number, 0, length},
        {F::TableCellLeftPadding, Rule::Number, 0, length},
        {F::TableCellRightPadding, Rule::Number, 0, length},
        {F::TableCellTopBorder, Rule::Number, 0, border},
        {F::TableCellBottomBorder, Rule::Number, 0, border},
        {F::TableCellLeftBorder, Rule::Number, 0, border},
        {F::TableCellRightBorder, Rule::Number, 0, border},
        {F::TableCellTopBorderStyle, Rule::Keep},
        {F::TableCellBottomBorderStyle, Rule::Keep},
        {F::TableCellLeftBorderStyle, Rule::Keep},
        {F::TableCellRightBorderStyle, Rule::Keep},
        {F::TableCellTopBorderBrush, Rule::Keep},
        {F::TableCellBottomBorderBrush, Rule::Keep},
        {F::TableCellLeftBorderBrush, Rule::Keep},
        {F::TableCellRightBorderBrush, Rule::Keep},

        {F::ImageName, Rule::Keep},
        {F::ImageTitle, Rule::Text, 0, 64},
        {F::ImageAltText, Rule::Text, 0, 64},
        {F::ImageWidth, Rule::Number, 0, extent},
        {F::ImageHeight, Rule::Number, 0, extent},
        {F::ImageQuality, Rule::Keep},

        {F::FullWidthSelection, Rule::Keep},
        {F::PageBreakPolicy, Rule::Keep},
    };
    return rows;
}

// Searches the rows in order, so the first of two rows for one property would win. The pointer
// stays valid because the table is never changed; null means that the property has no row.
const Bounds *boundsOf(int property)
{
    const std::vector<Bounds> &rows = table();
    const auto found = std::find_if(rows.begin(), rows.end(), [property](const Bounds &row) {
        return row.property == property;
    });
    return found == rows.end() ? nullptr : &*found;
}

double held(double value, double minimum, double maximum)
{
    // NaN needs its own test: it compares false with both limits, so clamp would hand it back
    // unchanged. With limits of -1024 and 1024, 5000 becomes 1024, infinity becomes 1024 and NaN
    // becomes -1024.
    return std::isnan(value) ? minimum : std::clamp(value, minimum, maximum);
}

// A number within bounds, of the type it was stored as; an invalid value when it is no number.
QVariant heldNumber(const QVariant &value, double minimum, double maximum)
{
    // The stored type is kept because QTextFormat's typed getters check it: a heading level stored
    // as int 9 comes back as int 6, not as a double. A bool has no size to limit and passes.
    // Anything else, such as a string, gives an invalid value and so removes the property.
    switch (value.typeId()) {
    case QMetaType::Int:
        return static_cast<int>(held(value.toInt(), minimum, maximum));
    case QMetaType::Double:
        return held(value.toDouble(), minimum, maximum);
    case QMetaType::Float:
        return static_cast<float>(held(value.toFloat(), minimum, maximum));
    case QMetaType::Bool:
        return value;
    default:
        return QVariant();
    }
}

// Limits a length according to its type: a fixed 9000 becomes 8192 under the extent limit, a
// percentage of 250 becomes 100 whatever the maximum, and a negative number becomes 0. A variable
// length carries no size of its own and is returned as it is.
QTextLength heldExtent(const QTextLength &extent, double maximum)
{
    switch (extent.type()) {
    case QTextLength::FixedLength:
        return QTextLength(QTextLength::FixedLength, held(extent.rawValue(), 0, maximum));
    case QTextLength::PercentageLength:
        return QTextLength(QTextLength::PercentageLength, held(extent.rawValue(), 0, 100));
    case QTextLength::VariableLength:
        break;
    }
    return extent;
}

// The property held within its row's bounds: the value to keep, or an invalid value to take the
// property out.
QVariant heldProperty(const QTextFormat &format, int property, const Bounds &bounds)
{
    const QVariant value = format.property(property);
    switch (bounds.rule) {
    case Rule::Keep:
        return value;
    case Rule::Number:
        return heldNumber(value, bounds.minimum, bounds.maximum);
    case Rule::Extent:
        // The type is checked first, since value() on a wrong type would yield a default length
        // and not show the mismatch.
        if (value.typeId() != qMetaTypeId<QTextLength>())
            return QVariant();
        return QVariant::fromValue(heldExtent(value.value<QTextLength>(), bounds.maximum));
    case Rule::ColumnWidths: {
        // A value that cannot be read as a list gives an empty list here. That is still a valid
        // QVariant, so the property stays, with no widths in it.
        QList<QVariant> widths = value.toList();
        for (QVariant &width : widths)
            width = QVariant::fromValue(heldExtent(width.value<QTextLength>(), bounds.maximum));
        return widths;
    }
    case Rule::Tabs: {
        QList<QVariant> tabs = value.toList();
        // Keeps the first 32 stops and drops the rest. Only the position of a kept stop is
        // limited, to 0 to 1024; its type and delimiter stay.
        tabs = tabs.mid(0, static_cast<qsizetype>(bounds.maximum));
        for (QVariant &tab : tabs) {
            QTextOption::Tab stop = tab.value<QTextOption::Tab>();
            stop.position = held(stop.position, 0, length);
            tab = QVariant::fromValue(stop);
        }
        return tabs;
    }
    case Rule::Text:
        if (value.typeId() != QMetaType::QString)
            return QVariant();
        return common::cutUtf16(value.toString(), static_cast<qsizetype>(bounds.maximum));
    case Rule::Pen: {
        if (value.typeId() != QMetaType::QPen)
            return QVariant();
        // Only the width is touched, so colour, style and caps survive: a pen 100 wide becomes 64
        // wide.
        QPen pen = value.value<QPen>();
        pen.setWidthF(held(pen.widthF(), 0, bounds.maximum));
        return pen;
    }
    case Rule::LineHeight:
        // The line height type decides the unit. A stored 2000 becomes 1000 when it is
        // proportional and 1024 otherwise; a format without the type reads as 0, single height,
        // and takes the length limit.
        return heldNumber(value, 0,
                          format.intProperty(QTextFormat::LineHeightType) ==
                                  QTextBlockFormat::ProportionalHeight
                              ? 1000
                              : length);
    case Rule::LetterSpacing: {
        // PercentageSpacing is 0, which intProperty also returns for a missing property, so a
        // spacing without a type counts as a percentage. A value of -50 then becomes 0, while as
        // an absolute spacing it stays -50.
        const bool percentage =
            format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::PercentageSpacing;
        return heldNumber(value, percentage ? 0 : -length, percentage ? 400 : length);
    }
    }
    // Each rule returns inside the switch; this line ends the function for a value outside the
    // enum.
    return value;
}

} // namespace

// Changes only the format object passed in. A QTextFormat is a value, so a caller that took it
// from a document has to set it there again for the change to show.
bool bound(QTextFormat &format)
{
    bool changed = false;
    // A copy of the map, so clearing and setting properties on the format does not disturb the
    // iteration. The types that heldProperty reads for line height and letter spacing have Keep
    // rows, so the order of the keys does not affect the result.
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const Bounds *bounds = boundsOf(it.key());
        const QVariant kept =
            bounds != nullptr ? heldProperty(format, it.key(), *bounds) : QVariant();
        // Covers both a property without a row and a value whose type does not fit its rule.
        if (!kept.isValid()) {
            format.clearProperty(it.key());
            changed = true;
        } else if (kept != it.value()) {
            // Reached only when the value differs. A top margin of 5000 is written back as 1024
            // and reported as a change; on a second call 1024 equals itself and is left alone.
            format.setProperty(it.key(), kept);
            changed = true;
        }
    }
    return changed;
}

} // namespace formatbounds
