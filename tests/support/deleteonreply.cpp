#include "tests/support/deleteonreply.h"

namespace testsupport {

DeleteOnReply::DeleteOnReply(QObject *parent, common::Opcode code)
    : AbstractViewManager(parent), m_code(code)
{}

void DeleteOnReply::receiveReply(common::Opcode majorOpcode, common::Opcode, const std::string &,
                                 common::Ercode, common::Ercode, const std::string &)
{
    if (majorOpcode != m_code || target == nullptr)
        return;
    QWidget *window = target.data();
    target = nullptr;
    delete window;
}

} // namespace testsupport
