/*
 * Gives the keyring windows one interface to document keys and folder keys through a class
 * template instantiated once for each. A key travels as a QVariant around a protobuf record: reads
 * look at the record in place, while writes change a copy that then replaces the variant's value.
 * Requests leave as serialized messages, and the parsing methods take keys or ids back out of such
 * bytes. For a merged save, the object's keys are first read into a held set, and each edit is
 * then applied to the held key of its user. What member pointers cannot express is specialized for
 * each kind.
 */
#include "client/keys/keyringkind.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include <QHash>

#include "deletedocumentkeyreply3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "document3.pb.h"
#include "folder3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"

#include "library/common/opcode.h"
#include "library/common/replyreading.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/reads/serverreads.h"
#include "library/records/documentkeyreader.h"
#include "library/records/documentkeywriter.h"
#include "library/records/folderkeyreader.h"
#include "library/records/folderkeywriter.h"
#include "library/records/recordbits.h"
#include "library/records/recordchanges.h"
#include "schema/recordmetatypes.h"
#include "schema/securitydescriptorequality.h"

namespace {

// The document key's revision column: blank for the open bounds and for what is no timestamp.
QString revisionText(const yvex::data::DocumentKey &key)
{
    return QString::fromStdString(
        formatLocalTimestampOrBlank(parseTimestamp(key.document_key_document_revision())));
}

// An empty string reports failure. An insert or update cannot be mistaken for one: its key
// submessage is set, so even an empty key yields a few bytes.
template <typename Message> std::string serialized(const Message &message)
{
    std::string bytes;
    return message.SerializeToString(&bytes) ? bytes : std::string();
}

// The keys of one read of one object, by user: the first key of a user is the one found, as the
// pane's index finds the first row of a user.
template <typename Traits, typename Update> class HeldKeysOf final : public HeldKeys
{
public:
    using Record = typename Traits::Record;
    using Keys = google::protobuf::RepeatedPtrField<Record>;

    // The index is built from m_keys after the move, so its pointers lead to the records this
    // object owns and not to those of the caller's reply.
    HeldKeysOf(Keys keys, Record *(Update::*updateKey)())
        : m_keys(std::move(keys)), m_updateKey(updateKey)
    {
        m_byUser.reserve(m_keys.size());
        for (Record &key : m_keys) {
            const int userId = (key.*Traits::user)().user_id();
            // QHash::insert replaces an existing entry, so the test is what lets the first key
            // win: with users 5, 7, 5 the index has two entries, and 5 leads to the first record.
            if (!m_byUser.contains(userId))
                m_byUser.insert(userId, &key);
        }
    }

    std::optional<std::string> updateRequest(const QVariant &listed,
                                             const QVariant &edited) override
    {
        // Both records are read in place, so their addresses can be compared below. The references
        // last as long as the caller's two variants.
        const Record &before = schema::heldRecord<Record>(listed);
        const Record &after = schema::heldRecord<Record>(edited);
        const auto held = m_byUser.constFind((after.*Traits::user)().user_id());
        if (held == m_byUser.cend())
            return std::nullopt;
        Update request;
        Record &written = *(request.*m_updateKey)();
        Record &server = **held;
        // The merge starts from the server's key, not from the edited one. For a field listed as
        // 600 and left at 600 while the server now has 900, the request carries 900; had the user
        // made it 300, it would carry 300.
        written = server;
        // A row whose two values share one key holds no edit: nothing to compare.
        if (&before != &after)
            recordchanges::apply(before, after, written);
        // The held key moves on when the request is built, without waiting for the server's
        // answer.
        server = written;
        return serialized(request);
    }

private:
    // Owns the records that m_byUser points into, so it must not be resized or replaced after
    // construction.
    Keys m_keys;
    // The update request's mutable accessor; calling it creates the key submessage that is then
    // filled.
    Record *(Update::*m_updateKey)();
    // From user id to that user's first record in m_keys; the pointers own nothing.
    QHash<int, Record *> m_byUser;
};

// The two kinds through one template: Record, its reader and writer, and its requests.
template <typename Traits, typename Reader, typename Writer, typename Insert, typename Update,
          typename UpdateReply, typename Delete, typename Select, typename SelectReply>
class Kind final : public KeyringKind
{
public:
    using Record = typename Traits::Record;

