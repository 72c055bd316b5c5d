/*
 * Gives a bus member its default behaviour: each receive slot traces and returns without emitting,
 * so traffic whose slot a derived class does not override stops here unanswered.
 */
#include "library/common/component.h"

#include "library/common/trace.h"

Component::Component(QObject *parent) : QObject(parent)
{
    DORVANEL_TRACE();
}

Component::~Component()
{
    DORVANEL_TRACE();
}

void Component::receiveEvent(common::Evcode, common::Evcode, const std::string &)
{
    DORVANEL_TRACE();
}

void Component::receiveReply(common::Opcode, common::Opcode, const std::string &, common::Ercode,
                             common::Ercode, const std::string &)
{
    DORVANEL_TRACE();
}

void Component::receiveRequest(common::Opcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
}
