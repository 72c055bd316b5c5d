/*
 * Builds a TextEditor on the given window and traces its lifetime.
 */
#include "library/gui/textpanes/messageeditor.h"

#include "library/common/trace.h"

MessageEditor::MessageEditor(AbstractTextEditorView *window) : TextEditor(window)
{
    DORVANEL_TRACE();
}

MessageEditor::~MessageEditor()
{
    DORVANEL_TRACE();
}