    // The accessors are passed in because the generated names differ between the kinds
    // (document_key, folder_key). The mutable ones fill a request being built, the const ones read
    // a request that was parsed.
    Kind(int insert, int update, int remove, Record *(Insert::*insertKey)(),
         Record *(Update::*updateKey)(), const Record &(Insert::*insertedKey)() const,
         const Record &(Update::*updatedKey)() const)
        : m_insert(insert), m_update(update), m_delete(remove), m_insertKey(insertKey),
          m_updateKey(updateKey), m_insertedKey(insertedKey), m_updatedKey(updatedKey)
    {
    }

    WriteChecks::Record keysRecord(int objectId) const override
    {
        // The record type is part of the name, so the keys of document 12 and those of folder 12
        // are different records.
        return WriteChecks::record<Record>(objectId);
    }
    WriteChecks::Record objectRecord(int objectId) const override;

    int insertCode() const override { return m_insert; }
    int updateCode() const override { return m_update; }
    int deleteCode() const override { return m_delete; }

    int userId(const QVariant &key) const override
    {
        return (record(key).*Traits::user)().user_id();
    }
    QString userFullName(const QVariant &key) const override
    {
        const Record &value = record(key);
        return QString::fromStdString(Reader(&value).getUserFullName());
    }
    QString userFullNameLastFirst(const QVariant &key) const override
    {
        const Record &value = record(key);
        return QString::fromStdString(Reader(&value).getUserFullNameLastFirst());
    }
    int objectId(const QVariant &key) const override { return objectOf(record(key)); }

    QStringList texts(const QVariant &key) const override;

    // The active bits hold the switch, the weekdays and the months together, so one Field value
    // serves for all three.
    bool bit(const QVariant &key, Field field, int n) const override
    {
        const Record &value = record(key);
        const Reader reader(&value);
        return field == Field::Permission ? reader.hasPermission(n) : reader.isActiveBitSet(n);
    }
    bool setBit(QVariant &key, Field field, int n, bool on) const override
    {
        // The writer works on a copy, and key is replaced only after it has returned. A refusal
        // therefore leaves the caller's key as it was.
        Record value = record(key);
        // The writer refuses a bit by throwing. That becomes false here, which the pane answers by
        // setting its box back to what the key holds.
        try {
            Writer writer(&value);
            if (field == Field::Permission)
                writer.setPermission(n, on);
            else
                writer.setActiveBit(n, on);
        } catch (const std::exception &) {
            return false;
        }
        key = QVariant::fromValue(value);
        return true;
    }
    // Only descriptors are compared, so two keys that differ just in their user or document
    // revision count as the same.
    bool sameDescriptor(const QVariant &left, const QVariant &right) const override
    {
        // Two values that share one key (a row's keys as loaded or saved) are equal without
        // reading it.
        const Record &leftKey = record(left);
        const Record &rightKey = record(right);
        return &leftKey == &rightKey ||
               (leftKey.*Traits::descriptor)() == (rightKey.*Traits::descriptor)();
    }
    // All four conditions are needed: a key that is switched on, with weekdays and permissions but
    // without a month, is not usable.
    bool usable(const QVariant &key) const override
    {
        const Record &value = record(key);
        const Reader reader(&value);
        return reader.isActiveBitSet(records::ActiveSwitch) && reader.hasActiveDays() &&
               reader.hasActiveMonths() && !reader.hasNoPermissions();
    }

    void setActiveHours(QVariant &key, const std::string &from, const std::string &to,
                        const std::string &region) const override
    {
        // The three values go into one copy, so the caller's key gets them together or, if the
        // writer throws, not at all.
        write(key, [&](Writer &writer) {
            writer.setActiveFrom(from);
            writer.setActiveTo(to);
            writer.setActiveRegion(region);
        });
    }
    void setSessionDuration(QVariant &key, int seconds) const override
    {
        write(key, [&](Writer &writer) { writer.setSessionDuration(seconds); });
    }
    void setExpirationDate(QVariant &key, const std::string &date) const override
    {
        write(key, [&](Writer &writer) { writer.setExpirationDate(date); });
    }
    void setPasscode(QVariant &key, const std::string &verifier) const override
    {
        write(key, [&](Writer &writer) { writer.setPasscode(verifier); });
    }

