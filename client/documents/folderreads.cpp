#include "client/documents/folderreads.h"

#include <set>

#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/gui/search/serverreads.h"

namespace folderreads {

std::optional<yvex::data::Folder> readFolder(std::int32_t folderId, bool *failed)
{
    DORVANEL_TRACE();
    yvex::data::SelectFolderRequest request;
    request.set_folder_id(folderId);
    ServerReads reads(nullptr);
    yvex::data::SelectFolderReply reply;
    const bool parsed = reads.read(common::opcode::SelectFolder, request, reply);
    if (failed != nullptr)
        *failed = reads.failed();
    if (!parsed || reply.folder_size() != 1)
        return std::nullopt;
    return reply.folder(0);
}

Placement placeOf(std::int32_t targetId, std::int32_t folderId, std::int32_t homeFolderId)
{
    DORVANEL_TRACE();
    std::set<std::int32_t> passed;
    for (std::int32_t id = targetId;;) {
        if (id == folderId)
            return Placement::Within;
        if (id == homeFolderId || id == 0)
            return Placement::Elsewhere;
        if (!passed.insert(id).second)
            return Placement::Unknown;
        bool failed = false;
        const std::optional<yvex::data::Folder> folder = readFolder(id, &failed);
        if (failed || !folder || folder->folder_id() != id)
            return Placement::Unknown;
        id = folder->folder_parent_id();
    }
}

} // namespace folderreads
