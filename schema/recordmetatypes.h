#pragma once

// The yvex.data records that travel outside the schema's own messages: by const reference in
// signals, as QVariant item data of list and tree items, and serialized whole as clipboard and
// drag-and-drop data.

#include <QMetaType>
#include <QVariant>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "group3.pb.h"
#include "groupkey3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "securitydescriptor3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"

#include "schema/securitydescriptorequality.h"

// Each record is a Qt meta type under its qualified name ("yvex::data::User", ...).
Q_DECLARE_METATYPE(yvex::data::Document)
Q_DECLARE_METATYPE(yvex::data::DocumentKey)
Q_DECLARE_METATYPE(yvex::data::Folder)
Q_DECLARE_METATYPE(yvex::data::FolderKey)
Q_DECLARE_METATYPE(yvex::data::GroupKey)
Q_DECLARE_METATYPE(yvex::data::Message)
Q_DECLARE_METATYPE(yvex::data::MessageFolder)
Q_DECLARE_METATYPE(yvex::data::SecurityDescriptor)
Q_DECLARE_METATYPE(yvex::data::User)
// Registered by Qt on first use rather than at start-up.
Q_DECLARE_METATYPE(yvex::data::Group)
Q_DECLARE_METATYPE(yvex::data::UserGroup)

namespace schema {

// MIME types under which a serialized record is carried on the clipboard and in drag and drop.
inline constexpr char documentMimeType[] = "yvex/proto/Document";
inline constexpr char folderMimeType[] = "yvex/proto/Folder";
inline constexpr char messageMimeType[] = "yvex/proto/Message";

// The record of that type a value holds, read in place (item data is read for every row: a copy
// of the record would cost its strings each time); the type's empty record when the value holds
// anything else, as qvariant_cast gives.
template <typename Record> const Record &heldRecord(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Record>()
               ? *static_cast<const Record *>(value.constData())
               : Record::default_instance();
}

// Registers the nine records that windows pass through signals and keep in item data, in this
// order: User, Folder, Document, GroupKey, FolderKey, DocumentKey, SecurityDescriptor, Message,
// MessageFolder. Called once at start-up, before the first window is built; afterwards each name
// resolves with QMetaType::fromName. Calling it again changes nothing.
void registerRecordMetaTypes();

} // namespace schema