    std::string insertRequest(const QVariant &key) const override
    {
        Insert request;
        *(request.*m_insertKey)() = record(key);
        return serialized(request);
    }
    // Sends the key just as given, without looking at what the server holds now. The merging
    // update is the one of HeldKeys.
    std::string updateRequest(const QVariant &key) const override
    {
        Update request;
        *(request.*m_updateKey)() = record(key);
        return serialized(request);
    }
    std::string deleteRequest(const QVariant &key) const override;

    std::unique_ptr<HeldKeys> readHeldKeys(int objectId, ServerReads &reads) const override
    {
        Select request;
        setSelectedObject(request, objectId);
        SelectReply reply;
        // Both the call's result and the state recorded in reads must be good before the reply is
        // used.
        if (!reads.read(selectCode(), request, reply) || reads.failed())
            return nullptr;
        return held(objectId, reply);
    }
    std::unique_ptr<HeldKeys> heldKeys(int objectId, const std::string &selectReply) const override
    {
        SelectReply reply;
        // From here on the path is the same as after a direct read: held() checks the object and
        // takes the keys.
        if (!reply.ParseFromString(selectReply))
            return nullptr;
        return held(objectId, reply);
    }

    std::optional<QVariant> insertedKey(const std::string &bytes) const override
    {
        Insert request;
        if (!request.ParseFromString(bytes))
            return std::nullopt;
        // The const accessor returns the default key when the request carries none, so a request
        // that parses without a key gives an empty key, not nothing. The variant holds its own
        // copy, since request ends with this call.
        return QVariant::fromValue((request.*m_insertedKey)());
    }
    std::optional<QVariant> updatedKey(const std::string &bytes,
                                       const std::string &replyBytes) const override
    {
        Update request;
        UpdateReply reply;
        // The reply is parsed only as a condition; the key handed back is the one the request
        // carried.
        if (!request.ParseFromString(bytes) || !reply.ParseFromString(replyBytes))
            return std::nullopt;
        return QVariant::fromValue((request.*m_updatedKey)());
    }
    std::optional<std::pair<int, int>> deletedKey(const std::string &bytes) const override;
    common::ChangeResult resultOf(int majorOpcode, common::Ercode majorErcode,
                                  common::Ercode minorErcode,
                                  const std::string &replyBytes) const override;

private:
    using Held = HeldKeysOf<Traits, Update>;

    // An empty list passes, so an object without keys gives an empty held set, while null stays
    // reserved for a failed or mismatched answer.
    static bool ofObject(int objectId, const typename Held::Keys &keys)
    {
        return std::all_of(keys.begin(), keys.end(),
                           [objectId](const Record &key) { return objectOf(key) == objectId; });
    }
    // The keys of the reply, when all are of the object read.
    std::unique_ptr<HeldKeys> held(int objectId, SelectReply &reply) const
    {
        // The check has to come before the move below, which takes the keys out of the reply.
        if (!ofObject(objectId, *keysOf(reply)))
            return nullptr;
        // Moving avoids copying every key. The reply must not be read for its keys afterwards.
        return std::make_unique<Held>(std::move(*keysOf(reply)), m_updateKey);
    }

    // A key's document or folder id.
    static int objectOf(const Record &key);
    // The select that lists one object's keys, and the keys of its reply.
    static int selectCode();
    static void setSelectedObject(Select &request, int objectId);
    // Returns a mutable pointer because held() moves the keys out through it.
    static typename Held::Keys *keysOf(SelectReply &reply);

    // The key a value holds, read in place (a row's redraw reads it once per box); the empty key
    // for a value that holds none. Valid while the value lives.
    static const Record &record(const QVariant &key) { return schema::heldRecord<Record>(key); }

    // Applies a change to a copy and stores it once the change has run. Unlike setBit, it catches
    // nothing: an exception from the writer reaches the caller, with key still unchanged.
    template <typename Change> static void write(QVariant &key, Change change)
    {
        Record value = record(key);
        // The writer keeps working on the local value through this pointer, so the value must be
        // stored in the variant only after the change.
        Writer writer(&value);
        change(writer);
        key = QVariant::fromValue(value);
    }

