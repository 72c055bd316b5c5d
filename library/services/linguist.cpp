/*
 * Traces the construction and destruction of a QObject that has no parent and keeps no state.
 */
#include "library/services/linguist.h"

#include "library/common/trace.h"

Linguist::Linguist() : QObject(nullptr)
{
    DORVANEL_TRACE();
}

Linguist::~Linguist()
{
    DORVANEL_TRACE();
}
