#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// Collects the shape of a new table: alignment (index 0 left, 1 right, 2 centred, 3 justified),
// cell padding and spacing (0 to 99, start 1), rows and columns (1 to 99, start 1) and a fixed
// width for every column, one editable line per column starting at "100". The text editor reads
// the six input widgets after the dialog was accepted.
class InsertTableDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InsertTableDialog)

public:
    explicit InsertTableDialog(QWidget *parent = nullptr);
    ~InsertTableDialog() override;

    QComboBox *alignmentComboBox() const { return m_alignmentComboBox; }
    QSpinBox *cellPaddingSpinBox() const { return m_cellPaddingSpinBox; }
    QSpinBox *cellSpacingSpinBox() const { return m_cellSpacingSpinBox; }
    QSpinBox *rowsSpinBox() const { return m_rowsSpinBox; }
    QSpinBox *columnsSpinBox() const { return m_columnsSpinBox; }
    QListWidget *columnWidthsListWidget() const { return m_columnWidthsListWidget; }

public slots:
    // Keeps one width line per column: lines beyond the number go from the end, new ones come
    // as "100"; widths already edited for the remaining columns stay.
    void columnsSpinBoxValueChanged(int columns);

private:
    void initializeWidgets();
    void initializeLayout();
    void appendWidthLine();

    QComboBox *m_alignmentComboBox;
    QSpinBox *m_cellPaddingSpinBox;
    QSpinBox *m_cellSpacingSpinBox;
    QSpinBox *m_rowsSpinBox;
    QSpinBox *m_columnsSpinBox;
    QListWidget *m_columnWidthsListWidget;
    QPushButton *m_okPushButton;
    QPushButton *m_cancelPushButton;
};
