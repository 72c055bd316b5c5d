#pragma once

#include "document3.pb.h"
#include "library/records/recordproxy.h"

// Fills a new Document with its defaults before it is sent to the server. For any type but 0, in
// this order: the security descriptor is created empty when absent; document_id, document_user_id
// and document_folder_id become null (INT_MIN); name, description and body the empty text;
// properties and body format 0; the creation and modification dates both the server timestamp
// text of one reading of the current UTC time. Types 1 and 2 then fill the descriptor through
// SecurityDescriptorWriter of the same type (1 everything allowed, 2 nothing allowed); other
// types leave it as it is. Type 0 writes nothing.
class DocumentWriter final : public RecordProxy<yvex::data::Document>
{
public:
    // The document must not be null and must outlive the writer.
    DocumentWriter(yvex::data::Document *document, int type);
    ~DocumentWriter() override;
};
