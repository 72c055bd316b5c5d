#pragma once

#include <QWizardPage>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// How long a session opened with a new key may last: unrestricted, or 1 to 28800 minutes or
// hours. Wizard fields: "restrictedDuration" (bool, false), "durationSpinBox" (int, 60) and
// "durationComboBox" (int, 0 minutes or 1 hours). The number and the unit are shown only while
// the duration is restricted and keep their values while hidden.
class SelectSessionDurationWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectSessionDurationWizardPage)

public:
    explicit SelectSessionDurationWizardPage(QWidget *parent);
    ~SelectSessionDurationWizardPage() override;

    void cleanupPage() override;

    QRadioButton *unrestrictedRadioButton() const { return m_unrestrictedRadioButton; }
    QRadioButton *restrictedRadioButton() const { return m_restrictedRadioButton; }
    QSpinBox *durationSpinBox() const { return m_durationSpinBox; }
    QComboBox *unitsComboBox() const { return m_unitsComboBox; }

public slots:
    // Shows the number and unit rows when on, hides them when off.
    void toggleRestrictedDuration(bool on);

private:
    QRadioButton *m_unrestrictedRadioButton;
    QRadioButton *m_restrictedRadioButton;
    QLabel *m_durationLabel;
    QSpinBox *m_durationSpinBox;
    QLabel *m_unitsLabel;
    QComboBox *m_unitsComboBox;
};
