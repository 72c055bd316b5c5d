/*
 * Adds the view permission to the validation. The check runs in the constructor body, once the
 * KeyValidator base has been built from the same key.
 */
#include "library/records/documentkeyvalidator.h"

#include "library/common/trace.h"

DocumentKeyValidator::DocumentKeyValidator(const yvex::data::DocumentKey &key,
                                           const ZoneMap &zoneMap)
    : KeyValidator<DocumentKeyReader>(key, zoneMap)
{
    DORVANEL_TRACE();
    checkViewPermission(key);
}

DocumentKeyValidator::~DocumentKeyValidator()
{
    DORVANEL_TRACE();
}
