#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "document3.pb.h"
#include "documents3.pb.h"
#include "folder3.pb.h"

#include "library/gui/search/selectiondialog.h"
#include "library/gui/search/selectionwidget.h"

class QLabel;
class QToolButton;

// Picks documents of the server's folder tree: the subfolders of the folder browsed are listed on
// the left (request 40), with Back, Home and Forward through the folders browsed; including a
// folder lists its documents (request 37, less the excluded ones and those already selected) as
// unselected; Add and Remove move documents to and from the selected list. A failed read is said
// once per action; the lists keep what parsed. A document or folder that any window learned gone
// (gonerecords) leaves the lists, and Back and Forward.
class SelectDocumentsWidget final : public SelectionWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectDocumentsWidget)

public:
    explicit SelectDocumentsWidget(QWidget *parent = nullptr);
    ~SelectDocumentsWidget() override;

    void addExcludedDocument(std::int32_t documentId);
    // Kept for the callers that name the user; the home folder is the signed-in user's.
    void setUserId(std::int32_t userId);
    yvex::data::Documents selectedDocuments() const;

    QToolButton *backButton() const { return m_backButton; }
    QToolButton *homeButton() const { return m_homeButton; }
    QToolButton *forwardButton() const { return m_forwardButton; }
    const std::vector<std::int32_t> &backStack() const { return m_backStack; }
    const std::vector<std::int32_t> &forwardStack() const { return m_forwardStack; }

    int noSelectedMode() const { return modeNumber(NoSelectedMode); }
    int selectedAddedMode() const { return modeNumber(SelectedAddedMode); }

public slots:
    void init() override;
    void undoSelectFolder();
    void selectHomeFolder();
    void redoSelectFolder();
    void folderItemDoubleClicked(QListWidgetItem *item);
    virtual void enterMode(int mode);
    virtual void leaveMode(int mode);

protected:
    int recordId(const QVariant &record) const override;
    SelectionItem *recordItem(const QVariant &record) const override;
    void includeSourceItem(const QListWidgetItem &item) override;
    void afterInclude(int unselectedBefore) override;

private:
    void selectFolder(std::int32_t folderId, ServerReads &reads);
    // Lets a folder the server no longer holds go from the folders listed and from the way back
    // and forward.
    void dropFolder(std::int32_t folderId);
    void includeFolder(const yvex::data::Folder &folder, ServerReads &reads);

    QToolButton *m_backButton;
    QToolButton *m_homeButton;
    QToolButton *m_forwardButton;
    QLabel *m_unselectedLabel;
    QLabel *m_selectedLabel;
    std::set<std::int32_t> m_excludedDocuments;
    std::vector<std::int32_t> m_backStack;
    std::vector<std::int32_t> m_forwardStack;
    std::int32_t m_userId = 0;
};

// A modal dialog around the document selection widget; Ok is enabled from the first document
// selected until Remove empties the selected list; Reset shows the home folder again.
class SelectDocumentsDialog final : public SelectionDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectDocumentsDialog)

public:
    explicit SelectDocumentsDialog(QWidget *parent = nullptr);
    ~SelectDocumentsDialog() override;

    void addExcludedDocument(std::int32_t documentId);
    void setUserId(std::int32_t userId);
    yvex::data::Documents selectedDocuments() const;
    SelectDocumentsWidget *widget() const { return m_widget; }

public slots:
    void init();
    void setMode(int mode);

private:
    SelectDocumentsWidget *m_widget;
};
