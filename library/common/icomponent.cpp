#include "library/common/icomponent.h"

#include <QObject>
#include <QVariant>

#include "library/common/trace.h"

namespace {

// The dynamic property that marks a member that left the bus.
constexpr char leftTheBus[] = "_dorvanel_leftTheBus";

} // namespace

IComponent::~IComponent()
{
    DORVANEL_TRACE();
}

namespace common {

void leaveBus(QObject &member)
{
    member.setProperty(leftTheBus, true);
}

bool onBus(const QObject &member)
{
    return !member.property(leftTheBus).toBool();
}

} // namespace common
