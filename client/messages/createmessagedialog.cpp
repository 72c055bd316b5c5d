/*
 * Builds the dialog for starting a message and writes each choice straight into the caller's
 * record, which therefore has to outlive the dialog. The permission tabs fill in their default
 * bits while they are constructed, and from then on each box writes its own bit. A change of the
 * read-only box is relayed by the general tab to both permission tabs, which reset their bits and
 * boxes. Subject edits travel from the general tab to the dialog, which stores an accepted subject
 * and switches OK. Since the record changes before the dialog closes, the caller has to go by the
 * dialog's result, not by the record's contents.
 */
#include "client/messages/createmessagedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/records/messagewriter.h"
#include "library/records/recordchecks.h"

namespace {

using Permission = records::MessagePermission;

// Constructing the layout with the tab installs it there and gives the tab ownership. A widget
// takes one layout, so this may run once per tab.
QFormLayout *formLayout(QWidget *tab)
{
    auto *form = new QFormLayout(tab);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}

} // namespace

// Both connections join a signal to a signal, so the tab relays changes without acting on them.
// textEdited reports typing but not setText(), so a subject set by code does not reach the dialog
// this way.
CreateMessageDialogGeneralTab::CreateMessageDialogGeneralTab(yvex::data::Message *message,
                                                             QWidget *parent)
    : QWidget(parent), m_message(message), m_subjectEdit(new QLineEdit(this)),
      m_readOnlyCheckBox(new QCheckBox(this))
{
    DORVANEL_TRACE();
    QFormLayout *form = formLayout(this);
    // Under this policy a field grows only if its own size policy is expanding, so the subject
    // line takes the spare width and the check box keeps its size.
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_subjectEdit->setSizePolicy(QSizePolicy::MinimumExpanding, m_subjectEdit->sizePolicy().verticalPolicy());
    form->addRow(tr("MessageSubject"), m_subjectEdit);
    form->addRow(tr("MessageReadOnly"), m_readOnlyCheckBox);
    connect(m_subjectEdit, &QLineEdit::textEdited, this,
            &CreateMessageDialogGeneralTab::messageSubjectTextEdited);
    connect(m_readOnlyCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged);
}

CreateMessageDialogGeneralTab::~CreateMessageDialogGeneralTab()
{
    DORVANEL_TRACE();
}

// Leaves the tab without a layout or boxes; the derived constructor supplies both through
// addBoxes().
CreateMessageDialogPermissionsTab::CreateMessageDialogPermissionsTab(yvex::data::Message *message,
                                                                     QWidget *parent)
    : QWidget(parent), m_message(message)
{
    DORVANEL_TRACE();
}

CreateMessageDialogPermissionsTab::~CreateMessageDialogPermissionsTab()
{
    DORVANEL_TRACE();
}

// Takes the derived tab as Tab so that the labels are translated in that class's context and the
// slots can be its own members. Call it once per tab: it installs the layout, and it pairs
// boxes[i] with m_checkBoxes[i], which holds only while the list starts empty.
template <class Tab>
void CreateMessageDialogPermissionsTab::addBoxes(Tab *tab, const std::vector<Box<Tab>> &boxes)
{
    QFormLayout *form = formLayout(this);
    for (const Box<Tab> &box : boxes) {
        auto *checkBox = new QCheckBox(tab->tr(box.labelId), this);
        form->addRow(checkBox);
        m_checkBoxes.push_back(checkBox);
    }
    // The defaults first, then the connections: applying them raises no slot.
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        if (!boxes[index].checked)
            continue;
        m_checkBoxes[index]->setChecked(true);
        // No slot is connected yet, so ticking the box above does not reach the message; the bit
        // has to be written here.
        setBit(boxes[index].bit, Qt::Checked);
    }
    for (std::size_t index = 0; index < boxes.size(); ++index)
        connect(m_checkBoxes[index], &QCheckBox::stateChanged, tab, boxes[index].slot);
}

void CreateMessageDialogPermissionsTab::setBit(Permission::Bit bit, int state)
{
    MessageWriter(m_message).setPermission(bit, state == Qt::Checked);
}

