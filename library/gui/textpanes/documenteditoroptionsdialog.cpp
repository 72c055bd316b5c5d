/*
 * Builds a settings dialog from a table of rows and moves values between its widgets and
 * DocumentEditorOptions. The constructor turns each row of groupRows into a Group of widgets, lays
 * the groups out in a grid and then fills the widgets from the settings. From then on the widgets
 * hold the state: showArea and checkedArea translate between radio buttons and Qt's area numbers,
 * the save methods write the widgets back, and reset overwrites them with the defaults. The init,
 * save and reset methods walk m_groups, so the constructor creates the widgets before it calls any
 * of them.
 */
#include "library/gui/textpanes/documenteditoroptionsdialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "library/common/trace.h"

namespace {

using Options = DocumentEditorOptions;

// What sets one group box apart from the next. OptionCount stands for an option the group does not
// have; the constructor then makes no check box and leaves the pointer null, which the other
// methods test before use.
struct GroupRow
{
    // Passed to tr() in the constructor, so the context given to QT_TRANSLATE_NOOP has to be this
    // dialog's class name for the translation to be found.
    const char *titleId;
    const char *name; // the widgets' object names begin with it
    Options::Option display;
    // Needed in every row: the radio buttons are created, shown and saved without a test for
    // OptionCount.
    Options::Option area;
    Options::Option toolBarBreak;
    // Has to be 1, 2, 4 or 8. showArea calls itself with this value when nothing matches, and any
    // other number would make it recurse without end.
    int fallbackArea;
    // Matters in checkedArea when no radio button is checked: a tool bar then gives 4, a dock 8.
    bool isToolBar;
};

// A row, its grid cell and its entry in m_groups share one index, and the loops run to
// m_groups.size(). A sixth group needs a row here, a cell in groupCells and a larger array in the
// header; a larger array alone would read past the end of both tables.
const GroupRow groupRows[] = {
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "StandardToolBarGroupBoxTitle"),
     "StandardToolBar", Options::StandardToolBarDisplay, Options::StandardToolBarArea,
     Options::StandardToolBarBreak, 4, true},
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "FormattingToolBarGroupBoxTitle"),
     "FormattingToolBar", Options::FormattingToolBarDisplay, Options::FormattingToolBarArea,
     Options::FormattingToolBarBreak, 4, true},
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "IconToolBarGroupBoxTitle"), "IconToolBar",
     Options::IconToolBarDisplay, Options::IconToolBarArea, Options::IconToolBarBreak, 4, true},
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "UrlAttachmentsDockWidgetGroupBoxTitle"),
     "UrlAttachmentsDockWidget", Options::UrlAttachmentsDockWidgetDisplay,
     Options::UrlAttachmentsDockWidgetArea, Options::OptionCount, 8, false},
    {QT_TRANSLATE_NOOP("DocumentEditorOptionsDialog", "RevisionHistoryDockWidgetGroupBoxTitle"),
     "RevisionHistoryDockWidget", Options::OptionCount, Options::RevisionHistoryDockWidgetArea,
     Options::OptionCount, 1, false},
};

// Where each group box stands in the grid.
const std::pair<int, int> groupCells[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};

} // namespace

DocumentEditorOptionsDialog::DocumentEditorOptionsDialog(QWidget *parent)
    : QDialog(parent), m_buttonBox(nullptr)
{
    DORVANEL_TRACE();
    for (std::size_t index = 0; index < m_groups.size(); ++index) {
        const GroupRow &row = groupRows[index];
        Group &group = m_groups[index];
        // Gives object names such as "StandardToolBarDisplay" or "IconToolBarLeft", by which
        // findChild can reach the widgets.
        const QString name = QString::fromLatin1(row.name);
        group.box = new QGroupBox(tr(row.titleId), this);
        group.displayOption = row.display;
        group.areaOption = row.area;
        group.breakOption = row.toolBarBreak;
        group.fallbackArea = row.fallbackArea;
        group.isToolBar = row.isToolBar;
        if (row.display != Options::OptionCount) {
            group.display = new QCheckBox(tr("DisplayCheckBox"), group.box);
            group.display->setObjectName(name + QStringLiteral("Display"));
        }
        // The four buttons share group.box as their parent, which makes them exclusive among
        // themselves and independent of the other groups: checking Right here unchecks Left here
        // and nothing elsewhere.
        group.left = new QRadioButton(tr("LeftAreaRadioButton"), group.box);
        group.right = new QRadioButton(tr("RightAreaRadioButton"), group.box);
        group.top = new QRadioButton(tr("TopAreaRadioButton"), group.box);
        group.bottom = new QRadioButton(tr("BottomAreaRadioButton"), group.box);
        group.left->setObjectName(name + QStringLiteral("Left"));
        group.right->setObjectName(name + QStringLiteral("Right"));
        group.top->setObjectName(name + QStringLiteral("Top"));
        group.bottom->setObjectName(name + QStringLiteral("Bottom"));
        if (row.toolBarBreak != Options::OptionCount) {
            group.toolBarBreak = new QCheckBox(tr("BreakCheckBox"), group.box);
            group.toolBarBreak->setObjectName(name + QStringLiteral("Break"));
        }
    }
    m_buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Reset, this);
    setWindowTitle(tr("DocumentEditorOptionsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_text.png")));
    setMinimumWidth(400);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(getLayout());
    layout->addWidget(m_buttonBox);

    // The dialog reads the stored values only at construction, so an instance shown a second time
    // still has the widget values of the first.
    initDisplayOptions();
    initAreaOptions();
    initBreakOptions();

    // Save has the accept role and Cancel the reject role, but Reset has neither and is reached
    // only through clicked. The accepted named here as the receiver is this class's slot, which
    // hides the QDialog signal of the same name.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &DocumentEditorOptionsDialog::accepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &DocumentEditorOptionsDialog::clicked);
}

