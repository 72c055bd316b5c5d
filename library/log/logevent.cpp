/*
 * Collects header fields and extension pairs, renders them as one record and writes it through
 * ACE. The constructor adds the source pairs, ClientLogEvent adds its own, and logEvent() adds the
 * outcome before it joins header() and extension(). The pairs share one map that keeps the first
 * value of a key, so the order of the adds decides which value stands. The severity picks both the
 * bits of the user's audit mask and the priority of the record, so it has to be set before either
 * is asked for.
 */
#include "library/log/logevent.h"

#include <QCoreApplication>
#include <QString>
#include <QSysInfo>
#include <QtGlobal>

#include <ace/Log_Msg.h>

#include "library/common/registry.h"
#include "library/common/trace.h"

namespace {

// The system log priority of each severity, 1 to 10.
constexpr ACE_Log_Priority severityPriorities[] = {
    LM_INFO,  LM_WARNING, LM_ERROR, LM_INFO,    LM_WARNING,
    LM_ERROR, LM_WARNING, LM_ERROR, LM_WARNING, LM_ERROR,
};

// Guards the priority table's index and the mask's bits. The initial severity 0 fails it, so an
// event whose severity was never set is neither audited nor logged.
constexpr bool isSeverity(std::int32_t severity) noexcept
{
    return severity >= 1 && severity <= 10;
}

// The operating-system user: USER, else USERNAME, else "unknown".
std::string operatingSystemUser()
{
    DORVANEL_TRACE();
    for (const char *variable : {"USER", "USERNAME"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value.toStdString();
    }
    return "unknown";
}

// The length of the C1 control character (U+0080 to U+009F, two bytes in UTF-8) at `at`, or 0.
std::size_t c1ControlLength(const std::string &text, std::size_t at) noexcept
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    return at + 1 < text.size() && byte(at) == 0xC2 && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F
               ? 2
               : 0;
}

} // namespace

LogEvent::LogEvent(QObject *parent) : QObject(parent)
{
    DORVANEL_TRACE();
    addKeyValuePair("spid", static_cast<std::int32_t>(QCoreApplication::applicationPid()));
    addKeyValuePair("shost", QSysInfo::machineHostName().toStdString());
    addKeyValuePair("suser", operatingSystemUser());
}

LogEvent::~LogEvent()
{
    DORVANEL_TRACE();
}

std::string LogEvent::escapeExtensionValue(const std::string &value)
{
    DORVANEL_TRACE();
    std::string escaped;
    escaped.reserve(value.size() + value.size() / 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Read as a signed char, a byte from 0x80 up would be negative, fall below 0x20 and be
        // dropped, and with it all non-ASCII text.
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte == '\\' || byte == '=') {
            escaped += '\\';
            escaped += value[i];
        } else if (byte == '\n') {
            escaped += "\\n";
        } else if (byte == '\r') {
            escaped += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            continue; // any other control character would let a value break the line
        } else if (const std::size_t length = c1ControlLength(value, i); length != 0) {
            // Skips one byte here; the loop's own step skips the other.
            i += length - 1;
        } else {
            escaped += value[i];
        }
    }
    return escaped;
}

void LogEvent::addKeyValuePair(const std::string &key, const std::string &value)
{
    DORVANEL_TRACE();
    m_keyValuePairs.emplace(key, escapeExtensionValue(value));
}

void LogEvent::addKeyValuePair(const std::string &key, std::int32_t value)
{
    DORVANEL_TRACE();
    m_keyValuePairs.emplace(key, std::to_string(value));
}

void LogEvent::addKeyValuePair(const std::string &key, std::uint32_t value)
{
    DORVANEL_TRACE();
    m_keyValuePairs.emplace(key, std::to_string(value));
}

bool LogEvent::auditSeverity(std::int32_t bit)
{
    DORVANEL_TRACE();
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined.
    if (bit < 0 || bit > 31)
        return false;
    const yvex::data::User &user = Registry::instance().user();
    const std::uint32_t audits =
        static_cast<std::uint32_t>(user.user_security_descriptor().audits());
    return ((audits >> bit) & 1U) != 0;
}

