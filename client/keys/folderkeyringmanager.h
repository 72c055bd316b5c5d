#pragma once

#include <string>

#include <QPointer>

#include "folderkey3.pb.h"

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens the keyring of a folder on the reply (0, 0) to the document browser's select request
// (39, -37), or its no-data reply (86, any): the folder named in the request (folder_key_folder_id
// and _name), its keys sorted by their users' names (none for no data). When that folder's keyring
// is open already, the open window is raised instead and keeps its rows and edits. Other replies,
// a read that failed (an error pair, no answer, a reply that does not parse) and a reply that
// holds a key of another folder (OpenRead::answers) open nothing; the browser that sent the
// select says the failed read.
class FolderKeyringManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderKeyringManager)

public:
    explicit FolderKeyringManager(ApplicationComponent *applicationComponent);
    ~FolderKeyringManager() override;

    void handleSelectFolderKeyReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                    const std::string &request, common::Ercode majorErcode,
                                    common::Ercode minorErcode, const std::string &reply);

    // Whether the first key's user name ("last, first middle") sorts before the second's, byte
    // by byte as unsigned values, a prefix first.
    static bool lessByUserName(const yvex::data::FolderKey &first,
                               const yvex::data::FolderKey &second);

public slots:
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;

private:
    const QPointer<ApplicationComponent> m_applicationComponent;
};
