/*
 * Creates the five editing actions as children of the window, so they live as long as it does, and
 * fills the Edit menu with them on request.
 */
#include "library/gui/abstracttexteditorview.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include "library/common/trace.h"
#include "library/gui/linguist.h"

namespace {

QAction *editAction(QObject *parent, const QString &text, const char *icon)
{
    // "undo.png" becomes ":icons/32x32/undo.png"; a missing resource gives an action without a
    // picture, not an error.
    return new QAction(QIcon(QStringLiteral(":icons/32x32/") + QLatin1String(icon)), text, parent);
}

} // namespace

AbstractTextEditorView::AbstractTextEditorView(QWidget *parent)
    : AbstractViewWindow(parent),
      m_undoAction(editAction(this, Linguist::tr("Undo"), "undo.png")),
      m_redoAction(editAction(this, Linguist::tr("Redo"), "redo.png")),
      m_cutAction(editAction(this, Linguist::tr("Cut"), "cut.png")),
      m_copyAction(editAction(this, Linguist::tr("Copy"), "copy.png")),
      m_pasteAction(editAction(this, Linguist::tr("Paste"), "clipboard_paste.png"))
{
    DORVANEL_TRACE();
}

AbstractTextEditorView::~AbstractTextEditorView()
{
    DORVANEL_TRACE();
}

void AbstractTextEditorView::initializeEditMenu()
{
    DORVANEL_TRACE();
    // The menu only refers to the actions; a second call would move them to its end, not duplicate
    // them.
    for (QAction *action : {m_undoAction, m_redoAction, m_cutAction, m_copyAction, m_pasteAction})
        editMenu()->addAction(action);
}