    // The three request codes of this kind; resultOf compares a change's major opcode with them to
    // choose the reply type.
    int m_insert;
    int m_update;
    int m_delete;
    // Used when a request is built: each creates the key submessage if needed and returns it for
    // writing.
    Record *(Insert::*m_insertKey)();
    Record *(Update::*m_updateKey)();
    // Used on a parsed request: each reads the key without creating one.
    const Record &(Insert::*m_insertedKey)() const;
    const Record &(Update::*m_updatedKey)() const;
};

using DocumentKind =
    Kind<DocumentKeyTraits, DocumentKeyReader, DocumentKeyWriter, yvex::data::InsertDocumentKeyRequest,
         yvex::data::UpdateDocumentKeyRequest, yvex::data::UpdateDocumentKeyReply,
         yvex::data::DeleteDocumentKeyRequest, yvex::data::SelectDocumentKeyRequest,
         yvex::data::SelectDocumentKeyReply>;
using FolderKind =
    Kind<FolderKeyTraits, FolderKeyReader, FolderKeyWriter, yvex::data::InsertFolderKeyRequest,
         yvex::data::UpdateFolderKeyRequest, yvex::data::UpdateFolderKeyReply,
         yvex::data::DeleteFolderKeyRequest, yvex::data::SelectFolderKeyRequest,
         yvex::data::SelectFolderKeyReply>;

// The texts after Active: hours, region, duration, expiration; a document key's revision first.
template <typename Reader> QStringList commonTexts(const Reader &reader)
{
    // The pane puts these texts into columns by position, so their order must match the headers.
    // Hours land in column 2 for a folder key and in column 3 for a document key, whose revision
    // takes column 2.
    return {QString::fromStdString(reader.getActiveHoursText()),
            QString::fromStdString(reader.getActiveRegion()),
            QString::fromStdString(reader.getSessionDurationText()),
            QString::fromStdString(reader.getExpirationDateText())};
}

// A member must be specialized before the first use that would instantiate it, so these
// specializations stand ahead of the two functions at the end that build the kinds.
template <> WriteChecks::Record DocumentKind::objectRecord(int objectId) const
{
    return WriteChecks::record<yvex::data::Document>(objectId);
}

template <> WriteChecks::Record FolderKind::objectRecord(int objectId) const
{
    return WriteChecks::record<yvex::data::Folder>(objectId);
}

template <> int DocumentKind::objectOf(const Record &key)
{
    // An unset document reads as its default, giving id 0, so ofObject turns down such a key when
    // the object asked for has another id.
    return key.document_key_document().document_id();
}

template <> int FolderKind::objectOf(const Record &key)
{
    return key.folder_key_folder().folder_id();
}

template <> QStringList DocumentKind::texts(const QVariant &key) const
{
    const Record &value = record(key);
    // The revision in front makes five texts, against four for a folder key.
    return QStringList{revisionText(value)} + commonTexts(DocumentKeyReader(&value));
}

template <> QStringList FolderKind::texts(const QVariant &key) const
{
    const Record &value = record(key);
    return commonTexts(FolderKeyReader(&value));
}

template <> int DocumentKind::selectCode()
{
    return common::opcode::SelectDocumentKey;
}

template <> int FolderKind::selectCode()
{
    return common::opcode::SelectFolderKey;
}

template <>
void DocumentKind::setSelectedObject(yvex::data::SelectDocumentKeyRequest &request, int documentId)
{
    // Only the object's id is set; the request names no user.
    request.set_document_key_document_id(documentId);
}

template <>
void FolderKind::setSelectedObject(yvex::data::SelectFolderKeyRequest &request, int folderId)
{
    request.set_folder_key_folder_id(folderId);
}

template <>
DocumentKind::Held::Keys *DocumentKind::keysOf(yvex::data::SelectDocumentKeyReply &reply)
{
    return reply.mutable_document_key();
}

template <> FolderKind::Held::Keys *FolderKind::keysOf(yvex::data::SelectFolderKeyReply &reply)
{
    return reply.mutable_folder_key();
}

// A delete names its key by the two ids alone. deletedKey reads the same two back, the object
// first and the user second, so the two methods must change together.
template <> std::string DocumentKind::deleteRequest(const QVariant &key) const
{
    yvex::data::DeleteDocumentKeyRequest request;
    request.set_document_key_document_id(objectId(key));
    request.set_document_key_user_id(userId(key));
    return serialized(request);
}

template <> std::string FolderKind::deleteRequest(const QVariant &key) const
{
    yvex::data::DeleteFolderKeyRequest request;
    request.set_folder_key_folder_id(objectId(key));
    request.set_folder_key_user_id(userId(key));
    return serialized(request);
}

template <>
common::ChangeResult DocumentKind::resultOf(int majorOpcode, common::Ercode majorErcode,
                                            common::Ercode minorErcode,
                                            const std::string &replyBytes) const
{
    using namespace yvex::data;
    // The opcode decides which message type the reply bytes are read as, so each change must be
    // paired with its own reply type.
    if (majorOpcode == m_insert)
        return common::readChangeReply<InsertDocumentKeyReply>(majorErcode, minorErcode, replyBytes);
    if (majorOpcode == m_update)
        return common::readChangeReply<UpdateDocumentKeyReply>(majorErcode, minorErcode, replyBytes);
    if (majorOpcode == m_delete)
        return common::readChangeReply<DeleteDocumentKeyReply>(majorErcode, minorErcode, replyBytes);
    // A code that is none of this kind's three changes: the reply bytes are left unread and the
    // two codes decide.
    return common::resultOfPair(majorErcode, minorErcode);
}

// A folder key's delete is answered by its status pair alone.
template <>
common::ChangeResult FolderKind::resultOf(int majorOpcode, common::Ercode majorErcode,
                                          common::Ercode minorErcode,
                                          const std::string &replyBytes) const
{
    using namespace yvex::data;
    if (majorOpcode == m_insert)
        return common::readChangeReply<InsertFolderKeyReply>(majorErcode, minorErcode, replyBytes);
    if (majorOpcode == m_update)
        return common::readChangeReply<UpdateFolderKeyReply>(majorErcode, minorErcode, replyBytes);
    // Reached for the delete code and for a code this kind does not know alike; the reply bytes
    // are not read.
    return common::resultOfPair(majorErcode, minorErcode);
}

template <> std::optional<std::pair<int, int>> DocumentKind::deletedKey(const std::string &bytes) const
{
    yvex::data::DeleteDocumentKeyRequest request;
    if (!request.ParseFromString(bytes))
        return std::nullopt;
    // The pair is the document id, then the user id; both are plain ints, so swapping them would
    // compile unnoticed.
    return std::make_pair(request.document_key_document_id(), request.document_key_user_id());
}

template <> std::optional<std::pair<int, int>> FolderKind::deletedKey(const std::string &bytes) const
{
    yvex::data::DeleteFolderKeyRequest request;
    if (!request.ParseFromString(bytes))
        return std::nullopt;
    return std::make_pair(request.folder_key_folder_id(), request.folder_key_user_id());
}

} // namespace