DocumentEditorOptionsDialog::~DocumentEditorOptionsDialog()
{
    DORVANEL_TRACE();
}

QGridLayout *DocumentEditorOptionsDialog::getLayout()
{
    DORVANEL_TRACE();
    // Made without a parent; addLayout in the constructor hands it to the dialog's main layout.
    auto *grid = new QGridLayout;
    for (std::size_t index = 0; index < m_groups.size(); ++index) {
        const Group &group = m_groups[index];
        auto *column = new QVBoxLayout(group.box);
        // The order from top to bottom in the box. Null entries are skipped, so the URL
        // attachments dock gets five widgets and the revision history dock four.
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 group.display, group.left, group.right, group.top, group.bottom,
                 group.toolBarBreak})
            if (widget != nullptr)
                column->addWidget(widget);
        grid->addWidget(group.box, groupCells[index].first, groupCells[index].second);
    }
    return grid;
}

void DocumentEditorOptionsDialog::initDisplayOptions()
{
    DORVANEL_TRACE();
    for (const Group &group : m_groups)
        if (group.display != nullptr)
            group.display->setChecked(Options::flag(group.displayOption));
}

void DocumentEditorOptionsDialog::initAreaOptions()
{
    DORVANEL_TRACE();
    for (const Group &group : m_groups)
        showArea(group, Options::area(group.areaOption));
}

void DocumentEditorOptionsDialog::initBreakOptions()
{
    DORVANEL_TRACE();
    for (const Group &group : m_groups)
        if (group.toolBarBreak != nullptr)
            group.toolBarBreak->setChecked(Options::flag(group.breakOption));
}

void DocumentEditorOptionsDialog::showArea(const Group &group, int area)
{
    const std::pair<int, QRadioButton *> areas[] = {
        {1, group.left}, {2, group.right}, {4, group.top}, {8, group.bottom}};
    for (const auto &[value, button] : areas)
        if (value == area) {
            button->setChecked(true);
            return;
        }
    // No area matched, as with a stored 0 or 3. For a tool bar the second call gets 4 and matches
    // the top button, so the recursion is one step deep.
    showArea(group, group.fallbackArea);
}

// Turns the checked button back into Qt's area number. Once showArea has run, one button stays
// checked, because a click on a checked exclusive button does not uncheck it.
int DocumentEditorOptionsDialog::checkedArea(const Group &group)
{
    if (group.left->isChecked())
        return 1;
    if (group.right->isChecked())
        return 2;
    if (group.isToolBar)
        return group.top->isChecked() || !group.bottom->isChecked() ? 4 : 8;
    return group.top->isChecked() ? 4 : 8;
}

void DocumentEditorOptionsDialog::accepted()
{
    DORVANEL_TRACE();
    // Written before accept() closes the dialog, so a caller returning from exec() finds the new
    // values stored.
    saveDisplayOptions();
    saveAreaOptions();
    saveBreakOptions();
    accept();
}

// Cancel does not come through here, as the button box is connected to QDialog::reject directly; a
// call to this slot ends the same way.
void DocumentEditorOptionsDialog::rejected()
{
    DORVANEL_TRACE();
    reject();
}

void DocumentEditorOptionsDialog::clicked(QAbstractButton *button)
{
    DORVANEL_TRACE();
    // The button box emits clicked for Save and Cancel too. Those pass through without effect,
    // since they have connections of their own.
    if (button == m_buttonBox->button(QDialogButtonBox::Reset))
        reset();
}

void DocumentEditorOptionsDialog::saveDisplayOptions()
{
    DORVANEL_TRACE();
    for (const Group &group : m_groups)
        if (group.display != nullptr)
            Options::setFlag(group.displayOption, group.display->isChecked());
}

void DocumentEditorOptionsDialog::saveAreaOptions()
{
    DORVANEL_TRACE();
    for (const Group &group : m_groups)
        Options::setArea(group.areaOption, checkedArea(group));
}

void DocumentEditorOptionsDialog::saveBreakOptions()
{
    DORVANEL_TRACE();
    for (const Group &group : m_groups)
        if (group.toolBarBreak != nullptr)
            Options::setFlag(group.breakOption, group.toolBarBreak->isChecked());
}

void DocumentEditorOptionsDialog::reset()
{
    DORVANEL_TRACE();
    for (const Group &group : m_groups) {
        if (group.display != nullptr)
            group.display->setChecked(Options::defaultValue(group.displayOption) != 0);
        // A default area takes the same path as a stored one, so one button gets checked and the
        // group's others are unchecked.
        showArea(group, Options::defaultValue(group.areaOption));
        if (group.toolBarBreak != nullptr)
            group.toolBarBreak->setChecked(Options::defaultValue(group.breakOption) != 0);
    }
}
