#include "client/users/passwordfield.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QString>

#include "client/users/passwordsecrets.h"
#include "library/common/trace.h"

PasswordField::PasswordField(QWidget *parent) : QLineEdit(parent)
{
    DORVANEL_TRACE();
}

void PasswordField::keyPressEvent(QKeyEvent *event)
{
    DORVANEL_TRACE();
    if (isReadOnly() || !event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Shift+Ctrl+Insert is a paste key only where the keys follow X11's, which paste the
    // selection with it.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
}

void PasswordField::mouseReleaseEvent(QMouseEvent *event)
{
    DORVANEL_TRACE();
    // Where there is a selection, a middle click pastes it where the press put the cursor.
    if (event->button() != Qt::MiddleButton || isReadOnly() ||
        !QGuiApplication::clipboard()->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    deselect();
    pasteFrom(QClipboard::Selection);
    event->accept();
}

void PasswordField::contextMenuEvent(QContextMenuEvent *event)
{
    DORVANEL_TRACE();
    QMenu *const menu = createStandardContextMenu();
    // The menu's Paste pastes here instead of through the line edit's own paste. The line edit
    // wires it by the slot's name or by member pointer, as Qt's version goes: the one undone
    // tells the action.
    for (QAction *const action : menu->actions()) {
        const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        const bool byPointer = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (byName || byPointer)
            connect(action, &QAction::triggered, this,
                    [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PasswordField::dropEvent(QDropEvent *event)
{
    DORVANEL_TRACE();
    QString text = event->mimeData()->text();
    // The drop cursor the drag showed goes; the text goes where it was dropped.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
    if (text.isNull() || isReadOnly()) {
        event->ignore();
    } else {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->acceptProposedAction();
        insert(text);
    }
    passwordsecrets::wipeUnshared(text);
}

void PasswordField::pasteFrom(QClipboard::Mode mode)
{
    DORVANEL_TRACE();
    QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty() || hasSelectedText())
        insert(text);
    passwordsecrets::wipeUnshared(text);
}
