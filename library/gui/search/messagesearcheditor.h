#pragma once

#include "library/gui/search/abstractsearcheditor.h"

// The criteria editor of the message search dialogs; its subjects and predicates are the table
// subjects() (the request builders read the same numbering).
class MessageSearchEditor final : public TableSearchEditor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageSearchEditor)

public:
    explicit MessageSearchEditor(QWidget *parent = nullptr);
    ~MessageSearchEditor() override;

    static const std::vector<SearchSubject> &subjects();
};
