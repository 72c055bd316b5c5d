#pragma once

#include "documentkey3.pb.h"
#include "documentkeys3.pb.h"
#include "documents3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "library/gui/search/abstractsearchdialog.h"
#include "library/gui/search/searchtableview.h"

class QCheckBox;

// The document search dialogs' frame: the result columns document name, creation date and
// modification date (in local time), and the slots of the frame.
class DocumentSearchDialog : public AbstractSearchDialog<DocumentSearchTableView>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentSearchDialog)

public:
    explicit DocumentSearchDialog(QWidget *parent);
    ~DocumentSearchDialog() override;

public slots:
    void itemSelectionChanged() override;
    void reset() override;

protected:
    // The Search subfolders box, at the right end of the "Search for" group.
    QCheckBox *addSubfoldersCheckBox(const QString &text);
    // The cells of a document's row, the first carrying the record under the role.
    static QList<QTableWidgetItem *> documentRow(const yvex::data::Document &document, int role,
                                                 const QVariant &record, bool bold);
};

// Searches the documents of one of the user's folders (request 37) and returns the documents
// picked. The folder record is the caller's and must outlive the dialog.
class FolderDocumentSearchDialog final : public DocumentSearchDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderDocumentSearchDialog)

public:
    FolderDocumentSearchDialog(const yvex::data::Folder &folder, QWidget *parent);
    ~FolderDocumentSearchDialog() override;

    yvex::data::SelectDocumentRequest getSelectDocumentRequest() const;
    // The records of the selected rows, in the order the table reports its selected items.
    yvex::data::Documents selectedDocuments() const;
    QCheckBox *subfoldersCheckBox() const { return m_subfoldersCheckBox; }

public slots:
    void search() override;

private:
    const yvex::data::Folder &m_folder;
    QCheckBox *m_subfoldersCheckBox;
};

// Searches, through a folder key, the documents of the key's folder for which the user holds
// document keys (request 36), and returns the keys picked. The key record is the caller's.
class FolderKeyDocumentSearchDialog final : public DocumentSearchDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderKeyDocumentSearchDialog)

public:
    FolderKeyDocumentSearchDialog(const yvex::data::FolderKey &folderKey, QWidget *parent);
    ~FolderKeyDocumentSearchDialog() override;

    yvex::data::SelectDocumentKeyRequest getSelectDocumentKeyRequest() const;
    yvex::data::DocumentKeys selectedDocumentKeys() const;
    QCheckBox *subfoldersCheckBox() const { return m_subfoldersCheckBox; }

public slots:
    void search() override;

private:
    const yvex::data::FolderKey &m_folderKey;
    QCheckBox *m_subfoldersCheckBox;
};
