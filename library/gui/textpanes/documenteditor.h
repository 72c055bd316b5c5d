#pragma once

#include "library/gui/textpanes/texteditor.h"

// The editing pane of the document editor window; it behaves as every text editor does and exists
// so that the editor-window template is made once per kind of window.
class DocumentEditor final : public TextEditor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentEditor)

public:
    explicit DocumentEditor(AbstractTextEditorView *window);
    ~DocumentEditor() override;
};