// Needed although the interface is abstract: the destructors of derived classes call it.
HeldKeys::~HeldKeys() = default;

KeyringKind::~KeyringKind() = default;

const KeyringKind &documentKeyringKind()
{
    using namespace yvex::data;
    // Built at the first call and shared from then on. The object is const and holds only codes
    // and member pointers, so callers can share the reference. The first three arguments are all
    // taken as int, so the compiler would not notice two of them exchanged; their order is insert,
    // update, delete.
    static const DocumentKind kind(
        common::opcode::InsertDocumentKey, common::opcode::UpdateDocumentKey,
        common::opcode::DeleteDocumentKey, &InsertDocumentKeyRequest::mutable_document_key,
        &UpdateDocumentKeyRequest::mutable_document_key, &InsertDocumentKeyRequest::document_key,
        &UpdateDocumentKeyRequest::document_key);
    return kind;
}

const KeyringKind &folderKeyringKind()
{
    using namespace yvex::data;
    // The accessors follow the constructor's order: the two mutable ones for insert and update,
    // then the two const ones in the same order.
    static const FolderKind kind(
        common::opcode::InsertFolderKey, common::opcode::UpdateFolderKey,
        common::opcode::DeleteFolderKey, &InsertFolderKeyRequest::mutable_folder_key,
        &UpdateFolderKeyRequest::mutable_folder_key, &InsertFolderKeyRequest::folder_key,
        &UpdateFolderKeyRequest::folder_key);
    return kind;
}
