#pragma once

#include "library/gui/textpanes/searchdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The find and replace dialog of the editing pane. Replace puts the replace-with text in place of
// the pane's selection (whatever it holds; the usual road is Find, then Replace). Replace All goes
// from the document's start and replaces every match, each as its own undo step; the search goes
// on after the inserted text, so a replacement is never matched again. It takes time in line with
// the document: the document is laid out once, after the last replacement, and the pane's cursor
// is put after the last replacement and scrolled into view once. Neither replaces anything in a
// read-only pane.
class ReplaceDialog final : public SearchDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReplaceDialog)

public:
    ReplaceDialog(QTextEdit *textEdit, QWidget *parent);
    ~ReplaceDialog() override;

public slots:
    virtual void replace();
    virtual void replaceAll();

protected:
    void initializeLayout() override;

private:
    QLabel *m_replaceWithLabel;
    QPushButton *m_replacePushButton;
    QPushButton *m_replaceAllPushButton;
    QLineEdit *m_replaceWithLineEdit;
};
