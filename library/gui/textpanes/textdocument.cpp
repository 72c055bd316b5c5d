#include "library/gui/textpanes/textdocument.h"

#include "library/common/trace.h"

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
