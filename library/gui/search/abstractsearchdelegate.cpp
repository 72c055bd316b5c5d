/*
 * Carries the four values of a criterion between a table row and the editor widget opened on it. A
 * concrete delegate creates its editor and passes it through connectEditor, which forwards the
 * editor's commitData as the delegate's own; the view answers that signal by calling setModelData.
 * In the other direction the view calls setEditorData to fill the editor from the row.
 */
#include "library/gui/search/abstractsearchdelegate.h"

#include <QDate>

#include "library/common/trace.h"
#include "library/gui/search/documentsearcheditor.h"
#include "library/gui/search/messagesearcheditor.h"

AbstractSearchDelegate::AbstractSearchDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    DORVANEL_TRACE();
}

AbstractSearchDelegate::~AbstractSearchDelegate()
{
    DORVANEL_TRACE();
}

// The connection is made after the editor's constructor has run, so signals raised inside the
// constructor do not reach the model through it.
QWidget *AbstractSearchDelegate::connectEditor(AbstractSearchEditor *editor) const
{
    connect(editor, &AbstractSearchEditor::commitData, this, &QAbstractItemDelegate::commitData);
    return editor;
}

void AbstractSearchDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    DORVANEL_TRACE();
    auto *searchEditor = qobject_cast<AbstractSearchEditor *>(editor);
    // All four values are read before the first setter runs: changing the subject, predicate or
    // date makes the editor emit commitData, and the resulting setModelData can overwrite the row
    // while the editor is only half filled.
    const QVariant subject = index.data(SubjectRole);
    const QVariant predicate = index.data(PredicateRole);
    const QVariant text = index.data(TextRole);
    const QVariant date = index.data(DateRole);
    if (searchEditor == nullptr || !subject.isValid() || !predicate.isValid() || !text.isValid() ||
        !date.isValid())
        return;
    searchEditor->setSubject(subject.toInt());
    searchEditor->setPredicate(predicate.toInt());
    searchEditor->setText(text.toString());
    searchEditor->setDate(date.toDate());
}

void AbstractSearchDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    DORVANEL_TRACE();
    const auto *searchEditor = qobject_cast<AbstractSearchEditor *>(editor);
    if (searchEditor == nullptr)
        return;
    // Subject and predicate are stored as list positions, so they mean something only together
    // with the order of the editor's lists.
    model->setData(index, searchEditor->getSubject(), SubjectRole);
    model->setData(index, searchEditor->getPredicate(), PredicateRole);
    model->setData(index, searchEditor->getText(), TextRole);
    model->setData(index, searchEditor->getDate(), DateRole);
}

// The editor gets the whole cell, not just the text area the base class would give it.
void AbstractSearchDelegate::updateEditorGeometry(QWidget *editor,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    Q_UNUSED(index)
    editor->setGeometry(option.rect);
}

QWidget *DocumentSearchDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    DORVANEL_TRACE();
    Q_UNUSED(option)
    Q_UNUSED(index)
    return connectEditor(new DocumentSearchEditor(parent));
}

QWidget *MessageSearchDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    DORVANEL_TRACE();
    Q_UNUSED(option)
    Q_UNUSED(index)
    return connectEditor(new MessageSearchEditor(parent));
}
