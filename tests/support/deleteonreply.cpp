/*
 * Compares each reply's codes with those given at construction and deletes the target window on
 * the first match; without a minor code, the major alone decides.
 */
#include "tests/support/deleteonreply.h"

namespace testsupport {

DeleteOnReply::DeleteOnReply(QObject *parent, common::Opcode code,
                             std::optional<common::Opcode> minor)
    : AbstractViewManager(parent), m_code(code), m_minor(minor)
{}

void DeleteOnReply::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                 const std::string &, common::Ercode, common::Ercode,
                                 const std::string &)
{
    if (majorOpcode != m_code || (m_minor && minorOpcode != *m_minor) || target == nullptr)
        return;
    QWidget *window = target.data();
    // Cleared before the delete, so a matching reply during the window's destruction finds no
    // target.
    target = nullptr;
    delete window;
}

} // namespace testsupport
