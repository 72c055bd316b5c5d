/*
 * Builds a form for the shape of a new table and keeps its list of column widths as long as the
 * column count. The constructor creates the widgets, gives them their start values and then lays
 * them out. After that the columns spin box drives the list through columnsSpinBoxValueChanged. OK
 * and Cancel only close the dialog, and the input widgets keep the values for the caller to read.
 */
#include "library/gui/textpanes/inserttabledialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/gui/textpanes/columnwidthdelegate.h"
#include "library/services/linguist.h"

namespace {

const char newColumnWidth[] = "100";

} // namespace

InsertTableDialog::InsertTableDialog(QWidget *parent)
    : QDialog(parent), m_alignmentComboBox(new QComboBox(this)),
      m_cellPaddingSpinBox(new QSpinBox(this)), m_cellSpacingSpinBox(new QSpinBox(this)),
      m_rowsSpinBox(new QSpinBox(this)), m_columnsSpinBox(new QSpinBox(this)),
      m_columnWidthsListWidget(new QListWidget(this)),
      m_okPushButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    setWindowTitle(tr("InsertTableDialogTitle"));
    initializeWidgets();
    initializeLayout();
}

InsertTableDialog::~InsertTableDialog()
{
    DORVANEL_TRACE();
}

void InsertTableDialog::initializeWidgets()
{
    DORVANEL_TRACE();
    // Shown as they stand, untranslated.
    m_alignmentComboBox->addItems({QStringLiteral("Left"), QStringLiteral("Right"),
                                   QStringLiteral("Centered"), QStringLiteral("Justified")});
    m_cellPaddingSpinBox->setValue(1);
    m_cellSpacingSpinBox->setValue(1);
    // A spin box ranges from 0 to 99 by default; a table needs at least one row and one column.
    m_rowsSpinBox->setMinimum(1);
    m_rowsSpinBox->setValue(1);
    m_columnsSpinBox->setMinimum(1);
    m_columnsSpinBox->setValue(1);
    // Adds the line for the first column by hand, as the spin box is not connected yet. Connecting
    // before the column count is set would add a line through the slot as well, leaving two lines
    // for one column.
    appendWidthLine();
    // The view does not take ownership of a delegate, so the list widget is made its parent to
    // have it deleted.
    m_columnWidthsListWidget->setItemDelegate(new ColumnWidthDelegate(m_columnWidthsListWidget));
    connect(m_columnsSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &InsertTableDialog::columnsSpinBoxValueChanged);
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
}

void InsertTableDialog::initializeLayout()
{
    DORVANEL_TRACE();
    auto *form = new QFormLayout;
    form->addRow(tr("Alignment"), m_alignmentComboBox);
    form->addRow(tr("CellPadding"), m_cellPaddingSpinBox);
    form->addRow(tr("CellSpacing"), m_cellSpacingSpinBox);
    form->addRow(tr("Rows"), m_rowsSpinBox);
    form->addRow(tr("Columns"), m_columnsSpinBox);
    auto *widths = new QGroupBox(tr("ColumnWidths"), this);
    auto *widthsLayout = new QVBoxLayout(widths);
    widthsLayout->addWidget(m_columnWidthsListWidget);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okPushButton);
    buttons->addWidget(m_cancelPushButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(widths);
    layout->addLayout(buttons);
}

void InsertTableDialog::columnsSpinBoxValueChanged(int columns)
{
    DORVANEL_TRACE();
    // takeItem gives up ownership, hence the delete. Going from 3 columns to 1 removes index 2,
    // then index 1. At most one of the two loops runs in a call.
    while (m_columnWidthsListWidget->count() > columns)
        delete m_columnWidthsListWidget->takeItem(m_columnWidthsListWidget->count() - 1);
    while (m_columnWidthsListWidget->count() < columns)
        appendWidthLine();
}

void InsertTableDialog::appendWidthLine()
{
    // Passing the list to the constructor appends the item at the end and gives the list
    // ownership.
    auto *item = new QListWidgetItem(QString::fromLatin1(newColumnWidth), m_columnWidthsListWidget);
    // List items are not editable by default; the other flags are kept.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}
