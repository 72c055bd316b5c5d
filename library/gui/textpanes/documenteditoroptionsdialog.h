#pragma once

#include <array>

#include <QDialog>

#include "library/gui/textpanes/documenteditoroptions.h"

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QRadioButton;

// The dialog in which the user chooses the document editor window's default layout: for each
// tool bar whether it is shown, its area and whether a break follows it; for the URL attachments
// dock whether it is shown and its area; for the revision history dock its area. It opens on
// what the settings hold (or the defaults); Save writes all twelve keys, Cancel nothing, and
// Reset puts the defaults into the widgets only. An area stored as none of left, right, top and
// bottom shows the group's fallback (top for the tool bars, bottom for the URL attachments dock,
// left for the revision history dock) and is saved as that area.
class DocumentEditorOptionsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentEditorOptionsDialog)

public:
    explicit DocumentEditorOptionsDialog(QWidget *parent = nullptr);
    ~DocumentEditorOptionsDialog() override;

    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

public slots:
    // Saves the display, area and break options, then accepts.
    void accepted();
    void rejected();
    // Reset puts the defaults into the widgets; other buttons are handled elsewhere.
    void clicked(QAbstractButton *button);

private:
    // One group box: its widgets, and the options they show (OptionCount where it has none).
    struct Group
    {
        QGroupBox *box = nullptr;
        QCheckBox *display = nullptr;
        QRadioButton *left = nullptr;
        QRadioButton *right = nullptr;
        QRadioButton *top = nullptr;
        QRadioButton *bottom = nullptr;
        QCheckBox *toolBarBreak = nullptr;
        DocumentEditorOptions::Option displayOption = DocumentEditorOptions::OptionCount;
        DocumentEditorOptions::Option areaOption = DocumentEditorOptions::OptionCount;
        DocumentEditorOptions::Option breakOption = DocumentEditorOptions::OptionCount;
        int fallbackArea = 4;
        bool isToolBar = false;
    };

    QGridLayout *getLayout();
    void initDisplayOptions();
    void initAreaOptions();
    void initBreakOptions();
    void saveDisplayOptions();
    void saveAreaOptions();
    void saveBreakOptions();
    void reset();
    // Checks the radio button of the area, or of the group's fallback area.
    static void showArea(const Group &group, int area);
    static int checkedArea(const Group &group);

    std::array<Group, 5> m_groups;
    QDialogButtonBox *m_buttonBox;
};
