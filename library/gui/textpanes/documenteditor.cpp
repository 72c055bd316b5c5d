/*
 * Hands the window to TextEditor and adds only tracing of its lifetime.
 */
#include "library/gui/textpanes/documenteditor.h"

#include "library/common/trace.h"

DocumentEditor::DocumentEditor(AbstractTextEditorView *window) : TextEditor(window)
{
    DORVANEL_TRACE();
}

DocumentEditor::~DocumentEditor()
{
    DORVANEL_TRACE();
}
