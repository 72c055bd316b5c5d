#pragma once

#include <QWizardPage>

class QCheckBox;

// Whether a new key is active at all: one check box, the wizard field "active" (bool, initially
// true). The logo shows a key with a play mark while the box is checked and a stop mark while it
// is not. The box keeps its state over Back and Next.
class SelectActiveStatusWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectActiveStatusWizardPage)

public:
    explicit SelectActiveStatusWizardPage(QWidget *parent);
    ~SelectActiveStatusWizardPage() override;

    void cleanupPage() override;

    QCheckBox *activeStatusCheckBox() const { return m_activeStatusCheckBox; }

public slots:
    // Any non-zero check state shows the play logo, zero the stop logo.
    void toggleActiveStatus(int state);

private:
    QCheckBox *m_activeStatusCheckBox;
};
