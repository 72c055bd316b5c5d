#pragma once

// An editor window over one editor class, built as the document and message editor windows build
// theirs: a document of its own in the pane, the pane as the central widget, and the menus and
// tool bars placed in the concrete windows' order. For the text-pane tests, the screenshots and
// the benchmarks.

#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/texteditorview.h"

namespace editortest {

template <class Editor>
class BuiltEditorView : public TextEditorView<Editor>
{
public:
    BuiltEditorView() : document(new TextDocument(this))
    {
        this->editor()->setDocument(document);
        this->setCentralWidget(this->editor());
        this->initializeFileMenu();
        this->initializeEditMenu();
        this->initializeViewMenu();
        this->initializeTableMenu();
        this->initializeInsertMenu();
        this->initializeFormatMenu();
        this->initializeToolsMenu();
        this->initializeStandardToolBar();
        this->initializeFormattingToolBar();
        this->initializeIconToolBar();
    }

    TextDocument *const document;
};

} // namespace editortest
