// The cost of the program's start-up and of a session:
// - the time from process start to the console shown, offscreen, against a bare Qt Widgets
//   program that shows one main window (bench/barewindow.cpp), each started once as a child
//   process; the ratio is printed at the end;
// - the resident memory of the program after a log-on against the loopback test server.
//
// The children are this program itself, run with an option: "--console" runs the program's main
// body and reports when the console is shown; "--session" also starts the test server, logs on
// through the log-on dialog and reports the resident memory. Each child gets a throwaway settings
// home.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "client/consoleview.h"
#include "client/mainbody.h"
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

// Starts the program with the arguments, offscreen and with a throwaway settings home, and
// returns the first line it writes; elapsed is the time from the start to that line.
std::string runChild(const std::string &program, const std::string &option, double &elapsed)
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
    std::string line;
    char c = 0;
    while (spawned == 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        line += c;
    elapsed = seconds() - start;
    // The rest is drained so that the child never blocks on a full pipe.
    char rest[256];
    while (spawned == 0 && read(pipeEnds[0], rest, sizeof rest) > 0) {
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    return line;
}

std::string self()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

double bareSeconds = 0;
double consoleSeconds = 0;

void startBareWindow(benchmark::State &state)
{
    for (auto _ : state) {
        const std::string line = runChild(DORVANEL_BARE_WINDOW, "", bareSeconds);
        if (line != "shown 1")
            state.SkipWithError("the bare window was not shown");
        state.SetIterationTime(bareSeconds);
    }
}
BENCHMARK(startBareWindow)
    ->Name("start_bare_window")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void startConsole(benchmark::State &state)
{
    for (auto _ : state) {
        const std::string line = runChild(self(), "--console", consoleSeconds);
        if (line != "shown 1")
            state.SkipWithError("the console was not shown");
        state.SetIterationTime(consoleSeconds);
    }
}
BENCHMARK(startConsole)
    ->Name("start_console")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void residentMemoryAfterLogOn(benchmark::State &state)
{
    for (auto _ : state) {
        double elapsed = 0;
        const std::string line = runChild(self(), "--session", elapsed);
        long kib = 0;
        if (std::sscanf(line.c_str(), "rss %ld", &kib) != 1 || kib <= 0)
            state.SkipWithError("the session did not report its memory");
        state.SetIterationTime(elapsed);
        state.counters["rss_MiB"] = static_cast<double>(kib) / 1024.0;
    }
}
BENCHMARK(residentMemoryAfterLogOn)
    ->Name("resident_memory_after_logon")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bareSeconds > 0 && consoleSeconds > 0)
        std::printf("start-up ratio: %.2f (start_console %.1f ms / start_bare_window %.1f ms)\n",
                    consoleSeconds / bareSeconds, consoleSeconds * 1e3, bareSeconds * 1e3);
    return 0;
}
