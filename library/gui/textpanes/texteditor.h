#pragma once

#include "library/gui/textpanes/abstracttexteditor.h"

// The concrete editing pane of the document and message editor windows: an editor pane with a
// fixed look (wrapping at the pane's width, scroll bars always shown, a selection that looks the
// same with or without the focus) and five more commands: insert a picture, insert a table, set
// a column width, find and replace, and check spelling.
//
// Pictures are stored by file name only, as "pictures:<file name>" ("%", "#" and "?" of the name
// percent-encoded, as paneresources::pictureName writes it, so that every name reads back as the
// panes read it): the Qt search path "pictures" finds them along the user's picture directories,
// and inserting a picture from a new
// directory adds that directory to the "MachineSettings/PictureDirectories" setting (the home
// picture directory, always on the path, never) and to the search path. A picture whose name
// already stands for another file on the path is not inserted: it would be shown as that file, so
// a warning names both and asks for a rename. The picture dialog starts in the directory of the
// last picture inserted in this process while it exists, else in the user's home picture
// directory, else in ".".
//
// A read-only pane is never changed: the five commands do nothing there (no dialog opens).
class TextEditor : public AbstractTextEditor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextEditor)

public:
    explicit TextEditor(AbstractTextEditorView *window);
    ~TextEditor() override;

public slots:
    virtual void insertPicture();
    virtual void insertTable();
    // Sets the width of the cursor's table column from a dialog (20 to 9999).
    virtual void setColumnWidth();
    virtual void replaceText();
    // Runs the spell check from the document's start; the cursor is put back afterwards.
    virtual void checkSpelling();
    void hidePane();
    // Shows the pane at the document's start.
    void showPane();
    // Empties the document.
    void resetPane();

protected:
    // The picture file chosen in the open dialog, starting in the given directory; empty when
    // cancelled or when the pane went while the dialog ran.
    virtual QString getPictureFileName(const QString &startDirectory);

    // The directory the picture dialog starts in, as told above.
    static QString pictureStartDirectory();
};
