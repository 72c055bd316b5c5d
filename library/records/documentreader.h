#pragma once

#include "document3.pb.h"
#include "library/records/recordproxy.h"

// Frames read access to a Document: the callers read the record directly. Built on the stack
// around a document the caller owns.
class DocumentReader final : public RecordProxy<const yvex::data::Document>
{
public:
    // The document must not be null and must outlive the reader.
    explicit DocumentReader(const yvex::data::Document *document);
    ~DocumentReader() override;
};
