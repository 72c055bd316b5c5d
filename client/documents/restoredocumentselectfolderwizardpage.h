#pragma once

#include <vector>

#include <QWizardPage>

class QListWidget;
class QListWidgetItem;
class QToolButton;

// The restore-document wizard's choice of a folder: the subfolders of the folder entered, from
// the user's home folder down, with back, home and forward as in a browser. Nothing selected
// while the home folder is shown stands for the home folder itself. Next reads the chosen folder
// again: a name clash, a folder deleted meanwhile, or a read that fails is said and keeps the
// page. A folder that any window learned gone leaves the list (and its selection with it); when
// it is the folder entered, the page shows the home folder again.
class RestoreDocumentSelectFolderWizardPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestoreDocumentSelectFolderWizardPage)

public:
    explicit RestoreDocumentSelectFolderWizardPage(QWidget *parent);
    ~RestoreDocumentSelectFolderWizardPage() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    QListWidget *folderListWidget() const { return m_folderListWidget; }
    QToolButton *backButton() const { return m_backButton; }
    QToolButton *homeButton() const { return m_homeButton; }
    QToolButton *forwardButton() const { return m_forwardButton; }
    const std::vector<int> &history() const { return m_history; }

public slots:
    void folderItemDoubleClicked(QListWidgetItem *item);
    void undoSelectFolder();
    void selectHomeFolder();
    void redoSelectFolder();

private:
    // Lists the subfolders of the folder and, when they were read, enters it.
    void selectFolder(int folderId);
    // Lets a folder that the server no longer holds go from the list and from the way back and
    // forward.
    void dropFolder(int folderId);
    bool isHomeFolderSelected() const;

    QListWidget *m_folderListWidget;
    QToolButton *m_backButton;
    QToolButton *m_homeButton;
    QToolButton *m_forwardButton;
    std::vector<int> m_history;
    std::vector<int> m_forward;
};