// The index is the box's position in the list given to addBoxes() and is not range-checked. Once
// connected, a box whose state really changes also runs its slot, which writes its bit; a box
// already in the wanted state emits nothing.
void CreateMessageDialogPermissionsTab::setBox(std::size_t index, bool checked, bool enabled)
{
    m_checkBoxes[index]->setChecked(checked);
    m_checkBoxes[index]->setEnabled(enabled);
}

CreateMessageDialogMessageContentPermissionsTab::CreateMessageDialogMessageContentPermissionsTab(
    yvex::data::Message *message, QWidget *parent)
    : CreateMessageDialogPermissionsTab(message, parent)
{
    DORVANEL_TRACE();
    using Tab = CreateMessageDialogMessageContentPermissionsTab;
    // The order of these rows fixes the box indexes: messageReadOnlyStateChanged() relies on View
    // being box 0.
    addBoxes<Tab>(
        this,
        {
            {QT_TR_NOOP("PermissionViewMessageContents"), Permission::View, true,
             &Tab::permissionViewMessageContentsStateChanged},
            {QT_TR_NOOP("PermissionCopyMessageContentsToClipboard"), Permission::CopyToClipboard,
             false, &Tab::permissionCopyMessageContentsToClipboardStateChanged},
            {QT_TR_NOOP("PermissionExportMessageContentsToTextFile"), Permission::ExportToTextFile,
             false, &Tab::permissionExportMessageContentsToTextFileStateChanged},
            {QT_TR_NOOP("PermissionExportMessageContentsToPdfFile"), Permission::ExportToPdfFile,
             false, &Tab::permissionExportMessageContentsToPdfFileStateChanged},
            {QT_TR_NOOP("PermissionPrintMessageContents"), Permission::Print, false,
             &Tab::permissionPrintMessageContentsStateChanged},
            {QT_TR_NOOP("PermissionSearchMessageContents"), Permission::Search, true,
             &Tab::permissionSearchMessageContentsStateChanged},
        });
}

CreateMessageDialogMessageContentPermissionsTab::~CreateMessageDialogMessageContentPermissionsTab()
{
    DORVANEL_TRACE();
}

// Resets the tab both when read-only is set and when it is lifted; earlier choices are not
// remembered. For example, View and Search start ticked; setting read-only leaves View alone with
// the boxes locked, and lifting it unlocks them with Search still unticked.
void CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged(int state)
{
    DORVANEL_TRACE();
    const bool enabled = state != Qt::Checked;
    // View alone, whatever the state; the boxes locked while read-only.
    setBit(Permission::View, Qt::Checked);
    // Cleared directly because a box that is already unticked emits no change, so a bit the
    // caller's message came with would otherwise stay set.
    for (const Permission::Bit bit :
         {Permission::CopyToClipboard, Permission::ExportToTextFile, Permission::ExportToPdfFile,
          Permission::Print, Permission::Search})
        setBit(bit, Qt::Unchecked);
    setBox(0, true, enabled);
    for (std::size_t index = 1; index < checkBoxes().size(); ++index)
        setBox(index, false, enabled);
}

