#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Asks for a web address and its description. OK is enabled only while the address is secure;
// the address field starts with "https://" and holds at most 2000 characters, the description at
// most 256.
class AddUrlDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddUrlDialog)

public:
    explicit AddUrlDialog(QWidget *parent = nullptr);
    ~AddUrlDialog() override;

    // The two fields as typed.
    QString getUrl() const;
    QString getUrlDescription() const;

    QLineEdit *urlEdit() const { return m_urlEdit; }
    QLineEdit *descriptionEdit() const { return m_descriptionEdit; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

public slots:
    void urlEdited(const QString &text);

private:
    QLineEdit *m_urlEdit;
    QLineEdit *m_descriptionEdit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
