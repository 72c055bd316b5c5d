#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/gui/gonerecords.h"
#include "library/services/linguist.h"

// What the criteria search dialogs share: the all-of and any-of choice, the criteria table (the
// template's parameter), the result table and the buttons Open (Ok), Close, Search (Apply) and
// Reset. Open is enabled exactly while a result row is selected; Reset leaves one empty criterion
// and no results, and keeps the all-of or any-of choice. Result rows are toggled by a click and
// sorted by their first column, last value first, until the user sorts otherwise. A record that
// any window learned gone (gonerecords) leaves the results, and Open follows what stays selected.
//
// The template has no meta-object: the concrete dialogs declare itemSelectionChanged, reset and
// search as slots and connect them.
template <class TableView>
class AbstractSearchDialog : public QDialog
{
public:
    explicit AbstractSearchDialog(QWidget *parent)
        : QDialog(parent),
          m_allOfRadioButton(new QRadioButton(Linguist::tr("AllOfTheFollowing"), this)),
          m_anyOfRadioButton(new QRadioButton(Linguist::tr("AnyOfTheFollowing"), this)),
          m_resultTable(new QTableWidget(this)),
          m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close |
                                               QDialogButtonBox::Apply | QDialogButtonBox::Reset,
                                           this)),
          m_criteriaTable(new TableView(this)), m_searchForRow(new QHBoxLayout)
    {
        DORVANEL_TRACE();
        m_allOfRadioButton->setChecked(true);
        searchButton()->setText(Linguist::tr("Search"));
        openButton()->setText(Linguist::tr("Open"));
        openButton()->setEnabled(false);
        searchButton()->setFocus(Qt::OtherFocusReason);
        QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
        QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);

        m_resultTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_resultTable->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_resultTable->setSelectionMode(QAbstractItemView::MultiSelection);
        m_resultTable->setSortingEnabled(true);
        m_resultTable->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        setMinimumSize(640, 480);

        m_searchForRow->addWidget(m_allOfRadioButton);
        m_searchForRow->addWidget(m_anyOfRadioButton);
        m_searchForRow->addStretch();
        auto *searchFor = new QGroupBox(Linguist::tr("SearchFor"), this);
        searchFor->setLayout(m_searchForRow);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(searchFor);
        layout->addWidget(m_criteriaTable);
        layout->addWidget(m_resultTable);
        layout->addWidget(m_buttonBox);
    }

    ~AbstractSearchDialog() override { DORVANEL_TRACE(); }

    // Open follows the result selection.
    virtual void itemSelectionChanged()
    {
        DORVANEL_TRACE();
        openButton()->setEnabled(!m_resultTable->selectedItems().isEmpty());
    }

    // One empty criterion, no results; the choices stay.
    virtual void reset()
    {
        DORVANEL_TRACE();
        QStandardItemModel *criteria = m_criteriaTable->criteria();
        criteria->removeRows(0, criteria->rowCount());
        criteria->insertRow(0);
        m_resultTable->model()->removeRows(0, m_resultTable->rowCount());
        itemSelectionChanged();
    }

    // Runs the search and lists what the server returns.
    virtual void search() = 0;

    QRadioButton *allOfRadioButton() const { return m_allOfRadioButton; }
    QRadioButton *anyOfRadioButton() const { return m_anyOfRadioButton; }
    QTableWidget *resultTable() const { return m_resultTable; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    TableView *criteriaTable() const { return m_criteriaTable; }
    QPushButton *openButton() const { return m_buttonBox->button(QDialogButtonBox::Ok); }
    QPushButton *searchButton() const { return m_buttonBox->button(QDialogButtonBox::Apply); }
    QPushButton *resetButton() const { return m_buttonBox->button(QDialogButtonBox::Reset); }

protected:
    // 0 for all of the criteria, 1 for any of them.
    int logicalOperator() const { return m_allOfRadioButton->isChecked() ? 0 : 1; }

    // Sets the result columns and their headers, sized to their contents once.
    void setResultColumns(const QStringList &headers)
    {
        m_resultTable->setColumnCount(static_cast<int>(headers.size()));
        m_resultTable->setHorizontalHeaderLabels(headers);
        m_resultTable->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        m_resultTable->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    }

    // Starts a search: the focus on the results, which are emptied. Sorting waits for the end of
    // the search (finishResults), so that the rows are sorted once, not once per row.
    void clearResults()
    {
        m_resultTable->setFocus(Qt::OtherFocusReason);
        m_resultTable->model()->removeRows(0, m_resultTable->rowCount());
        m_sortWhenFilled = m_sortWhenFilled || m_resultTable->isSortingEnabled();
        m_resultTable->setSortingEnabled(false);
    }

    // Appends rows of cells (the first carrying the record; no cells, a blank row) after those
    // listed, with sorting off while they are placed.
    void appendRows(const std::vector<QList<QTableWidgetItem *>> &rows)
    {
        const bool sorting = m_resultTable->isSortingEnabled();
        m_resultTable->setSortingEnabled(false);
        const int first = m_resultTable->rowCount();
        m_resultTable->setRowCount(first + static_cast<int>(rows.size()));
        for (std::size_t index = 0; index < rows.size(); ++index)
            for (int column = 0; column < rows[index].size(); ++column)
                m_resultTable->setItem(first + static_cast<int>(index), column,
                                       rows[index][column]);
        m_resultTable->setSortingEnabled(sorting);
    }

    // From now on, the result rows whose record (held by the first cell under the role) is one of
    // Type that any window learned gone leave the table: idOf gives that record's id as
    // gonerecords knows it.
    template <class Type>
    void followGone(int role, std::function<std::int32_t(const QVariant &)> idOf)
    {
        gonerecords::follow<Type>(this, [this, role, idOf](std::int32_t id) {
            bool dropped = false;
            for (int row = m_resultTable->rowCount() - 1; row >= 0; --row) {
                const QTableWidgetItem *first = m_resultTable->item(row, 0);
                const QVariant record = first != nullptr ? first->data(role) : QVariant();
                if (record.isValid() && idOf(record) == id) {
                    m_resultTable->removeRow(row);
                    dropped = true;
                }
            }
            if (dropped)
                itemSelectionChanged();
        });
    }

    // Ends a search: the rows sorted, as sorting after each of them would have left them (the
    // table sorts stably), and the columns sized to what was found.
    void finishResults()
    {
        if (m_sortWhenFilled)
            m_resultTable->setSortingEnabled(true);
        m_sortWhenFilled = false;
        if (m_resultTable->rowCount() > 0)
            m_resultTable->resizeColumnsToContents();
    }

    QRadioButton *m_allOfRadioButton;
    QRadioButton *m_anyOfRadioButton;
    QTableWidget *m_resultTable;
    QDialogButtonBox *m_buttonBox;
    TableView *m_criteriaTable;
    QHBoxLayout *m_searchForRow;

private:
    // Whether the results are to be sorted when the search that holds their sorting ends.
    bool m_sortWhenFilled = false;
};
