#pragma once

#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens the keyring of a document on the reply (0, 0) to the document browser's select request
// (36, -34), or its no-data reply (86, any): the document named in the request
// (document_key_document_id and _name), its keys in the reply's order (none for no data). When
// that document's keyring is open already, the open window is raised instead and keeps its rows
// and edits. Other replies, a read that failed (an error pair, no answer, a reply that does not
// parse) and a reply that holds a key of another document (OpenRead::answers) open nothing; the
// browser that sent the select says the failed read.
class DocumentKeyringManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentKeyringManager)

public:
    explicit DocumentKeyringManager(ApplicationComponent *applicationComponent);
    ~DocumentKeyringManager() override;

    void handleSelectDocumentKeyReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request, common::Ercode majorErcode,
                                      common::Ercode minorErcode, const std::string &reply);

public slots:
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;

private:
    const QPointer<ApplicationComponent> m_applicationComponent;
};
