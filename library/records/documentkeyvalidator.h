#pragma once

#include "library/records/keyvalidator.h"

// The key validator of a DocumentKey: every condition of KeyValidator and the view permission.
class DocumentKeyValidator final : public KeyValidator<DocumentKeyReader>
{
public:
    // Pass the process-wide TimeZoneDatabase's zone map, which must outlive the validator.
    DocumentKeyValidator(const yvex::data::DocumentKey &key, const ZoneMap &zoneMap);
    ~DocumentKeyValidator() override;
};
