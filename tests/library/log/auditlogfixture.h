#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QSysInfo>
#include <QTranslator>
#include <QtGlobal>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Record.h>
#include <gtest/gtest.h>

#include "user3.pb.h"

#include "library/common/registry.h"
#include "library/network/servertransaction.h"

// What the audit log tests share: the application's identity and English catalogue, a signed-in
// user with a chosen audit mask, the server the lines name, and captures of what reaches the
// system log and of Qt warnings.

namespace auditlog {

// The records written through ACE's log facility while the capture is installed. The system log
// is not opened in these tests; the callback sees every record that would reach it.
class SystemLogCapture final : public ACE_Log_Msg_Callback
{
public:
    struct Record
    {
        ACE_Log_Priority priority;
        std::string text;
    };

    SystemLogCapture()
    {
        ACE_Log_Msg *log = ACE_Log_Msg::instance();
        m_previousCallback = log->msg_callback(this);
        m_previousFlags = log->flags();
        log->set_flags(ACE_Log_Msg::MSG_CALLBACK);
        log->clr_flags(ACE_Log_Msg::STDERR);
    }
    ~SystemLogCapture() override
    {
        ACE_Log_Msg *log = ACE_Log_Msg::instance();
        log->msg_callback(m_previousCallback);
        log->clr_flags(~0UL);
        log->set_flags(m_previousFlags);
    }
    SystemLogCapture(const SystemLogCapture &) = delete;
    SystemLogCapture &operator=(const SystemLogCapture &) = delete;

    void log(ACE_Log_Record &record) override
    {
        m_records.push_back({static_cast<ACE_Log_Priority>(record.type()), record.msg_data()});
    }

    // The records at the priorities audit lines are written at.
    std::vector<Record> auditRecords() const
    {
        std::vector<Record> records;
        for (const Record &record : m_records)
            if (record.priority == LM_INFO || record.priority == LM_WARNING ||
                record.priority == LM_ERROR)
                records.push_back(record);
        return records;
    }
    const std::vector<Record> &records() const { return m_records; }
    void clear() { m_records.clear(); }

private:
    std::vector<Record> m_records;
    ACE_Log_Msg_Callback *m_previousCallback = nullptr;
    unsigned long m_previousFlags = 0;
};

// The Qt warnings written while the capture is installed.
class WarningCapture final
{
public:
    WarningCapture() { m_previous = qInstallMessageHandler(&WarningCapture::handle); }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        warnings().clear();
    }
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    static std::vector<std::string> &warnings()
    {
        static std::vector<std::string> list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            warnings().push_back(message.toStdString());
    }

    QtMessageHandler m_previous = nullptr;
};

// Signs in a user whose security descriptor carries the audit mask.
inline void signIn(std::uint32_t audits)
{
    yvex::data::User user;
    user.set_user_id(5);
    user.mutable_user_security_descriptor()->set_audits(static_cast<std::int32_t>(audits));
    Registry::instance().setUser(user);
}

// Mask bits: severity s logs with bit s and adds details with bit s + 10.
inline constexpr std::uint32_t allSeverities = 0x7FEU; // bits 1 to 10
inline constexpr std::uint32_t allDetails = 0x1FF800U; // bits 11 to 20
inline constexpr std::uint32_t everything = allSeverities | allDetails;

// The application identity set at start-up, the English catalogue, and the server the lines name:
// at the port given, or, for 0, at no port yet (the process's port is 0 until one is set, and
// once set it stays set).
inline void setUpProgram(std::int32_t serverPort = 4433)
{
    QCoreApplication::setOrganizationName("Pellidor Works Inc");
    QCoreApplication::setApplicationName("DorvanelClient");
    QCoreApplication::setApplicationVersion("1.0.0");
    static QTranslator *translator = [] {
        auto *catalogue = new QTranslator(QCoreApplication::instance());
        const char *path = std::getenv("DORVANEL_CATALOGUE");
        EXPECT_TRUE(path != nullptr && catalogue->load(QString::fromUtf8(path)))
            << (path ? path : "unset");
        QCoreApplication::installTranslator(catalogue);
        return catalogue;
    }();
    (void)translator;
    network::ServerTransaction::setServerName("127.0.0.1");
    if (serverPort != 0)
        network::ServerTransaction::setServerPort(serverPort);
}

// Replaces "$pid" and "$host" by this process's id and the machine's host name.
inline std::string withSource(std::string line)
{
    const std::string values[][2] = {
        {"$pid", std::to_string(QCoreApplication::applicationPid())},
        {"$host", QSysInfo::machineHostName().toStdString()},
    };
    for (const auto &[from, to] : values)
        for (std::size_t at = line.find(from); at != std::string::npos;
             at = line.find(from, at + to.size()))
            line.replace(at, from.size(), to);
    return line;
}

} // namespace auditlog
