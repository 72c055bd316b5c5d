#include "library/gui/textpanes/panemarkup.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include "library/common/trace.h"
#include "library/common/utf8cut.h"
#include "library/gui/textpanes/canonicalmarkup.h"
#include "library/gui/textpanes/textdocument.h"

namespace panemarkup {
namespace {

// The HTML read into the document as canonicalmarkup writes it and held to the budget, with how.
Layout readBounded(QTextDocument &read, const QString &html, const layoutbudget::Room &room)
{
    Layout layout;
    layout.cut = html.size() > maximumCharacters;
    const canonicalmarkup::Markup canonical =
        canonicalmarkup::rewrite(layout.cut ? common::cutUtf16(html, maximumCharacters) : html);
    read.setHtml(canonical.text);
    const layoutbudget::Bounded bounded = layoutbudget::bound(read, room);
    layout.simplified = canonical.simplified || bounded.sizesLowered || bounded.runsBroken;
    layout.flattened = canonical.tablesTakenApart || bounded.flattened;
    layout.shortened = bounded.shortened;
    return layout;
}

} // namespace

Layout setHtml(QTextDocument &document, const QString &html)
{
    DORVANEL_TRACE();
    // Read straight into the document with its layout held (an empty page size lays out nothing)
    // while it is judged and held to the budget; given its page size back, it is laid out once,
    // in steps, as after setHtml.
    const QSizeF pageSize = document.pageSize();
    document.setPageSize(QSizeF(0, 0));
    const Layout layout = readBounded(document, html, layoutbudget::Room());
    document.setPageSize(pageSize);
    return layout;
}

layoutbudget::Room roomAt(const QTextCursor &cursor)
{
    DORVANEL_TRACE();
    layoutbudget::Room room;
    for (const QTextFrame *frame = cursor.currentFrame();
         frame != nullptr && frame->parentFrame() != nullptr; frame = frame->parentFrame())
        ++room.frameDepth;
    if (cursor.document() != nullptr)
        room.taken = layoutbudget::measure(*cursor.document());
    return room;
}

QTextDocumentFragment fragment(const QString &html, const layoutbudget::Room &room, Layout *layout)
{
    DORVANEL_TRACE();
    TextDocument built;
    const Layout laidOut = readBounded(built, html, room);
    if (layout != nullptr)
        *layout = laidOut;
    return QTextDocumentFragment(&built);
}

QTextDocumentFragment plainFragment(const QString &text, const layoutbudget::Room &room,
                                    Layout *layout)
{
    DORVANEL_TRACE();
    Layout laidOut;
    laidOut.cut = text.size() > maximumCharacters;
    TextDocument built;
    built.setPlainText(laidOut.cut ? common::cutUtf16(text, maximumCharacters) : text);
    const layoutbudget::Bounded bounded = layoutbudget::bound(built, room);
    laidOut.simplified = bounded.sizesLowered || bounded.runsBroken;
    laidOut.shortened = bounded.shortened;
    if (layout != nullptr)
        *layout = laidOut;
    // The text as held, no-break spaces and all (toPlainText would make them spaces).
    return QTextDocumentFragment::fromPlainText(built.toRawText());
}

} // namespace panemarkup
