/*
 * Extends QUrl with a check for https, a switch to it, and a hash of the address text.
 */
#include "client/web/url.h"

#include "library/crypto/cryptographer.h"

Url::Url(const QString &text) : QUrl(text, QUrl::TolerantMode) {}

Url::Url(const QUrl &url) : QUrl(url) {}

Url::~Url() = default;

Url::operator std::string() const
{
    return toString().toStdString();
}

bool Url::isSecure() const
{
    return !isEmpty() && isValid() && scheme().toLower() == QStringLiteral("https");
}

bool Url::trySecure(bool &changed)
{
    changed = false;
    if (isEmpty() || !isValid())
        return false;
    if (scheme() != QStringLiteral("https")) {
        // Only the scheme changes: an http address on port 8080 becomes an https address on port
        // 8080.
        setScheme(QStringLiteral("https"));
        changed = true;
    }
    return isSecure();
}

void Url::setId(NullableInt id)
{
    if (m_id != id)
        m_id = id;
}

void Url::setDescription(const QString &description)
{
    if (m_description != description)
        m_description = description;
}

std::string Url::hash() const
{
    // Query and fragment count, so addresses differing only there hash differently; id and
    // description do not.
    return Cryptographer::sha1Hex(toStdString());
}
