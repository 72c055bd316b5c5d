/*
 * Runs a one-column table whose headers act as its buttons. The base class owns the model and
 * connects header clicks to it; the two derived tables supply the delegate that makes the editors.
 * A click changes the model alone, and the model's signal then leads to rowsInserted, which
 * dresses the new row's header and opens its editor. The delegate therefore has to be in place
 * before the first row is added.
 */
#include "library/gui/search/searchtableview.h"

#include <QBrush>
#include <QHeaderView>
#include <QStandardItemModel>

#include "library/common/trace.h"
#include "library/gui/search/abstractsearchdelegate.h"

SearchTableView::SearchTableView(QWidget *parent)
    : QTableView(parent), m_model(new QStandardItemModel(0, 1, this))
{
    DORVANEL_TRACE();
    setModel(m_model);
    m_model->setHeaderData(0, Qt::Horizontal, tr("+"), Qt::DisplayRole);
    m_model->setHeaderData(0, Qt::Horizontal, QBrush(Qt::green, Qt::SolidPattern),
                           Qt::ForegroundRole);
    m_model->setHeaderData(0, Qt::Horizontal, tr("AddSearchCriteria"), Qt::ToolTipRole);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &SearchTableView::addRow);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &SearchTableView::deleteRow);
}

SearchTableView::~SearchTableView()
{
    DORVANEL_TRACE();
}

void SearchTableView::addRow(int section)
{
    DORVANEL_TRACE();
    Q_UNUSED(section)
    setSelectionMode(QAbstractItemView::NoSelection);
    // The index is the current row count, so with two rows the new one becomes row 2, the last.
    m_model->insertRow(m_model->rowCount());
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void SearchTableView::deleteRow(int row)
{
    DORVANEL_TRACE();
    m_model->removeRow(row);
}

void SearchTableView::rowsInserted(const QModelIndex &parent, int first, int last)
{
    DORVANEL_TRACE();
    // The base view takes note of the new rows first; the editors opened below need them in place.
    QTableView::rowsInserted(parent, first, last);
    for (int row = first; row <= last; ++row) {
        m_model->setHeaderData(row, Qt::Vertical, tr("-"), Qt::DisplayRole);
        m_model->setHeaderData(row, Qt::Vertical, QBrush(Qt::red, Qt::SolidPattern),
                               Qt::ForegroundRole);
        m_model->setHeaderData(row, Qt::Vertical, tr("DeleteSearchCriteria"), Qt::ToolTipRole);
        openPersistentEditor(m_model->index(row, 0));
    }
}

DocumentSearchTableView::DocumentSearchTableView(QWidget *parent) : SearchTableView(parent)
{
    DORVANEL_TRACE();
    // Set before addRow, because inserting the row opens its editor at once with the delegate
    // known by then.
    setItemDelegateForColumn(0, new DocumentSearchDelegate(this));
    addRow(0);
    resizeColumnToContents(0);
    show();
}

DocumentSearchTableView::~DocumentSearchTableView()
{
    DORVANEL_TRACE();
}

MessageSearchTableView::MessageSearchTableView(QWidget *parent) : SearchTableView(parent)
{
    DORVANEL_TRACE();
    setItemDelegateForColumn(0, new MessageSearchDelegate(this));
    // The argument is ignored; this gives the table one empty criterion to start with.
    addRow(0);
    resizeColumnToContents(0);
    show();
}

MessageSearchTableView::~MessageSearchTableView()
{
    DORVANEL_TRACE();
}
