#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <QWebEngineUrlRequestInterceptor>

namespace testsupport {

// Keeps web tests on the loopback: installed on the engine's default profile, it blocks, and
// records, every http, https, ws and wss request for a host other than 127.0.0.1 or localhost;
// an address that does not parse (it names no host) is left to the page's own filter.
// The profile's interceptor runs before any page's, so a blocked request never reaches one.
//
//     static testsupport::LoopbackGuard guard;   // outlives every page
//     testsupport::LoopbackGuard::install(guard);
//     ...
//     EXPECT_TRUE(guard.blocked().empty());
class LoopbackGuard final : public QWebEngineUrlRequestInterceptor
{
public:
    static void install(LoopbackGuard &guard);
    static void uninstall();

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
    std::vector<std::string> blocked();

private:
    std::mutex m_mutex;
    std::vector<std::string> m_blocked;
};

} // namespace testsupport
