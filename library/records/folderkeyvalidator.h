#pragma once

#include "library/records/keyvalidator.h"

// The key validator of a FolderKey: every condition of KeyValidator and the view permission.
class FolderKeyValidator final : public KeyValidator<FolderKeyReader>
{
public:
    // Pass the process-wide TimeZoneDatabase's zone map, which must outlive the validator.
    FolderKeyValidator(const yvex::data::FolderKey &key, const ZoneMap &zoneMap);
    ~FolderKeyValidator() override;
};
