/*
 * Adds the view permission to the validation, in the constructor body, after the KeyValidator base
 * has been built from the key.
 */
#include "library/records/folderkeyvalidator.h"

#include "library/common/trace.h"

FolderKeyValidator::FolderKeyValidator(const yvex::data::FolderKey &key, const ZoneMap &zoneMap)
    : KeyValidator<FolderKeyReader>(key, zoneMap)
{
    DORVANEL_TRACE();
    checkViewPermission(key);
}

FolderKeyValidator::~FolderKeyValidator()
{
    DORVANEL_TRACE();
}
