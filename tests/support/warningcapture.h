#pragma once

#include <string>
#include <vector>

#include <QtGlobal>

namespace testsupport {

// Collects the warnings (and critical lines) that Qt's message handler receives while it exists,
// and puts the previous handler back when it goes. Other messages pass on as before.
//
//     testsupport::WarningCapture warnings;
//     editor.setSubject(7);
//     EXPECT_EQ(warnings.messages(), std::vector<std::string>{"..."});
class WarningCapture final
{
public:
    WarningCapture();
    ~WarningCapture();
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    // The texts captured so far, in order.
    const std::vector<std::string> &messages() const { return m_messages; }
    void clear() { m_messages.clear(); }
    // The texts captured so far, which are forgotten.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(m_messages);
        return taken;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    std::vector<std::string> m_messages;
    QtMessageHandler m_previous = nullptr;
    WarningCapture *m_outer = nullptr;
};

} // namespace testsupport
