#pragma once

#include "library/gui/search/abstractsearcheditor.h"

// The criteria editor of the document search dialogs; its subjects and predicates are the table
// subjects() (the request builders read the same numbering).
class DocumentSearchEditor final : public TableSearchEditor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentSearchEditor)

public:
    explicit DocumentSearchEditor(QWidget *parent = nullptr);
    ~DocumentSearchEditor() override;

    static const std::vector<SearchSubject> &subjects();
};
