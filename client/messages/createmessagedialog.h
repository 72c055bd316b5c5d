#pragma once

#include <vector>

#include <QDialog>
#include <QString>
#include <QWidget>

#include "message3.pb.h"

#include "library/records/permissions.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The general tab of a new message: its subject and whether it is read-only, both relayed to the
// dialog as the user changes them.
class CreateMessageDialogGeneralTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateMessageDialogGeneralTab)

public:
    CreateMessageDialogGeneralTab(yvex::data::Message *message, QWidget *parent);
    ~CreateMessageDialogGeneralTab() override;

    QLineEdit *subjectEdit() const { return m_subjectEdit; }
    QCheckBox *readOnlyCheckBox() const { return m_readOnlyCheckBox; }

signals:
    void messageSubjectTextEdited(const QString &text);
    void messageReadOnlyStateChanged(int state);

private:
    yvex::data::Message *m_message;
    QLineEdit *m_subjectEdit;
    QCheckBox *m_readOnlyCheckBox;
};

// What the two permission tabs share: check boxes that each set one permission bit of the
// caller's message as they change (through a MessageWriter). A checked default sets its bit when
// the tab is built; an unchecked default leaves the bit as the message has it.
class CreateMessageDialogPermissionsTab : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateMessageDialogPermissionsTab)

public:
    ~CreateMessageDialogPermissionsTab() override;

    const std::vector<QCheckBox *> &checkBoxes() const { return m_checkBoxes; }

protected:
    // A box: its label id (the tab's context), its bit, its default and its slot.
    template <class Tab> struct Box
    {
        const char *labelId;
        records::MessagePermission::Bit bit;
        bool checked;
        void (Tab::*slot)(int);
    };

    CreateMessageDialogPermissionsTab(yvex::data::Message *message, QWidget *parent);

    template <class Tab> void addBoxes(Tab *tab, const std::vector<Box<Tab>> &boxes);
    // Sets the bit to whether the state is Qt::Checked.
    void setBit(records::MessagePermission::Bit bit, int state);
    // Checks or unchecks a box and enables or disables it.
    void setBox(std::size_t index, bool checked, bool enabled);

private:
    yvex::data::Message *m_message;
    std::vector<QCheckBox *> m_checkBoxes;
};

// What the recipients may do with the message's contents: view (bit 0), copy to the clipboard
// (3), export to a text (4) and a PDF file (5), print (6), search (7). Read-only leaves view alone
// and disables the boxes.
class CreateMessageDialogMessageContentPermissionsTab final : public CreateMessageDialogPermissionsTab
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateMessageDialogMessageContentPermissionsTab)

public:
    CreateMessageDialogMessageContentPermissionsTab(yvex::data::Message *message, QWidget *parent);
    ~CreateMessageDialogMessageContentPermissionsTab() override;

public slots:
    void messageReadOnlyStateChanged(int state);
    void permissionViewMessageContentsStateChanged(int state);
    void permissionCopyMessageContentsToClipboardStateChanged(int state);
    void permissionExportMessageContentsToTextFileStateChanged(int state);
    void permissionExportMessageContentsToPdfFileStateChanged(int state);
    void permissionPrintMessageContentsStateChanged(int state);
    void permissionSearchMessageContentsStateChanged(int state);
};

// What the recipients may do with the message itself: reply (bit 8), reply to all (9), forward
// (10). Read-only clears and disables them; lifting it allows reply and reply to all again.
class CreateMessageDialogMessageUserPermissionsTab final : public CreateMessageDialogPermissionsTab
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateMessageDialogMessageUserPermissionsTab)

public:
    CreateMessageDialogMessageUserPermissionsTab(yvex::data::Message *message, QWidget *parent);
    ~CreateMessageDialogMessageUserPermissionsTab() override;

public slots:
    void messageReadOnlyStateChanged(int state);
    void permissionReplyStateChanged(int state);
    void permissionReplyToAllStateChanged(int state);
    void permissionForwardToOthersStateChanged(int state);
};

// The modal dialog in which the user starts a message: its subject and the recipients'
// permissions, written into the caller's record as he works. OK is enabled only while the subject
// holds more than blanks; the subject is stored trimmed. The dialog sends nothing.
class CreateMessageDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateMessageDialog)

public:
    CreateMessageDialog(yvex::data::Message *message, QWidget *parent);
    ~CreateMessageDialog() override;

    CreateMessageDialogGeneralTab *generalTab() const { return m_generalTab; }
    CreateMessageDialogMessageContentPermissionsTab *contentTab() const { return m_contentTab; }
    CreateMessageDialogMessageUserPermissionsTab *userTab() const { return m_userTab; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

public slots:
    void messageSubjectTextEdited(const QString &text);

private:
    yvex::data::Message *m_message;
    QTabWidget *m_tabWidget;
    QDialogButtonBox *m_buttonBox;
    CreateMessageDialogGeneralTab *m_generalTab;
    CreateMessageDialogMessageContentPermissionsTab *m_contentTab;
    CreateMessageDialogMessageUserPermissionsTab *m_userTab;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
