/*
 * Diverts Qt's warnings and critical messages into the newest living capture, which the static
 * handler finds through one shared pointer.
 */
#include "tests/support/warningcapture.h"

#include <QString>

namespace testsupport {
namespace {

// Qt's handler is a plain function without user data, so the object must be reachable from here.
WarningCapture *current = nullptr;

} // namespace

WarningCapture::WarningCapture() : m_outer(current)
{
    current = this;
    m_previous = qInstallMessageHandler(&WarningCapture::handle);
}

WarningCapture::~WarningCapture()
{
    qInstallMessageHandler(m_previous);
    // Restoring the saved pointer requires captures to end in reverse order of creation.
    current = m_outer;
}

void WarningCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (current != nullptr && (type == QtWarningMsg || type == QtCriticalMsg)) {
        // A captured line stops here and does not reach the previous handler.
        current->m_messages.push_back(text.toStdString());
        return;
    }
    if (current != nullptr && current->m_previous != nullptr)
        current->m_previous(type, context, text);
}

} // namespace testsupport
