#pragma once

#include <cstdint>

#include <QWizardPage>

class QListWidgetItem;
class QRadioButton;
class RevisionHistoryListWidget;

// Whether a new document key opens the document's current text or one earlier revision. Choosing
// "Previous Revision" reads the document's revision history from the server (a direct read,
// again at every choice) and preselects its first entry; when nothing can be listed the page
// springs back to "Current Revision". A read that fails is said in a warning box; what parsed is
// still listed.
//
// Wizard fields: "currentRevision" (bool, true), "previousRevision" (bool, false), and the list's
// "revisionDateTime" and "revisionSysStart" (texts, empty). The choice and the list survive Back.
class SelectRevisionWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectRevisionWizardPage)

public:
    SelectRevisionWizardPage(QWidget *parent, std::int32_t documentId);
    ~SelectRevisionWizardPage() override;

    void cleanupPage() override;

    // The first selected revision, or null.
    QListWidgetItem *revisionHistoryListWidgetItem() const;

    QRadioButton *currentRevisionRadioButton() const { return m_currentRevisionRadioButton; }
    QRadioButton *previousRevisionRadioButton() const { return m_previousRevisionRadioButton; }
    RevisionHistoryListWidget *revisionHistoryListWidget() const { return m_revisionList; }

public slots:
    // On: hides and clears the list. Off: lists the history, or springs back when it is empty.
    void toggleCurrentRevision(bool on);

private:
    void initializeWidgets();
    // Lists the document's revisions; true when at least one was listed.
    bool loadRevisionHistory();

    std::int32_t m_documentId;
    QRadioButton *m_currentRevisionRadioButton;
    QRadioButton *m_previousRevisionRadioButton;
    RevisionHistoryListWidget *m_revisionList;
};
