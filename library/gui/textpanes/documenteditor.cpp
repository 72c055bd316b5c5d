#include "library/gui/documenteditor.h"

#include "library/common/trace.h"

DocumentEditor::DocumentEditor(AbstractTextEditorView *window) : TextEditor(window)
{
    DORVANEL_TRACE();
}

DocumentEditor::~DocumentEditor()
{
    DORVANEL_TRACE();
}
