#pragma once

#include <QStyledItemDelegate>

// Moves a criterion row's values between its editor and the criteria table's model, under the
// roles 257 (subject), 258 (predicate), 259 (text, trimmed) and 260 (date). The editor reports
// every change (commitData), so the row always holds what the editor shows once it was changed.
class AbstractSearchDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractSearchDelegate)

public:
    enum CriterionRole
    {
        SubjectRole = 257,
        PredicateRole = 258,
        TextRole = 259,
        DateRole = 260
    };

    explicit AbstractSearchDelegate(QObject *parent = nullptr);
    ~AbstractSearchDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override = 0;
    // Only a row holding all four values sets them (subject first, so the predicate is checked
    // against the right list).
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    // Connects a new editor's changes to this delegate's commitData.
    QWidget *connectEditor(class AbstractSearchEditor *editor) const;
};

// The delegate of the document criteria tables.
class DocumentSearchDelegate final : public AbstractSearchDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentSearchDelegate)

public:
    using AbstractSearchDelegate::AbstractSearchDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};

// The delegate of the message criteria tables.
class MessageSearchDelegate final : public AbstractSearchDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageSearchDelegate)

public:
    using AbstractSearchDelegate::AbstractSearchDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};
