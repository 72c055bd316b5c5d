#pragma once

#include <vector>

#include <QWizardPage>

class QCheckBox;
class QGroupBox;

// A page of check boxes inside one checkable group box, each box a bool wizard field (the active
// months and the active days of a key). The page opens with the group box and every box checked;
// unchecking the group box unchecks and disables every box, checking it again checks every box,
// so single choices made before are lost. The boxes keep their state over Back and Next.
class CheckBoxGroupWizardPage : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckBoxGroupWizardPage)

public:
    // One box: its wizard field and its text.
    struct Box
    {
        const char *field;
        QString text;
    };

    ~CheckBoxGroupWizardPage() override;

    void cleanupPage() override;

    QGroupBox *groupBox() const { return m_groupBox; }
    const std::vector<QCheckBox *> &checkBoxes() const { return m_checkBoxes; }

public slots:
    // Sets every box to on.
    void toggleCheckBoxes(bool on);

protected:
    // The group box titled groupTitle holding the boxes in order.
    CheckBoxGroupWizardPage(QWidget *parent, const QString &groupTitle,
                            const std::vector<Box> &boxes);

private:
    QGroupBox *m_groupBox;
    std::vector<QCheckBox *> m_checkBoxes;
};
