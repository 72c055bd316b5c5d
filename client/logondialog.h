#pragma once

#include <QString>

#include "client/networkdialog.h"
#include "client/users/passwordsecrets.h"

class PasswordField;
class QCheckBox;
class QEvent;
class QFormLayout;
class QLabel;
class QLineEdit;
class QObject;

// The dialog the console runs for every log-on: user name and password above the three network
// fields, which fold away behind the Options check box. The Options box starts checked (network
// rows shown) only when no server name is saved yet. Return in one of the five input fields moves
// the focus on instead of closing the dialog. The network values typed here serve this log-on
// only: the dialog saves nothing. The password is taken once, as a secret that wipes itself; the
// field's characters, and those its undo history recorded, are overwritten then, and when the
// dialog goes with the password still in it. The field never moves its text or its history to a
// larger block while a password is typed, so no earlier block holds what was typed so far; a
// password pasted or dropped there (from a password manager, say) leaves no copy of its own.
//
//     const QPointer<LogonDialog> dialog = new LogonDialog(console);   // the window's child
//     if (dialog->exec() == QDialog::Accepted && dialog != nullptr)    // not gone with the window
//         ... dialog->getUserName(), dialog->takeUserPassword(), dialog->getServerName() ...
//     delete dialog.data();
class LogonDialog : public NetworkDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogonDialog)

public:
    explicit LogonDialog(QWidget *parent = nullptr);
    ~LogonDialog() override;

    // The user-name field's text, trimmed.
    QString getUserName() const;
    // The password field's text, trimmed (leading and trailing blanks of a password are dropped),
    // as a secret; the field is emptied, the characters it held overwritten first.
    passwordsecrets::Secret takeUserPassword();

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // Shows the server-name, server-port and time-zone rows exactly when state is Qt::Checked,
    // then gives the user-name field the focus.
    void optionsStateChanged(int state);

protected:
    // initializeWindow, initializeLayout and initializeWidgets, in that order.
    virtual void initialize();
    // Title "Log On", icon, minimum width.
    virtual void initializeWindow();
    // Picture, the five rows, the buttons and the Options box in one fixed-size vertical box.
    virtual void initializeLayout();
    // Password echo and room for the longest password, the Options box's first state, the Return
    // filter.
    virtual void initializeWidgets();

private:
    // Overwrites the characters the password field holds, and those its undo history kept, and
    // empties it.
    void wipeUserPassword();
    // Fills the password field with as many placeholders as it takes, an undo entry each, then
    // empties it. The undo history records every character typed or removed, one an entry, and
    // keeps its storage when it is cleared: that storage then holds placeholders alone, with room
    // for every entry typing a password records.
    void fillUndoHistory();

    QLabel *m_userNameLabel;
    QLabel *m_userPasswordLabel;
    QLineEdit *m_userNameField;
    PasswordField *m_userPasswordField;
    QCheckBox *m_optionsCheckBox;
    QFormLayout *m_form = nullptr; // the five rows
};
