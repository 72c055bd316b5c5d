#pragma once

#include <cstdint>
#include <optional>

#include "library/common/changeoutcome.h"
#include "library/gui/reads/serverreads.h"
#include "library/records/recordchecks.h"

// One record read again from the server by its id, right before a window writes a change onto it
// or acts on it: what the window listed may be stale, since another client may have changed the
// record, or deleted it. The read blocks: a window runs it off its thread (WriteChecks), or under
// the wait cursor where its flow must know the outcome before it goes on (a save before a close).
template <class Record> struct RecordRead
{
    // The record, when the server answered exactly that one, well formed.
    std::optional<Record> record;
    // How the read failed: Unanswered (no answer, the server not reached), Unreadable (an answer
    // that could not be read, that holds several records or another one, or a record that fails
    // the checks the client applies to what a user types: records::wellFormed), Refused (an error
    // pair); Made when it did not fail.
    common::ChangeResult failure = common::ChangeResult::Made;

    bool failed() const { return failure != common::ChangeResult::Made; }
    // The server answered, and holds no record of that id: it was deleted meanwhile.
    bool gone() const { return !failed() && !record; }

    // What a window says of a change it did not write because this read found no record: the
    // change's text for the way the read failed, or gone when it found nothing. Catalogue ids of
    // the window's own context.
    const char *notWritten(const common::FailureTexts &failedRead, const char *goneText) const
    {
        if (gone())
            return goneText;
        common::ChangeOutcome outcome;
        outcome.record(failure);
        return outcome.text(failedRead);
    }
};

// Runs the select (code and request, direct) and takes the one record of that id it answers:
// records gives the reply's records, recordId a record's id. No record is gone; several, another
// one, or one that is not well formed (an empty name, a folder that is its own parent) count as
// an answer that could not be read: nothing may be built on it.
//
//     yvex::data::SelectFolderRequest request;
//     request.set_folder_id(id);
//     const auto read = readRecord<yvex::data::Folder, yvex::data::SelectFolderReply>(
//         40, request, id, [](const auto &reply) -> const auto & { return reply.folder(); },
//         [](const yvex::data::Folder &folder) { return folder.folder_id(); });
template <class Record, class Reply, class Request, class Records, class Id>
RecordRead<Record> readRecord(std::int32_t code, const Request &request, std::int32_t id,
                              Records records, Id recordId)
{
    ServerReads reads(nullptr);
    Reply reply;
    const bool parsed = reads.read(code, request, reply);
    RecordRead<Record> read;
    if (reads.failed()) {
        read.failure = reads.result();
        return read;
    }
    if (!parsed)
        return read;
    const auto &found = records(reply);
    if (found.empty())
        return read;
    if (found.size() != 1 || recordId(found.Get(0)) != id || !records::wellFormed(found.Get(0))) {
        read.failure = common::ChangeResult::Unreadable;
        return read;
    }
    read.record = found.Get(0);
    return read;
}
