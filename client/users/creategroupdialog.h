#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Asks for a new group's name and description; returns them trimmed. It checks nothing: an
// empty name is its caller's to drop.
class CreateGroupDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateGroupDialog)

public:
    explicit CreateGroupDialog(QWidget *parent = nullptr);
    ~CreateGroupDialog() override;

    QString getGroupName() const;
    QString getGroupDescription() const;

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *descriptionEdit() const { return m_descriptionEdit; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    QLineEdit *m_nameEdit;
    QLineEdit *m_descriptionEdit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
