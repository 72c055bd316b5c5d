#pragma once

#include <string>

#include <QString>
#include <QUrl>

#include "library/database/lib/nullableint.h"

// A web address as the program handles it: a QUrl with the id of the document it is attached to
// (null until set) and a description (empty until set). Only secure addresses, those whose
// scheme is https, are ever stored, sent or opened.
class Url : public QUrl
{
public:
    Url() = default;
    // Parsed in tolerant mode.
    explicit Url(const QString &text);
    explicit Url(const QUrl &url);
    virtual ~Url();
    Url(const Url &) = default;
    Url &operator=(const Url &) = default;

    // The address's full text (QUrl::toString's default form) as UTF-8.
    explicit operator std::string() const;
    std::string toStdString() const { return static_cast<std::string>(*this); }

    // Not empty, valid, and the scheme, lower-cased, is "https".
    bool isSecure() const;
    // False at once, changed false, for an empty or invalid address. Otherwise a scheme other
    // than exactly "https" becomes "https" (changed then says so); the result is isSecure().
    bool trySecure(bool &changed);

    NullableInt id() const { return m_id; }
    const QString &description() const { return m_description; }
    // Each assigns only a different value.
    void setId(NullableInt id);
    void setDescription(const QString &description);

    // The hash that names an attached page: SHA-1 of the full text's UTF-8 bytes, as 40
    // upper-case hexadecimal characters.
    std::string hash() const;

private:
    NullableInt m_id;
    QString m_description;
};
