#pragma once

#include <QStyledItemDelegate>

// Edits one column width of the insert-table dialog with a spin box from 20 to 1000; the line
// then holds the number.
class ColumnWidthDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColumnWidthDelegate)

public:
    static constexpr int minimumWidth = 20;
    static constexpr int maximumWidth = 1000;

    explicit ColumnWidthDelegate(QObject *parent = nullptr);
    ~ColumnWidthDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

public slots:
    // Commits the editing spin box's value and closes it.
    void commitAndCloseEditor();
};
