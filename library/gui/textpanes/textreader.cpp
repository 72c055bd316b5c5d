/*
 * Adds to its base class only tracing and a context menu policy set at construction.
 */
#include "library/gui/textpanes/textreader.h"

#include "library/common/trace.h"

TextReader::TextReader(QWidget *parent) : AbstractTextReader(parent)
{
    DORVANEL_TRACE();
    setContextMenuPolicy(Qt::CustomContextMenu);
}

TextReader::~TextReader()
{
    DORVANEL_TRACE();
}
