/*
 * Stores one folder row per parent in the peer and reads such a row back through a
 * ServerTransaction. Each name carries its parent's number, so an answer can be matched to the
 * read that asked for it.
 */
#include "tests/support/subfolderreads.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/network/servertransaction.h"
#include "tests/support/testpeer.h"

namespace testsupport {

namespace {

// The subfolders' own ids, well apart from those of the folders 1 to n they are under.
constexpr int firstSubfolderId = 100000;

} // namespace

std::string subfolderName(int parent)
{
    return "Folder " + std::to_string(parent);
}

void seedSubfolders(TestPeer &peer, int count)
{
    QJsonArray folders;
    // Parent 3 gets the row with folder_id 100003 and the name "Folder 3"; all rows go to the peer
    // in one command.
    for (int parent = 1; parent <= count; ++parent)
        folders.append(QJsonObject{{"folder_id", firstSubfolderId + parent},
                                   {"folder_parent_id", parent},
                                   {"folder_name", QString::fromStdString(subfolderName(parent))}});
    peer.seed("folders", folders);
}

SubfolderRead readSubfolder(const int &parent)
{
    yvex::data::SelectFolderRequest request;
    request.set_folder_parent_id(parent);
    network::ServerTransaction transaction(common::opcode::SelectFolder, 1,
                                           request.SerializeAsString());
    yvex::data::SelectFolderReply reply;
    // The reply is parsed only after the transaction has succeeded, and folder(0) is read only
    // when there is exactly one folder.
    if (!transaction.execute() || !transaction.succeeded() ||
        !reply.ParseFromString(transaction.reply()) || reply.folder_size() != 1)
        return {parent, {}};
    return {parent, reply.folder(0).folder_name()};
}

} // namespace testsupport
