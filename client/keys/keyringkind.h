#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "library/common/changeoutcome.h"
#include "library/common/ercode.h"
#include "library/gui/writechecks.h"

class ServerReads;

// The keys of one document or folder as the server holds them, as one read gave them, found by
// their user in constant time: what a keyring's save writes its user's edits onto, so that a
// change another client made meanwhile to a field the user did not touch is kept.
class HeldKeys
{
public:
    virtual ~HeldKeys();

    // The serialized update that writes the user's change (the fields in which edited differs
    // from listed, the key as the window listed it) onto the key the server holds of edited's
    // user, the rest as the server holds it; nothing when the server holds no key of that user.
    // Empty when serialization fails. The key written stands for the server's from then on, so
    // that a later save of the same user's key in one action starts from it.
    virtual std::optional<std::string> updateRequest(const QVariant &listed,
                                                     const QVariant &edited) = 0;
};

// What differs between a document key and a folder key for the keyring panes and windows: how a
// key (held in a QVariant as yvex::data::DocumentKey or FolderKey) is read, written and put into
// and taken out of the insert, update and delete requests. One instance per kind.
class KeyringKind
{
public:
    // Which field of the descriptor a check box stands for.
    enum class Field
    {
        Active,
        Permission
    };

    virtual ~KeyringKind();

    // The record that a write of a key of the document or folder names on the road from a read to
    // its write (WriteChecks): a key has no id of its own, being one user's key on one object, so
    // the keys of the object stand for it (its type DocumentKey or FolderKey, the object's id).
    // Any two writes of this client to keys of one object meet there, whichever user's each is.
    virtual WriteChecks::Record keysRecord(int objectId) const = 0;
    // The document or folder itself, as the records learned gone know it (gonerecords).
    virtual WriteChecks::Record objectRecord(int objectId) const = 0;

    // Request codes.
    virtual int insertCode() const = 0;
    virtual int updateCode() const = 0;
    virtual int deleteCode() const = 0;

    // The key's user id and names ("first middle last" and "last, first middle"), and the id of
    // its document or folder; ids are 0 when absent.
    virtual int userId(const QVariant &key) const = 0;
    virtual QString userFullName(const QVariant &key) const = 0;
    virtual QString userFullNameLastFirst(const QVariant &key) const = 0;
    virtual int objectId(const QVariant &key) const = 0;

    // The texts of the columns after Active: (revision,) hours, region, duration, expiration.
    virtual QStringList texts(const QVariant &key) const = 0;
    virtual bool bit(const QVariant &key, Field field, int bit) const = 0;
    // Sets or clears a bit; false, and the key unchanged, when the writer refuses it.
    virtual bool setBit(QVariant &key, Field field, int bit, bool value) const = 0;
    // Whether the two keys' descriptors are equal (an absent one counts as empty).
    virtual bool sameDescriptor(const QVariant &left, const QVariant &right) const = 0;
    // Active, on some weekday, in some month, with some permission.
    virtual bool usable(const QVariant &key) const = 0;

    // The set wizards' writes.
    virtual void setActiveHours(QVariant &key, const std::string &from, const std::string &to,
                                const std::string &region) const = 0;
    virtual void setSessionDuration(QVariant &key, int seconds) const = 0;
    virtual void setExpirationDate(QVariant &key, const std::string &date) const = 0;
    virtual void setPasscode(QVariant &key, const std::string &verifier) const = 0;

    // Serialized requests; empty when serialization fails.
    virtual std::string insertRequest(const QVariant &key) const = 0;
    virtual std::string updateRequest(const QVariant &key) const = 0;
    virtual std::string deleteRequest(const QVariant &key) const = 0;

    // The keys of a document or folder as the server holds them now: one direct read (36 or 39,
    // minor 1, by the object's id) through reads, which records whether and how it failed; null
    // when it failed, or when its answer holds a key of another object (it does not answer what
    // was asked, so nothing may be built on it).
    virtual std::unique_ptr<HeldKeys> readHeldKeys(int objectId, ServerReads &reads) const = 0;
    // The same from an answer to that read the caller has (a test or benchmark that reaches no
    // server); null when it does not parse or holds a key of another object.
    virtual std::unique_ptr<HeldKeys> heldKeys(int objectId, const std::string &selectReply) const = 0;

    // What a request of another sender says, when it parses: the key of an insert or of an
    // update (whose reply must parse too), the object and user of a delete.
    virtual std::optional<QVariant> insertedKey(const std::string &request) const = 0;
    virtual std::optional<QVariant> updatedKey(const std::string &request,
                                               const std::string &reply) const = 0;
    virtual std::optional<std::pair<int, int>> deletedKey(const std::string &request) const = 0;
    // How the reply to a change ended it (common::readChangeReply): by its reply record where
    // the code has one, by the pair alone where it has none.
    virtual common::ChangeResult resultOf(int majorOpcode, common::Ercode majorErcode,
                                          common::Ercode minorErcode,
                                          const std::string &reply) const = 0;
};

const KeyringKind &documentKeyringKind();
const KeyringKind &folderKeyringKind();
