#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

namespace testsupport {

class TestPeer;

// One request that a loopback web server received.
struct WebHit
{
    std::string server; // "https", "untrusted" (https under a CA nothing trusts) or "http"
    std::string path;   // without the query
};

// The loopback web servers of the test peer (tests/peer/dorvanelpeer/webpages.py): an https
// server with a certificate from the trusted test CA, serving the pages put there, a second one
// serving them under a certificate of a CA that nothing trusts, and a plain-http server that
// serves nothing. All listen on 127.0.0.1 and record every request that reaches them.
//
//     testsupport::TestPeer peer;
//     testsupport::TestWebPages pages(peer);
//     pages.trustInBrowser(); // before the first page of the process exists
//     pages.put("/home", "<p>Home</p>");
//     view.setUrl(pages.secureUrl("/home"));
//
// Failures throw std::runtime_error.
class TestWebPages final
{
public:
    explicit TestWebPages(TestPeer &peer);

    // Adds the test CA to the NSS database in $HOME/.pki/nssdb, which the web engine reads once,
    // when its first page starts: call it before that. The test's private home keeps it apart.
    void trustInBrowser() const;

    void put(const std::string &path, const std::string &body,
             const std::string &contentType = "text/html; charset=utf-8");
    std::vector<WebHit> hits();
    void clearHits();

    std::uint16_t httpsPort() const { return m_httpsPort; }
    std::uint16_t httpPort() const { return m_httpPort; }
    QString secureUrl(const std::string &path) const;
    QString untrustedUrl(const std::string &path) const;
    QString plainUrl(const std::string &path) const;

private:
    TestPeer &m_peer;
    std::uint16_t m_httpsPort = 0;
    std::uint16_t m_untrustedPort = 0;
    std::uint16_t m_httpPort = 0;
};

} // namespace testsupport
