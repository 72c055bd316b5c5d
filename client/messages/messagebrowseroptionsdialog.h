#pragma once

#include <QDialog>
#include <QWidget>

class QButtonGroup;
class QDialogButtonBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The general tab of the message browser's options: which messages the root of the message list
// shows, all of them (0) or only those not filed in a folder (1), as the radio buttons of a group
// whose ids are those values. It shows the stored value; an unknown one shows as "all messages".
class MessageBrowserOptionsDialogGeneralTab final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBrowserOptionsDialogGeneralTab)

public:
    explicit MessageBrowserOptionsDialogGeneralTab(QWidget *parent);
    ~MessageBrowserOptionsDialogGeneralTab() override;

    QButtonGroup *buttonGroup() const { return m_buttonGroup; }
    QRadioButton *allMessagesButton() const { return m_allMessagesButton; }
    QRadioButton *unfiledMessagesButton() const { return m_unfiledMessagesButton; }

private:
    QButtonGroup *m_buttonGroup;
    QRadioButton *m_allMessagesButton;
    QRadioButton *m_unfiledMessagesButton;
};

// The message browser's options: the activation mode, stored under
// "MessageBrowser/Options/ActivationMode" when OK is pressed; Cancel stores nothing.
class MessageBrowserOptionsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageBrowserOptionsDialog)

public:
    explicit MessageBrowserOptionsDialog(QWidget *parent);
    ~MessageBrowserOptionsDialog() override;

    // The stored activation mode, read anew on each call; 0 when none is stored. Not range-checked.
    static int GetActivationMode();

    MessageBrowserOptionsDialogGeneralTab *generalTab() const { return m_generalTab; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

public slots:
    // Writes the chosen mode and accepts.
    void saveValues();

private:
    QTabWidget *m_tabWidget;
    QDialogButtonBox *m_buttonBox;
    MessageBrowserOptionsDialogGeneralTab *m_generalTab;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
