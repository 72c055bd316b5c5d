/*
 * Drives the test peer's loopback web servers over the peer's control commands and builds the URLs
 * a test opens on them. The constructor starts the servers and keeps their ports, which the URL
 * methods later read. Pages and recorded hits stay with the peer, so each call for them is a
 * command to it. Trusting the test CA goes another way: it runs the certutil program on the user's
 * NSS database.
 */
#include "tests/support/testwebpages.h"

#include <stdexcept>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include "tests/support/testpeer.h"

namespace testsupport {
namespace {

// Blocks for up to 60 seconds. A program that cannot start also makes waitForFinished false, and
// the exit code counts only after a normal exit, so that is checked first.
void runCertutil(const QStringList &arguments)
{
    QProcess certutil;
    certutil.start(QStringLiteral("certutil"), arguments);
    if (!certutil.waitForFinished(60000) || certutil.exitStatus() != QProcess::NormalExit ||
        certutil.exitCode() != 0)
        throw std::runtime_error("TestWebPages: certutil " +
                                 arguments.join(QLatin1Char(' ')).toStdString() + " failed: " +
                                 certutil.readAllStandardError().toStdString());
}

} // namespace

// Keeps only a reference, so the peer must outlive this object. A port absent from the answer
// becomes 0.
TestWebPages::TestWebPages(TestPeer &peer) : m_peer(peer)
{
    const QJsonObject answer = m_peer.command({{QStringLiteral("cmd"), QStringLiteral("web_start")}});
    m_httpsPort = static_cast<std::uint16_t>(answer.value(QStringLiteral("https_port")).toInt());
    m_untrustedPort = static_cast<std::uint16_t>(answer.value(QStringLiteral("untrusted_port")).toInt());
    m_httpPort = static_cast<std::uint16_t>(answer.value(QStringLiteral("http_port")).toInt());
}

void TestWebPages::trustInBrowser() const
{
    const QString directory = QDir::homePath() + QStringLiteral("/.pki/nssdb");
    if (!QDir().mkpath(directory))
        throw std::runtime_error("TestWebPages: cannot make " + directory.toStdString());
    const QString database = QStringLiteral("sql:") + directory;
    // -N creates a database, so it runs only while none is there; the empty password keeps
    // certutil from prompting.
    if (!QFile::exists(directory + QStringLiteral("/cert9.db")))
        runCertutil({QStringLiteral("-N"), QStringLiteral("-d"), database,
                     QStringLiteral("--empty-password")});
    // "C,," trusts the CA for issuing TLS server certificates only, and -a says that the file is
    // PEM text.
    runCertutil({QStringLiteral("-A"), QStringLiteral("-d"), database, QStringLiteral("-n"),
                 QStringLiteral("Dorvanel test CA"), QStringLiteral("-t"), QStringLiteral("C,,"),
                 QStringLiteral("-a"), QStringLiteral("-i"), QString::fromStdString(m_peer.caFile())});
}

void TestWebPages::put(const std::string &path, const std::string &body, const std::string &contentType)
{
    // Hex carries any bytes unchanged through JSON, whose strings are Unicode: "<p>" goes as
    // "3c703e".
    m_peer.command({{QStringLiteral("cmd"), QStringLiteral("web_page")},
                    {QStringLiteral("path"), QString::fromStdString(path)},
                    {QStringLiteral("body_hex"), QString::fromLatin1(QByteArray::fromStdString(body).toHex())},
                    {QStringLiteral("content_type"), QString::fromStdString(contentType)}});
}

std::vector<WebHit> TestWebPages::hits()
{
    std::vector<WebHit> found;
    // An answer without the list gives an empty array, hence no hits.
    const QJsonArray hits =
        m_peer.command({{QStringLiteral("cmd"), QStringLiteral("web_hits")}}).value(QStringLiteral("hits")).toArray();
    for (const QJsonValue &hit : hits)
        found.push_back({hit.toObject().value(QStringLiteral("server")).toString().toStdString(),
                         hit.toObject().value(QStringLiteral("path")).toString().toStdString()});
    return found;
}

void TestWebPages::clearHits()
{
    m_peer.command({{QStringLiteral("cmd"), QStringLiteral("web_clear_hits")}});
}

QString TestWebPages::secureUrl(const std::string &path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_httpsPort).arg(QString::fromStdString(path));
}

QString TestWebPages::untrustedUrl(const std::string &path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_untrustedPort).arg(QString::fromStdString(path));
}

QString TestWebPages::plainUrl(const std::string &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_httpPort).arg(QString::fromStdString(path));
}

} // namespace testsupport
