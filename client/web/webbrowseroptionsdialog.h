#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;

// The web browser's options: the home page (a custom address or one of five presets), the zoom
// factor of windows opened later, and three JavaScript permissions, kept under
// "WebBrowser/Options/". Save stores all seven keys; Cancel stores nothing. An insecure custom
// address is rewritten to https when the field is left; nothing else is checked.
class WebBrowserOptionsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebBrowserOptionsDialog)

public:
    explicit WebBrowserOptionsDialog(QWidget *parent = nullptr);
    ~WebBrowserOptionsDialog() override;

    QComboBox *homePageComboBox() const { return m_homePageComboBox; }
    QComboBox *zoomComboBox() const { return m_zoomComboBox; }
    QLineEdit *homePageCustomUrlEdit() const { return m_homePageCustomUrlEdit; }
    QCheckBox *runCheckBox() const { return m_runCheckBox; }
    QCheckBox *openWindowsCheckBox() const { return m_openWindowsCheckBox; }
    QCheckBox *clipboardCheckBox() const { return m_clipboardCheckBox; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

public slots:
    void homePageComboBoxActivated(int index);
    void homePageCustomUrlEditingFinished();
    void accepted();
    void rejected();

private:
    QComboBox *m_homePageComboBox;
    QComboBox *m_zoomComboBox;
    QLineEdit *m_homePageCustomUrlEdit;
    QCheckBox *m_runCheckBox;
    QCheckBox *m_openWindowsCheckBox;
    QCheckBox *m_clipboardCheckBox;
    QDialogButtonBox *m_buttonBox;
};
