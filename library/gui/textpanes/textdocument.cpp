/*
 * Starts each document with the one shared text font, copies another document's layout settings on
 * request, and answers resource requests through paneresources, storing every answer in the
 * document.
 */
#include "library/gui/textpanes/textdocument.h"

#include <QTextOption>

#include "library/common/trace.h"
#include "library/gui/textpanes/paneresources.h"

TextDocument::TextDocument(QObject *parent) : QTextDocument(parent)
{
    DORVANEL_TRACE();
    setDefaultFont(defaultTextFont());
}

TextDocument::~TextDocument()
{
    DORVANEL_TRACE();
}

const QFont &TextDocument::defaultTextFont()
{
    DORVANEL_TRACE();
    static const QFont font(QString::fromLatin1(defaultFontFamily), defaultFontPointSize,
                            QFont::Normal, false);
    return font;
}

void TextDocument::layOutAs(const QTextDocument &other)
{
    setDefaultFont(other.defaultFont());
    setDefaultTextOption(other.defaultTextOption());
    setDocumentMargin(other.documentMargin());
    setIndentWidth(other.indentWidth());
    setUseDesignMetrics(other.useDesignMetrics());
}

QVariant TextDocument::loadResource(int type, const QUrl &name)
{
    DORVANEL_TRACE();
    const QVariant loaded = paneresources::load(type, name);
    // QTextDocument calls this only for a name it holds no valid resource for, so a picture stored
    // here is not loaded again.
    addResource(type, name, loaded);
    return loaded;
}
