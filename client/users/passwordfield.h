#pragma once

#include <QClipboard>
#include <QLineEdit>

class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;

// A line edit for a password (one whose text is never dragged out) that takes pasted and dropped
// text itself: the text it reads from the clipboard, the selection or the dropped data is
// overwritten once it is in the field, where the line edit's own paste and drop let their copy go
// as it is, the whole password in freed memory. Every road of a paste comes here: the paste keys,
// the context menu's Paste, a middle click where the platform has a selection, a drop. What the
// clipboard or the drag itself holds is left as it is: it is theirs.
class PasswordField final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordField)

public:
    explicit PasswordField(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Inserts the text the clipboard or the selection holds at the cursor, in place of the
    // selected text if any, as the line edit's own paste does.
    void pasteFrom(QClipboard::Mode mode);
};