bool LogEvent::auditEvent() const
{
    DORVANEL_TRACE();
    return isSeverity(m_severity) && auditSeverity(m_severity);
}

bool LogEvent::addEventDetails() const
{
    DORVANEL_TRACE();
    // Severity 3 has its line on bit 3 and its details on bit 13. Lines use bits 1 to 10 and
    // details bits 11 to 20, so the two never overlap.
    return isSeverity(m_severity) && auditSeverity(m_severity + 10);
}

std::string LogEvent::header() const
{
    DORVANEL_TRACE();
    for (const std::string *field :
         {&m_cefVersion, &m_deviceVendor, &m_deviceProduct, &m_deviceVersion, &m_name})
        if (field->empty())
            return {};
    // Vendor V, product P, version 1.2, id 7, name Login and severity 3 give
    // "CEF:0|V|P|1.2|7|Login|3|". The closing bar lets the extension follow directly.
    return m_cefVersion + '|' + m_deviceVendor + '|' + m_deviceProduct + '|' + m_deviceVersion +
           '|' + std::to_string(m_signatureId) + '|' + m_name + '|' + std::to_string(m_severity) +
           '|';
}

std::string LogEvent::extension() const
{
    DORVANEL_TRACE();
    std::string text;
    for (const auto &[key, value] : m_keyValuePairs) {
        if (!text.empty())
            text += ' ';
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

std::string LogEvent::logEvent(std::int32_t outcome)
{
    DORVANEL_TRACE();
    // Has to come before the line is rendered. A second call on the same event keeps the first
    // outcome, as the key is then present.
    if (outcome == 0)
        addKeyValuePair("outcome", std::string("failure"));
    else if (outcome == 1)
        addKeyValuePair("outcome", std::string("success"));
    const std::string line = header() + extension();
    if (isSeverity(m_severity)) {
        // The line is the argument of a fixed format, so nothing in it is read as a directive.
        ACE_Log_Msg *log = ACE_Log_Msg::instance();
        log->conditional_set("library/log/logevent", __LINE__, 0, 0);
        // Severities start at 1 and the table at 0: severity 4 reads entry 3, LM_INFO. "%C" takes
        // a narrow string even where ACE is built with wide characters.
        log->log(severityPriorities[m_severity - 1], ACE_TEXT("%C"), line.c_str());
    }
    return line;
}

bool LogEvent::handleEvent()
{
    DORVANEL_TRACE();
    return true;
}

std::int32_t LogEvent::signatureId() const
{
    DORVANEL_TRACE();
    return m_signatureId;
}

std::int32_t LogEvent::severity() const
{
    DORVANEL_TRACE();
    return m_severity;
}

void LogEvent::setDeviceVendor(const std::string &deviceVendor)
{
    DORVANEL_TRACE();
    m_deviceVendor = deviceVendor;
}

void LogEvent::setDeviceProduct(const std::string &deviceProduct)
{
    DORVANEL_TRACE();
    m_deviceProduct = deviceProduct;
}

void LogEvent::setDeviceVersion(const std::string &deviceVersion)
{
    DORVANEL_TRACE();
    m_deviceVersion = deviceVersion;
}

void LogEvent::setSignatureId(std::int32_t signatureId)
{
    DORVANEL_TRACE();
    m_signatureId = signatureId;
}

void LogEvent::setName(const std::string &name)
{
    DORVANEL_TRACE();
    m_name = name;
}

void LogEvent::setSeverity(std::int32_t severity)
{
    DORVANEL_TRACE();
    m_severity = severity;
}

const std::map<std::string, std::string> &LogEvent::keyValuePairs() const
{
    DORVANEL_TRACE();
    // The values are in their escaped form, and the reference is good only while the event lives.
    return m_keyValuePairs;
}
