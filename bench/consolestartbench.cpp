// The cost of the program's start-up and of a session:
// - the time from process start to the console shown, offscreen, against a bare Qt Widgets
//   program that shows one main window (bench/barewindow.cpp). Single runs swing with the
//   machine's load, so the two are started in pairs (console child, then bare window child) and
//   the ratio printed is the median of the pairs' ratios. A third child, the same window with a
//   menu bar, a tool bar, a text pane and a status bar, shows what Qt's own start costs a window
//   that shows text; its ratio is printed beside;
// - the time from process start to the spelling service being ready (its dictionary loaded);
// - the resident memory of the program after a log-on against the loopback test server.
//
// The children are this program itself, run with an option: "--console" runs the program's main
// body, reports when the console is shown and then when the spelling service is ready;
// "--session" also starts the test server, logs on through the log-on dialog and reports the
// resident memory. Each child gets a throwaway settings home.
//
// Usage: consolestart_bench [pairs]   (7 pairs unless given; at least 1)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <hunspell/hunspell.hxx>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "bench/medians.h"
#include "client/consoleview.h"
#include "client/mainbody.h"
#include "library/services/spellchecker.h"
#include "tests/support/consoledriver.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/testpeer.h"

extern char **environ;

namespace {

double seconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One line a child wrote and the time from its start to that line.
struct ChildLine
{
    std::string text;
    double seconds = 0;
};

// Starts the program with the option, offscreen and with a throwaway settings home, and returns
// the first lines it writes (at most wanted), each with the time from the start to it.
std::vector<ChildLine> runChild(const std::string &program, const std::string &option,
                                std::size_t wanted)
{
    QTemporaryDir home;
    int pipeEnds[2];
    if (!home.isValid() || pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()).constData(), 1);
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()).constData(), 1);
    std::string programCopy = program;
    std::string optionCopy = option;
    char *argv[] = {programCopy.data(), option.empty() ? nullptr : optionCopy.data(), nullptr};

    const double start = seconds();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::vector<ChildLine> lines;
    std::string line;
    char c = 0;
    while (spawned == 0 && lines.size() < wanted && read(pipeEnds[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        lines.push_back({line, seconds() - start});
        line.clear();
    }
    // The rest is drained so that the child never blocks on a full pipe.
    char rest[256];
    while (spawned == 0 && read(pipeEnds[0], rest, sizeof rest) > 0) {
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    return lines;
}

std::string self()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// The resident set size of this process in KiB, from /proc.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The children. Each runs the program's main body; what it reports is its first line.

std::unique_ptr<testsupport::TestPeer> sessionPeer;

void reportConsoleShown()
{
    QTimer::singleShot(0, [] {
        ConsoleView *console = testsupport::findConsole();
        std::printf("shown %d\n", console != nullptr ? 1 : 0);
        std::fflush(stdout);
        Hunspell *hunspell = SpellChecker::instance()->getHunspell();
        std::printf("spelling %d\n", hunspell != nullptr && hunspell->spell(std::string("house")));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

void logOnAndReportMemory()
{
    QTimer::singleShot(0, [] {
        ConsoleView *console = testsupport::findConsole();
        testsupport::ModalAnswerer answerer;
        const bool loggedOn =
            console != nullptr &&
            testsupport::logOnThroughTheDialog(
                *console, answerer, {"bench", "bench password", "127.0.0.1", sessionPeer->port()});
        std::printf("rss %ld\n", loggedOn ? residentKiB() : 0L);
        std::fflush(stdout);
        if (console != nullptr && loggedOn) {
            answerer.answerMessageBox(QMessageBox::Yes);
            console->logOffAction()->trigger();
        }
        QCoreApplication::quit();
    });
}

int runProgram(char *program, void (*routine)())
{
    qAddPreRoutine(routine);
    char *argv[] = {program, nullptr};
    return runMainBody(1, argv);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--console") == 0)
        return runProgram(argv[0], reportConsoleShown);
    if (argc == 2 && std::strcmp(argv[1], "--session") == 0) {
        sessionPeer = std::make_unique<testsupport::TestPeer>();
        sessionPeer->addUser(
            {"bench", "bench password", "",
             QJsonObject{{"user_first_name", "Bench"}, {"user_last_name", "User"}}});
        const int status = runProgram(argv[0], logOnAndReportMemory);
        sessionPeer.reset();
        return status;
    }

    const int pairs = argc == 2 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string program = self();
    std::vector<double> ratios;
    std::vector<double> textRatios;
    std::vector<double> consoleTimes;
    std::vector<double> bareTimes;
    std::vector<double> textTimes;
    std::vector<double> spellingTimes;
    std::printf("%-5s %11s %9s %7s %9s %11s %12s\n", "pair", "console ms", "bare ms", "ratio",
                "text ms", "text ratio", "spelling ms");
    for (int pair = 1; pair <= pairs; ++pair) {
        const std::vector<ChildLine> console = runChild(program, "--console", 2);
        const std::vector<ChildLine> bare = runChild(DORVANEL_BARE_WINDOW, "", 1);
        const std::vector<ChildLine> text = runChild(DORVANEL_BARE_WINDOW, "--text", 1);
        if (console.size() != 2 || console[0].text != "shown 1" ||
            console[1].text != "spelling 1" || bare.size() != 1 || bare[0].text != "shown 1" ||
            text.size() != 1 || text[0].text != "shown 1") {
            std::fprintf(stderr, "pair %d: a child did not report as expected\n", pair);
            return 1;
        }
        ratios.push_back(console[0].seconds / bare[0].seconds);
        textRatios.push_back(console[0].seconds / text[0].seconds);
        consoleTimes.push_back(console[0].seconds);
        bareTimes.push_back(bare[0].seconds);
        textTimes.push_back(text[0].seconds);
        spellingTimes.push_back(console[1].seconds);
        std::printf("%-5d %11.1f %9.1f %7.2f %9.1f %11.2f %12.1f\n", pair,
                    console[0].seconds * 1e3, bare[0].seconds * 1e3, ratios.back(),
                    text[0].seconds * 1e3, textRatios.back(), console[1].seconds * 1e3);
    }
    std::printf("median  console %.1f ms, bare window %.1f ms, text window %.1f ms, "
                "spelling ready %.1f ms\n",
                bench::median(consoleTimes) * 1e3, bench::median(bareTimes) * 1e3,
                bench::median(textTimes) * 1e3, bench::median(spellingTimes) * 1e3);
    std::printf("start-up ratio against the bare window (median of %d pairs): %.2f\n", pairs,
                bench::median(ratios));
    std::printf("start-up ratio against the text window (median of %d pairs): %.2f\n", pairs,
                bench::median(textRatios));

    const std::vector<ChildLine> session = runChild(program, "--session", 1);
    long kib = 0;
    if (session.empty() || std::sscanf(session[0].text.c_str(), "rss %ld", &kib) != 1 || kib <= 0) {
        std::fprintf(stderr, "the session did not report its memory\n");
        return 1;
    }
    std::printf("resident memory after log-on: %.1f MiB\n", static_cast<double>(kib) / 1024.0);
    return 0;
}
