#include "library/gui/textpanes/textdocument.h"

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

QVariant TextDocument::loadResource(int type, const QUrl &name)
{
    DORVANEL_TRACE();
    const QVariant loaded = paneresources::load(type, name);
    addResource(type, name, loaded);
    return loaded;
}
