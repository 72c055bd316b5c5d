#pragma once

#include "library/gui/abstractviewwindow.h"

class QAction;

// The common base of the rich-text editor windows. It owns the editing actions that its text
// pane reads: the pane's context menu shows Undo, Redo, Cut, Copy and Paste with the states the
// window gives them, and its key sequences, drags, drops and the X11 selection follow Copy and
// Paste (see AbstractTextEditor). The constructor only creates the actions; the concrete window
// places them by calling the initializing operations.
class AbstractTextEditorView : public AbstractViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractTextEditorView)

public:
    explicit AbstractTextEditorView(QWidget *parent = nullptr);
    ~AbstractTextEditorView() override;

    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    QAction *cutAction() const { return m_cutAction; }
    QAction *copyAction() const { return m_copyAction; }
    QAction *pasteAction() const { return m_pasteAction; }

    // Puts Undo, Redo, Cut, Copy and Paste into the Edit menu, in that order.
    virtual void initializeEditMenu();

private:
    QAction *m_undoAction;
    QAction *m_redoAction;
    QAction *m_cutAction;
    QAction *m_copyAction;
    QAction *m_pasteAction;
};
