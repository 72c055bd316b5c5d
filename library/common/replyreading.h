#pragma once

#include <string>

#include "library/common/changeoutcome.h"
#include "library/common/ercode.h"

// How a window reads the reply to a request it sent itself: one reading for every window, so
// that the same reply is never a refusal in one window, "could not be made" in another and
// nothing at all in a third.
//
// A change (an insert, update or delete), by resultOfPair first:
// - the pair (-1, 1), no answer or a cut connection: Unanswered, the change could not be made;
// - the pair (-1, 2), an answer whose frame could not be read: Unreadable, the same;
// - any other pair but (0, 0): Refused, whatever bytes came with it (the pair alone tells);
// - (0, 0) with bytes that do not parse as the change's reply record: Unreadable, the server
//   answered but no usable answer came, so the change could not be made either;
// - (0, 0) with a reply that parses: Made when the reply says the server made the change (a
//   return_code other than 0, or the test the caller gives), Refused when it says not.
//
//     yvex::data::UpdateFolderReply reply;
//     switch (common::readChangeReply(majorErcode, minorErcode, bytes, reply)) ...
//
// A read (a select whose records a window lists or opens) failed when no answer came, its reply
// does not parse, or its pair is neither (0, 0) nor the no-data status (86, any); the no-data
// status is an answer: nothing was found.
namespace common {

// How the reply to a change ended it; made(reply) says whether a reply that parsed reports the
// change as made. The reply is parsed into reply, for the caller's own use, only under (0, 0).
template <class Reply, class MadeTest>
ChangeResult readChangeReply(Ercode majorErcode, Ercode minorErcode, const std::string &bytes,
                             Reply &reply, MadeTest made)
{
    const ChangeResult byPair = resultOfPair(majorErcode, minorErcode);
    if (byPair != ChangeResult::Made)
        return byPair;
    if (!reply.ParseFromString(bytes))
        return ChangeResult::Unreadable;
    return made(static_cast<const Reply &>(reply)) ? ChangeResult::Made : ChangeResult::Refused;
}

// The same for the reply records whose return_code says whether the server made the change (0:
// it did not).
template <class Reply>
ChangeResult readChangeReply(Ercode majorErcode, Ercode minorErcode, const std::string &bytes,
                             Reply &reply)
{
    return readChangeReply(majorErcode, minorErcode, bytes, reply,
                           [](const Reply &parsed) { return parsed.return_code() != 0; });
}

// The same, for a caller that needs no field of the reply.
template <class Reply>
ChangeResult readChangeReply(Ercode majorErcode, Ercode minorErcode, const std::string &bytes)
{
    Reply reply;
    return readChangeReply(majorErcode, minorErcode, bytes, reply);
}

// How a reply that came with the pair (0, 0) ended the change (a window base hands such replies
// to processReply): Unreadable when it does not parse, else as its reply says.
template <class Reply, class MadeTest>
ChangeResult readChangeAnswer(const std::string &bytes, Reply &reply, MadeTest made)
{
    return readChangeReply(ercode::NoEr, ercode::variant::NoEr::Success, bytes, reply, made);
}

template <class Reply> ChangeResult readChangeAnswer(const std::string &bytes, Reply &reply)
{
    return readChangeReply(ercode::NoEr, ercode::variant::NoEr::Success, bytes, reply);
}

// Whether a read failed, given whether its reply parsed.
constexpr bool readFailed(Ercode majorErcode, Ercode minorErcode, bool parsed) noexcept
{
    return !parsed || !(succeeded(majorErcode, minorErcode) ||
                        majorErcode == ercode::ServiceNoDataFoundEr);
}

// Whether a read failed; the reply is parsed into reply, whatever the pair, for the caller to
// list what parsed.
template <class Reply>
bool readFailed(Ercode majorErcode, Ercode minorErcode, const std::string &bytes, Reply &reply)
{
    return readFailed(majorErcode, minorErcode, reply.ParseFromString(bytes));
}

// The same, for a caller that lists nothing of the reply.
template <class Reply>
bool readFailed(Ercode majorErcode, Ercode minorErcode, const std::string &bytes)
{
    Reply reply;
    return readFailed(majorErcode, minorErcode, bytes, reply);
}

} // namespace common
