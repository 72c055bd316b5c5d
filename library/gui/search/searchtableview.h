#pragma once

#include <QTableView>

class QStandardItemModel;

// The criteria table of a search dialog: one row per criterion, each row's single item holding the
// criterion under the roles 257 to 260 (see AbstractSearchDelegate), each row always showing its
// editor. A click on the column header ("+") appends a row at the bottom, a click on a row's
// header ("-") removes that row; any row can go, the last one too.
class SearchTableView : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchTableView)

public:
    explicit SearchTableView(QWidget *parent = nullptr);
    ~SearchTableView() override;

    QStandardItemModel *criteria() const { return m_model; }

public slots:
    void addRow(int section);
    void deleteRow(int row);

protected slots:
    void rowsInserted(const QModelIndex &parent, int first, int last) override;

private:
    QStandardItemModel *m_model;
};

// The criteria table of the document search dialogs.
class DocumentSearchTableView final : public SearchTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentSearchTableView)

public:
    explicit DocumentSearchTableView(QWidget *parent = nullptr);
    ~DocumentSearchTableView() override;
};

// The criteria table of the message search dialog.
class MessageSearchTableView final : public SearchTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageSearchTableView)

public:
    explicit MessageSearchTableView(QWidget *parent = nullptr);
    ~MessageSearchTableView() override;
};
