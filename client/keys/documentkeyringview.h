#pragma once

#include <cstdint>

#include <QString>

#include "documentkey3.pb.h"

#include "client/keys/keyringview.h"

class DocumentKeyringPaneTreeWidget;

// The keyring of one document ("<name> Document Keyring"): its keys as rows, edited in place,
// created through the create document key wizard (New: one insert 21 per chosen user), changed
// through the set wizards (Set Revision besides the four shared ones) and saved with 52 (every
// key, changed or not), revoked with 6. The rows follow every insert, update and delete of a key
// of this document, whoever sent it.
class DocumentKeyringView final : public KeyringView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentKeyringView)

public:
    DocumentKeyringView(int documentId, const QString &documentName, QWidget *parent = nullptr);
    ~DocumentKeyringView() override;

    std::int32_t documentId() const { return objectId(); }
    DocumentKeyringPaneTreeWidget *pane() const { return m_pane; }
    QAction *newAction() const { return m_newAction; }
    QAction *setRevisionAction() const { return m_setRevisionAction; }

signals:
    void addDocumentKey(const yvex::data::DocumentKey &documentKey);
    void updateDocumentKey(const yvex::data::DocumentKey &documentKey);
    void revertDocumentKey(const yvex::data::DocumentKey &documentKeyBase);
    void deleteDocumentKey(int userId);

public slots:
    void newKey();
    void setRevision();

protected:
    KeyringPaneTreeWidget *keyringPane() const override;
    void emitAddKey(const QVariant &key) override;
    void emitUpdateKey(const QVariant &key) override;
    void emitRevertKey(const QVariant &keyBase) override;
    void emitDeleteKey(int userId) override;
    QString deleteTitle() const override;
    QString deleteText(const QString &userName) const override;

private:
    DocumentKeyringPaneTreeWidget *m_pane;
    QAction *m_newAction = nullptr;
    QAction *m_setRevisionAction = nullptr;
};
