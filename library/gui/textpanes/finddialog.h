#pragma once

#include "library/gui/textpanes/searchdialog.h"

// The find dialog of every text pane: the search dialog with its title, icon and layout.
class FindDialog final : public SearchDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindDialog)

public:
    FindDialog(QTextEdit *textEdit, QWidget *parent);
    ~FindDialog() override;

protected:
    void initializeLayout() override;
};
