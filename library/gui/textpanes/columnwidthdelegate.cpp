/*
 * Edits a column width in place: the spin box is filled from the index's display text, and its
 * value goes back through the model's edit role. When editing finishes, the spin box's signal runs
 * the slot that has the view commit and close.
 */
#include "library/gui/textpanes/columnwidthdelegate.h"

#include <QSpinBox>

#include "library/common/trace.h"

ColumnWidthDelegate::ColumnWidthDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    DORVANEL_TRACE();
}

ColumnWidthDelegate::~ColumnWidthDelegate()
{
    DORVANEL_TRACE();
}

QWidget *ColumnWidthDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    DORVANEL_TRACE();
    Q_UNUSED(option)
    Q_UNUSED(index)
    auto *editor = new QSpinBox(parent);
    editor->setRange(minimumWidth, maximumWidth);
    connect(editor, &QSpinBox::editingFinished, this, &ColumnWidthDelegate::commitAndCloseEditor);
    return editor;
}

void ColumnWidthDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    DORVANEL_TRACE();
    // Text that is no number converts to 0, which the spin box's range raises to 20; 5000 would
    // become 1000.
    if (auto *spinBox = qobject_cast<QSpinBox *>(editor))
        spinBox->setValue(index.data(Qt::DisplayRole).toString().toInt());
}

void ColumnWidthDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    DORVANEL_TRACE();
    if (auto *spinBox = qobject_cast<QSpinBox *>(editor))
        model->setData(index, spinBox->value(), Qt::EditRole);
}

void ColumnWidthDelegate::commitAndCloseEditor()
{
    DORVANEL_TRACE();
    // The sender is known only while a signal runs this slot, so a direct call does nothing.
    auto *editor = qobject_cast<QSpinBox *>(sender());
    if (editor == nullptr)
        return;
    // Commit goes first, while the editor still holds the value to store.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
