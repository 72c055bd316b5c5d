#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <QObject>

// One audit line in the Common Event Format, version 0:
//
//     CEF:0|vendor|product|version|signature id|name|severity|key=value key=value ...
//
// The event holds the header fields and the extension pairs, decides through the signed-in user's
// audit mask whether the line and its detail pairs are wanted, renders the line and writes it to
// the system log. An event lives for one audited reply or action: it is built, asked once for its
// line and destroyed.
//
// Extension values are escaped so that a line is always exactly one record, whatever a name or
// subject written by another user holds: "\" becomes "\\", "=" becomes "\=", a line feed "\n", a
// carriage return "\r", and every other control character is dropped. Keys and header fields come
// from the program itself and are not escaped.
class LogEvent : public QObject
{
    Q_OBJECT

public:
    // Sets the initial header, then adds the source pairs: "spid" (this process), "shost" (the
    // machine's host name) and "suser" (USER, else USERNAME, else "unknown").
    explicit LogEvent(QObject *parent = nullptr);
    ~LogEvent() override;
    Q_DISABLE_COPY_MOVE(LogEvent)

    // The escaped form of an extension value.
    static std::string escapeExtensionValue(const std::string &value);

    // Inserts one extension pair; a key that is already present keeps its first value. Text values
    // are escaped; numbers are written in decimal.
    void addKeyValuePair(const std::string &key, const std::string &value);
    void addKeyValuePair(const std::string &key, std::int32_t value);
    void addKeyValuePair(const std::string &key, std::uint32_t value);

    // Bit `bit` (0 is the least significant) of the signed-in user's audit mask, read anew from
    // the registry: the `audits` of the user's security descriptor, 0 when either is unset.
    static bool auditSeverity(std::int32_t bit);
    // Whether lines of this event's severity are wanted: bit `severity` of the mask, for a
    // severity of 1 to 10; false for any other severity.
    bool auditEvent() const;
    // Whether this event adds its detail pairs: bit `severity` + 10 of the mask, for a severity of
    // 1 to 10; false for any other severity.
    bool addEventDetails() const;

    // The header fields joined by "|" and ending in "|"; empty when the version, vendor, product,
    // device version or name is empty.
    std::string header() const;
    // The pairs in byte-wise key order as key=value, separated by single blanks.
    std::string extension() const;
    // Adds ("outcome", "failure") for outcome 0 and ("outcome", "success") for 1 (nothing for any
    // other value), then returns header and extension as one line. For a severity of 1 to 10 the
    // line is also written to the system log at that severity's priority.
    std::string logEvent(std::int32_t outcome);

    std::int32_t signatureId() const;
    std::int32_t severity() const;
    const std::map<std::string, std::string> &keyValuePairs() const;

protected:
    // Reads the record the event reports on and adds its pairs; false when the record cannot be
    // read, and then no line is made. This base adds nothing.
    virtual bool handleEvent();

    void setDeviceVendor(const std::string &deviceVendor);
    void setDeviceProduct(const std::string &deviceProduct);
    void setDeviceVersion(const std::string &deviceVersion);
    void setSignatureId(std::int32_t signatureId);
    void setName(const std::string &name);
    void setSeverity(std::int32_t severity);

private:
    std::string m_cefVersion = "CEF:0";
    std::string m_deviceVendor = "Pellidor Works Inc";
    std::string m_deviceProduct;
    std::string m_deviceVersion;
    std::int32_t m_signatureId = 0;
    std::string m_name;
    std::int32_t m_severity = 0;
    std::map<std::string, std::string> m_keyValuePairs;
};
