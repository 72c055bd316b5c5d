#pragma once

#include <string>

#include <QDateTime>
#include <QWizardPage>

class QDateTimeEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTableWidget;

namespace yvex::data {
class SelectDocumentReply;
}

// The restore-document wizard's choice of a document and revision: the documents deleted within
// a period (one row per document, its latest revision), the revisions of the highlighted one
// (newest first by their UTC time, and preselected), and whether it goes back into the folder
// that held it or into one the user selects next. The revisions follow the highlighted row
// however it was chosen. Every change of the period searches again; a document whose folder is
// gone switches to the manual choice.
class RestoreDocumentSelectDocumentWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreDocumentSelectDocumentWizardPage)

public:
    // Items carry their Document record under this role.
    static constexpr int DocumentRole = 1000;

    explicit RestoreDocumentSelectDocumentWizardPage(QWidget *parent);
    ~RestoreDocumentSelectDocumentWizardPage() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    QDateTimeEdit *fromDateTimeEdit() const { return m_fromDateTimeEdit; }
    QDateTimeEdit *toDateTimeEdit() const { return m_toDateTimeEdit; }
    QTableWidget *documentsTableWidget() const { return m_documentsTableWidget; }
    QListWidget *revisionsListWidget() const { return m_revisionsListWidget; }
    QRadioButton *originalFolderRadioButton() const { return m_originalFolderRadioButton; }
    QRadioButton *selectedFolderRadioButton() const { return m_selectedFolderRadioButton; }

public slots:
    void revisionsListWidgetItemDoubleClicked(QListWidgetItem *item);
    void fromDateTimeChanged(const QDateTime &from);
    void toDateTimeChanged(const QDateTime &to);
    // Lists the revisions of the highlighted document, newest first and preselected.
    void documentsTableWidgetSelectionChanged();

private:
    // Each of these reads the server, and says a failed read in a box over the page, inside which
    // the wizard may go: they return whether the page is still there.
    // Clears the page and searches the period shown.
    bool searchAgain();
    bool searchDeletedDocuments(const std::string &from, const std::string &to);
    bool loadDocumentRevisions(int documentId);
    // Fills the revisions list from the reply, newest first, and preselects the newest.
    void listRevisions(const yvex::data::SelectDocumentReply &reply);
    void warnReadFailed();

    QDateTimeEdit *m_fromDateTimeEdit;
    QDateTimeEdit *m_toDateTimeEdit;
    QTableWidget *m_documentsTableWidget;
    QListWidget *m_revisionsListWidget;
    QRadioButton *m_originalFolderRadioButton;
    QRadioButton *m_selectedFolderRadioButton;
};