// Like the slots below, runs for a click and also when setBox() changes the box; in the second
// case it writes again the value the read-only handler has just stored.
void CreateMessageDialogMessageContentPermissionsTab::permissionViewMessageContentsStateChanged(int state)
{
    setBit(Permission::View, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionCopyMessageContentsToClipboardStateChanged(
    int state)
{
    setBit(Permission::CopyToClipboard, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToTextFileStateChanged(
    int state)
{
    setBit(Permission::ExportToTextFile, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToPdfFileStateChanged(
    int state)
{
    setBit(Permission::ExportToPdfFile, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionPrintMessageContentsStateChanged(int state)
{
    setBit(Permission::Print, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionSearchMessageContentsStateChanged(int state)
{
    setBit(Permission::Search, state);
}

CreateMessageDialogMessageUserPermissionsTab::CreateMessageDialogMessageUserPermissionsTab(
    yvex::data::Message *message, QWidget *parent)
    : CreateMessageDialogPermissionsTab(message, parent)
{
    DORVANEL_TRACE();
    using Tab = CreateMessageDialogMessageUserPermissionsTab;
    // The order matters here too: messageReadOnlyStateChanged() addresses Reply, ReplyAll and
    // Forward as boxes 0, 1 and 2.
    addBoxes<Tab>(this, {
                            {QT_TR_NOOP("PermissionReply"), Permission::Reply, true,
                             &Tab::permissionReplyStateChanged},
                            {QT_TR_NOOP("PermissionReplyAll"), Permission::ReplyToAll, true,
                             &Tab::permissionReplyToAllStateChanged},
                            {QT_TR_NOOP("PermissionForward"), Permission::Forward, false,
                             &Tab::permissionForwardToOthersStateChanged},
                        });
}

CreateMessageDialogMessageUserPermissionsTab::~CreateMessageDialogMessageUserPermissionsTab()
{
    DORVANEL_TRACE();
}

// Returns to the defaults when read-only is lifted, not to the user's earlier choices. With state
// 2 (Qt::Checked) the three bits are cleared and the boxes locked; with state 0 Reply and
// ReplyToAll are set again, while Forward is unlocked but unticked, even if it was ticked before.
void CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged(int state)
{
    DORVANEL_TRACE();
    const bool readOnly = state == Qt::Checked;
    setBit(Permission::Reply, readOnly ? Qt::Unchecked : Qt::Checked);
    setBit(Permission::ReplyToAll, readOnly ? Qt::Unchecked : Qt::Checked);
    setBit(Permission::Forward, Qt::Unchecked);
    setBox(0, !readOnly, !readOnly);
    setBox(1, !readOnly, !readOnly);
    setBox(2, false, !readOnly);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyStateChanged(int state)
{
    setBit(Permission::Reply, state);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyToAllStateChanged(int state)
{
    setBit(Permission::ReplyToAll, state);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionForwardToOthersStateChanged(int state)
{
    setBit(Permission::Forward, state);
}

// Creating the permission tabs already writes to the message: one that arrives without permissions
// has bits 0, 7, 8 and 9 set before the dialog is shown.
CreateMessageDialog::CreateMessageDialog(yvex::data::Message *message, QWidget *parent)
    : QDialog(parent), m_message(message), m_tabWidget(new QTabWidget(this)),
      m_buttonBox(new QDialogButtonBox(this)),
      m_generalTab(new CreateMessageDialogGeneralTab(message, this)),
      m_contentTab(new CreateMessageDialogMessageContentPermissionsTab(message, this)),
      m_userTab(new CreateMessageDialogMessageUserPermissionsTab(message, this)),
      m_okButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    setWindowTitle(tr("CreateMessageDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_add.png")));
    setMinimumWidth(480);
    m_tabWidget->addTab(m_generalTab, tr("GeneralTab"));
    m_tabWidget->addTab(m_contentTab, QIcon(QStringLiteral(":icons/32x32/mail_open2.png")),
                        tr("MessageContentPermissionsTab"));
    m_tabWidget->addTab(m_userTab, QIcon(QStringLiteral(":icons/32x32/user.png")),
                        tr("MessageUserPermissionsTab"));
    // The subject starts empty, and after this only messageSubjectTextEdited() changes the
    // button's state.
    m_okButton->setEnabled(false);
    // The roles decide which signal of the button box a click raises: accepted for OK, rejected
    // for Cancel.
    m_buttonBox->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_buttonBox);
    m_generalTab->subjectEdit()->setFocus();

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageSubjectTextEdited, this,
            &CreateMessageDialog::messageSubjectTextEdited);
    // Both tabs receive the same state. They write separate sets of bits, so the order in which
    // they are called does not matter.
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_contentTab,
            &CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_userTab,
            &CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged);
}

CreateMessageDialog::~CreateMessageDialog()
{
    DORVANEL_TRACE();
}

// Runs at each edit by the user. A refused text leaves the last accepted subject in the message
// and disables OK: after typing "Hi " the record holds "Hi", and it still does once the field is
// emptied.
void CreateMessageDialog::messageSubjectTextEdited(const QString &text)
{
    DORVANEL_TRACE();
    const bool accepted = records::nameAccepted(records::Named::Message, text);
    if (accepted)
        MessageWriter(m_message).setSubject(text.trimmed().toStdString());
    m_okButton->setEnabled(accepted);
}
