#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>

#include <ace/Log_Msg.h>
#include <gtest/gtest.h>

#include "deletefolderrequest3.pb.h"
#include "selectuserreply3.pb.h"

#include "library/log/auditlogevents.h"
#include "tests/library/log/auditlogfixture.h"

// The audit lines as the system log daemon receives them. The program opens ACE's system-log
// destination, which hands every line to syslog(3); syslog(3) sends one datagram per line to the
// Unix socket /dev/log, user facility. The test binds that socket itself and reads the datagrams.
//
// /dev/log belongs to the machine, so the test never touches the real one: a child process
// enters a mount namespace of its own, mounts an empty tmpfs over /dev there and binds its socket
// at /dev/log inside it; the namespace, with everything in it, ends with the child. Where no mount
// namespace can be made, the child binds /dev/log only if there is none (and removes it again),
// and otherwise the test is skipped.

namespace {

constexpr int skipped = 77;

// The severity-10 event that no audited operation has: its line goes out at LM_ERROR.
class HighestSeverityEvent final : public ClientLogEvent
{
public:
    HighestSeverityEvent()
    {
        setSignatureId(99);
        setName("highest");
        setSeverity(10);
    }
    std::string line() { return logEvent(2); }
};

// What the child reports back through a pipe: the lines it made and the datagrams it read.
struct Report
{
    std::vector<std::string> lines;
    std::vector<std::string> datagrams;
    std::string note;
};

void writeText(int fd, const std::string &text)
{
    const std::uint32_t size = static_cast<std::uint32_t>(text.size());
    if (write(fd, &size, sizeof size) != sizeof size ||
        write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        _exit(2);
}

bool readText(int fd, std::string &text)
{
    std::uint32_t size = 0;
    if (read(fd, &size, sizeof size) != sizeof size)
        return false;
    text.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, text.data() + done, size - done);
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Makes /dev/log a socket of this process's own. Returns the socket, or -1 with a note.
int bindLogSocket(bool &removeAfterwards, std::string &note)
{
    removeAfterwards = false;
    if (unshare(CLONE_NEWNS) == 0) {
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", "/dev", "tmpfs", 0, "mode=0755") != 0) {
            note = std::string("cannot mount a private /dev: ") + std::strerror(errno);
            return -1;
        }
    } else {
        struct stat existing = {};
        if (lstat("/dev/log", &existing) == 0) {
            note = "no mount namespace here, and the machine's /dev/log is left alone";
            return -1;
        }
        removeAfterwards = true;
    }
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "/dev/log");
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        note = std::string("cannot bind /dev/log: ") + std::strerror(errno);
        removeAfterwards = false;
        return -1;
    }
    const timeval limit = {30, 0}; // a bound on a broken run, not a timing assertion
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return fd;
}

// The child: binds the socket, opens the system log as the program does at start-up, makes three
// audit lines and reads what arrived.
int child(int reportFd)
{
    bool removeAfterwards = false;
    std::string note;
    const int fd = bindLogSocket(removeAfterwards, note);
    if (fd < 0) {
        writeText(reportFd, note);
        return skipped;
    }

    int argc = 1;
    char name[] = "syslog_test";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    auditlog::setUpProgram();
    auditlog::signIn(auditlog::everything);
    ACE_Log_Msg::instance()->open(ACE_TEXT("DorvanelClient"), ACE_Log_Msg::SYSLOG);

    yvex::data::DeleteFolderRequest folder;
    folder.set_folder_id(31);
    folder.set_folder_name("Plans\nCEF:0|forged|line");
    yvex::data::SelectUserReply users;
    users.add_user()->set_user_id(5);
    const std::string lines[] = {
        DeleteFolderLogEvent(10, 1, folder.SerializeAsString(), 0, 0, "")(),
        SelectUserLogEvent(50, 1, "", 0, 0, users.SerializeAsString())(),
        HighestSeverityEvent().line(),
    };
    std::vector<std::string> datagrams;
    char buffer[65536];
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got < 0)
            break;
        datagrams.emplace_back(buffer, static_cast<std::size_t>(got));
    }
    // Nothing more may follow: each line is exactly one datagram.
    const ssize_t extra = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (extra >= 0)
        datagrams.emplace_back(buffer, static_cast<std::size_t>(extra));

    close(fd);
    if (removeAfterwards)
        unlink("/dev/log");
    writeText(reportFd, "");
    writeText(reportFd, std::to_string(std::size(lines)));
    for (const std::string &line : lines)
        writeText(reportFd, line);
    writeText(reportFd, std::to_string(datagrams.size()));
    for (const std::string &datagram : datagrams)
        writeText(reportFd, datagram);
    return 0;
}

// The child's report: a note (empty unless skipped), then the lines and the datagrams, each list
// preceded by its size.
Report readReport(int fd)
{
    Report report;
    if (!readText(fd, report.note) || !report.note.empty())
        return report;
    for (std::vector<std::string> *list : {&report.lines, &report.datagrams}) {
        std::string size;
        if (!readText(fd, size))
            break;
        list->resize(std::stoul(size));
        for (std::string &text : *list)
            readText(fd, text);
    }
    return report;
}

TEST(SystemLog, EachAuditLineIsOneUserFacilityDatagram)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(report[0]);
        _exit(child(report[1]));
    }
    close(report[1]);

    const Report result = readReport(report[0]);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == skipped)
        GTEST_SKIP() << result.note;
    ASSERT_EQ(WEXITSTATUS(status), 0) << result.note;

    // <priority>timestamp DorvanelClient[pid]: line, priority = user facility (8) + level:
    // warning (4) for severity 5, informational (6) for severity 1, error (3) for severity 10.
    const char *priorities[] = {"<12>", "<14>", "<11>"};
    ASSERT_EQ(result.lines.size(), 3U);
    ASSERT_EQ(result.datagrams.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(result.datagrams[i]);
        const std::string &line = result.lines[i];
        const std::string &datagram = result.datagrams[i];
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(datagram.rfind(priorities[i], 0), 0U);
        const std::string tag = "DorvanelClient[" + std::to_string(pid) + "]: ";
        const std::size_t at = datagram.find(tag);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(datagram.substr(at + tag.size()), line);
    }
    EXPECT_NE(result.datagrams[0].find("cs1=Plans\\nCEF:0|forged|line cs1Label=folderName"),
              std::string::npos);
    EXPECT_EQ(result.datagrams[0].find('\n'), std::string::npos);
}

} // namespace
