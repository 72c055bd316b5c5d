#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The common base of the log-on and network-settings dialogs: the three network fields (server
// name, server port, default time zone) filled from the saved network settings, and the OK and
// Cancel buttons. It builds its widgets but no layout; each subclass lays them out. It neither
// writes settings nor talks to the server: the caller reads the values through the getters after
// exec() returned QDialog::Accepted.
class NetworkDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkDialog)

public:
    explicit NetworkDialog(QWidget *parent = nullptr);
    ~NetworkDialog() override;

    // The server-name field's text, trimmed.
    QString getServerName() const;
    // The port field's value, always within 1024 to 65535.
    int getServerPort() const;
    // The selected region id of the time-zone table.
    QString getDefaultTimeZone() const;

protected:
    QLabel *serverNameLabel() const { return m_serverNameLabel; }
    QLabel *serverPortLabel() const { return m_serverPortLabel; }
    QLabel *timeZoneLabel() const { return m_timeZoneLabel; }
    QLineEdit *serverNameField() const { return m_serverNameField; }
    QSpinBox *serverPortField() const { return m_serverPortField; }
    QComboBox *timeZoneField() const { return m_timeZoneField; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    QLabel *m_serverNameLabel;
    QLabel *m_serverPortLabel;
    QLabel *m_timeZoneLabel;
    QLineEdit *m_serverNameField;
    QSpinBox *m_serverPortField;
    QComboBox *m_timeZoneField;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
