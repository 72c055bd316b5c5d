#include "tests/support/loopbackguard.h"

#include <QWebEngineProfile>

namespace testsupport {

void LoopbackGuard::install(LoopbackGuard &guard)
{
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&guard);
}

void LoopbackGuard::uninstall()
{
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
}

void LoopbackGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    // An address that does not parse names no host to reach: it is left to the page's own
    // filter, which refuses it (and says so, which is what tests of that look for).
    if (!url.isValid())
        return;
    const QString scheme = url.scheme();
    const bool web = scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss";
    if (web && url.host() != "127.0.0.1" && url.host() != "localhost") {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_blocked.push_back(url.toString().toStdString());
        info.block(true);
    }
}

std::vector<std::string> LoopbackGuard::blocked()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_blocked;
}

} // namespace testsupport
