#include "library/common/icomponent.h"

#include "library/common/trace.h"

IComponent::~IComponent()
{
    DORVANEL_TRACE();
}
