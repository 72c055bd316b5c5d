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
#include "library/gui/linguist.h"
#include "library/records/messagewriter.h"

namespace {

QFormLayout *formLayout(QWidget *tab)
{
    auto *form = new QFormLayout(tab);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}

} // namespace

CreateMessageDialogGeneralTab::CreateMessageDialogGeneralTab(yvex::data::Message *message,
                                                             QWidget *parent)
    : QWidget(parent), m_message(message), m_subjectEdit(new QLineEdit(this)),
      m_readOnlyCheckBox(new QCheckBox(this))
{
    DORVANEL_TRACE();
    QFormLayout *form = formLayout(this);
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
        setBit(boxes[index].bit, Qt::Checked);
    }
    for (std::size_t index = 0; index < boxes.size(); ++index)
        connect(m_checkBoxes[index], &QCheckBox::stateChanged, tab, boxes[index].slot);
}

void CreateMessageDialogPermissionsTab::setBit(int bit, int state)
{
    MessageWriter(m_message).setPermission(bit, state == Qt::Checked);
}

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
    addBoxes<Tab>(this, {
        {QT_TR_NOOP("PermissionViewMessageContents"), 0, true, &Tab::permissionViewMessageContentsStateChanged},
        {QT_TR_NOOP("PermissionCopyMessageContentsToClipboard"), 3, false,
         &Tab::permissionCopyMessageContentsToClipboardStateChanged},
        {QT_TR_NOOP("PermissionExportMessageContentsToTextFile"), 4, false,
         &Tab::permissionExportMessageContentsToTextFileStateChanged},
        {QT_TR_NOOP("PermissionExportMessageContentsToPdfFile"), 5, false,
         &Tab::permissionExportMessageContentsToPdfFileStateChanged},
        {QT_TR_NOOP("PermissionPrintMessageContents"), 6, false, &Tab::permissionPrintMessageContentsStateChanged},
        {QT_TR_NOOP("PermissionSearchMessageContents"), 7, true, &Tab::permissionSearchMessageContentsStateChanged},
    });
}

CreateMessageDialogMessageContentPermissionsTab::~CreateMessageDialogMessageContentPermissionsTab()
{
    DORVANEL_TRACE();
}

void CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged(int state)
{
    DORVANEL_TRACE();
    const bool enabled = state != Qt::Checked;
    // View alone, whatever the state; the boxes locked while read-only.
    setBit(0, Qt::Checked);
    for (const int bit : {3, 4, 5, 6, 7})
        setBit(bit, Qt::Unchecked);
    setBox(0, true, enabled);
    for (std::size_t index = 1; index < checkBoxes().size(); ++index)
        setBox(index, false, enabled);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionViewMessageContentsStateChanged(int state)
{
    setBit(0, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionCopyMessageContentsToClipboardStateChanged(
    int state)
{
    setBit(3, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToTextFileStateChanged(
    int state)
{
    setBit(4, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToPdfFileStateChanged(
    int state)
{
    setBit(5, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionPrintMessageContentsStateChanged(int state)
{
    setBit(6, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionSearchMessageContentsStateChanged(int state)
{
    setBit(7, state);
}

CreateMessageDialogMessageUserPermissionsTab::CreateMessageDialogMessageUserPermissionsTab(
    yvex::data::Message *message, QWidget *parent)
    : CreateMessageDialogPermissionsTab(message, parent)
{
    DORVANEL_TRACE();
    using Tab = CreateMessageDialogMessageUserPermissionsTab;
    addBoxes<Tab>(this, {
        {QT_TR_NOOP("PermissionReply"), 8, true, &Tab::permissionReplyStateChanged},
        {QT_TR_NOOP("PermissionReplyAll"), 9, true, &Tab::permissionReplyToAllStateChanged},
        {QT_TR_NOOP("PermissionForward"), 10, false, &Tab::permissionForwardToOthersStateChanged},
    });
}

CreateMessageDialogMessageUserPermissionsTab::~CreateMessageDialogMessageUserPermissionsTab()
{
    DORVANEL_TRACE();
}

void CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged(int state)
{
    DORVANEL_TRACE();
    const bool readOnly = state == Qt::Checked;
    setBit(8, readOnly ? Qt::Unchecked : Qt::Checked);
    setBit(9, readOnly ? Qt::Unchecked : Qt::Checked);
    setBit(10, Qt::Unchecked);
    setBox(0, !readOnly, !readOnly);
    setBox(1, !readOnly, !readOnly);
    setBox(2, false, !readOnly);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyStateChanged(int state)
{
    setBit(8, state);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyToAllStateChanged(int state)
{
    setBit(9, state);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionForwardToOthersStateChanged(int state)
{
    setBit(10, state);
}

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
    m_okButton->setEnabled(false);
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
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_contentTab,
            &CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_userTab,
            &CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged);
}

CreateMessageDialog::~CreateMessageDialog()
{
    DORVANEL_TRACE();
}

void CreateMessageDialog::messageSubjectTextEdited(const QString &text)
{
    DORVANEL_TRACE();
    const QString subject = text.trimmed();
    if (!subject.isEmpty())
        MessageWriter(m_message).setSubject(subject.toStdString());
    m_okButton->setEnabled(!subject.isEmpty());
}
