// The layout trial helper: the process in which the program has Qt read and lay out a text that
// another user may have written before a pane takes it (LayoutTrials starts it, and kills it when
// a step of a trial runs past its limit). Once it is ready it says so; then it reads requests from
// its standard input and, for each, says as each step begins and answers once all were done, on
// its standard output, until its input ends. It draws nothing and opens no window:
// it runs on Qt's offscreen platform at the program's resolution, with the program's resources
// (the editor's icons), and reads pictures only as the panes do.
//
// Usage: DorvanelLayoutTrial --parent <pid> --dpi <dots per inch>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QtEndian>

#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/trialprotocol.h"
#include "library/gui/textpanes/trialrun.h"

namespace {

// The value after the option on the command line, or 0.
long optionValue(int argc, char **argv, const char *option)
{
    for (int index = 1; index + 1 < argc; ++index) {
        if (std::strcmp(argv[index], option) == 0)
            return std::strtol(argv[index + 1], nullptr, 10);
    }
    return 0;
}

// Qt's offscreen platform at the resolution: a screen configuration of that logical resolution
// where it is not the platform's own 96.
void chooseResolution(long dpi, QTemporaryFile &configuration)
{
    QByteArray platform = "offscreen";
    if (dpi > 0 && dpi != 96 && configuration.open()) {
        const QJsonObject screen{{"name", "trial"},      {"x", 0},         {"y", 0},
                                 {"width", 1920},        {"height", 1080}, {"logicalDpi", int(dpi)},
                                 {"logicalBaseDpi", 96}, {"dpr", 1}};
        configuration.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson());
        configuration.flush();
        platform += ":configfile=" + configuration.fileName().toLocal8Bit();
    }
    qputenv("QT_QPA_PLATFORM", platform);
}

bool readWhole(int descriptor, char *buffer, std::size_t size)
{
    while (size > 0) {
        const ssize_t read = ::read(descriptor, buffer, size);
        if (read <= 0)
            return false;
        buffer += read;
        size -= static_cast<std::size_t>(read);
    }
    return true;
}

bool writeWhole(int descriptor, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    std::size_t size = static_cast<std::size_t>(bytes.size());
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool answer(const trialprotocol::Answer &answer)
{
    return writeWhole(STDOUT_FILENO, trialprotocol::frame(trialprotocol::encode(answer)));
}

// Whether the program asked the trial under way to yield. While one is under way it sends only
// that, and that it did its part with what the trial told (GoOn); anything else there ends the
// helper.
bool yieldAsked();

// The most a pipe may hold unless the system allows more (fs/pipe-max-size).
constexpr int largestPipe = 1024 * 1024;

// The longest the rest of a trial waits for the window to do its part with what it told: so many
// times its limit (the window's part was timed within it), or as long when it has none.
constexpr qint64 holdBackLimits = 2;
constexpr qint64 longestHoldBackMs = 2000;

// The next request's payload, or nothing once the input ends or holds no frame.
std::optional<QByteArray> nextPayload()
{
    char header[4];
    if (!readWhole(STDIN_FILENO, header, sizeof header))
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header);
    if (qsizetype(length) > trialprotocol::maximumFrameBytes)
        return std::nullopt;
    QByteArray payload(qsizetype(length), Qt::Uninitialized);
    if (!readWhole(STDIN_FILENO, payload.data(), length))
        return std::nullopt;
    return payload;
}

// A yield asked while the helper waited to go on, not yet taken; the go-ons the trial under way
// waited for, and those that came (one that came after the helper went on without it counts for
// the wait it was sent for, not for the next).
bool yieldPending = false;
int goOnsAwaited = 0;
int goOnsCome = 0;

// Reads what the program asked while a trial runs, waiting at most waitMs for it: a yield is kept
// (yieldPending), a go-on counted. Anything else ends the helper. Whether anything came.
bool readWhileRunning(int waitMs)
{
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, waitMs) <= 0)
        return false;
    const std::optional<QByteArray> payload = nextPayload();
    const std::optional<trialprotocol::Request> request =
        payload ? trialprotocol::decodeRequest(*payload) : std::nullopt;
    if (!request || (request->kind != trialprotocol::Kind::Yield &&
                     request->kind != trialprotocol::Kind::GoOn))
        std::_Exit(2);
    if (request->kind == trialprotocol::Kind::Yield)
        yieldPending = true;
    else
        ++goOnsCome;
    return true;
}

bool yieldAsked()
{
    // Every request that waits is read: a go-on may come before a yield.
    while (!yieldPending && readWhileRunning(0)) {
    }
    return yieldPending;
}

// Once a body's first view, or a trial's first band, was told, the rest waits until the program
// has done its part with it (shown the view; filled its document, put its caret and painted), so
// as not to take the processor from the window meanwhile when both share it: at most
// holdBackLimits times the trial's limit. A yield asked meanwhile is kept for after.
void waitToGoOn(qint64 limitMs)
{
    ++goOnsAwaited;
    QElapsedTimer waited;
    waited.start();
    const qint64 mostMs = limitMs < 0 ? longestHoldBackMs : holdBackLimits * limitMs;
    while (goOnsCome < goOnsAwaited) {
        const qint64 leftMs = mostMs - waited.elapsed();
        if (leftMs <= 0)
            return;
        readWhileRunning(int(std::min<qint64>(leftMs, 1000)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Dies with the program: the program set this before the helper ran, and a program already
    // gone by then is no longer its parent.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const long parent = optionValue(argc, argv, "--parent");
    if (parent > 0 && ::getppid() != parent)
        return 1;
    std::signal(SIGPIPE, SIG_IGN);
    // A request carries a body of up to 2 MiB: a pipe that holds as much as the system lets it
    // takes it in a few writes rather than one per 64 KiB, each waiting on the program's event
    // loop. Where that is refused, the pipe stays as it is.
    ::fcntl(STDIN_FILENO, F_SETPIPE_SZ, largestPipe);

    QTemporaryFile configuration;
    chooseResolution(optionValue(argc, argv, "--dpi"), configuration);
    QGuiApplication application(argc, argv);
    // The fonts and the layout machinery loaded now, before the first trial is timed; the
    // program sends the first request once the helper says it is ready.
    {
        TextDocument warm;
        warm.setTextWidth(400);
        warm.setHtml(QStringLiteral("<p>Warm <b>up</b></p>"));
        trialrun::finishLayout(warm);
        trialrun::paintBand(warm, 0, 100);
    }
    trialprotocol::Answer ready;
    ready.type = trialprotocol::Answer::Type::Ready;
    if (!answer(ready))
        return 3;

    while (const std::optional<QByteArray> payload = nextPayload()) {
        const std::optional<trialprotocol::Request> request =
            trialprotocol::decodeRequest(*payload);
        if (!request)
            return 2;
        // Asked of a trial that ended meanwhile.
        if (request->kind == trialprotocol::Kind::Yield ||
            request->kind == trialprotocol::Kind::GoOn)
            continue;
        yieldPending = false;
        goOnsAwaited = 0;
        goOnsCome = 0;
        bool written = true;
        trialrun::Reports reports;
        reports.began = [&written](int step) {
            trialprotocol::Answer began;
            began.type = trialprotocol::Answer::Type::Began;
            began.step = step;
            written = written && answer(began);
        };
        const qint64 limitMs = request->limitMs;
        reports.firstView = [&written, limitMs](qreal from, qreal to) {
            trialprotocol::Answer shown;
            shown.type = trialprotocol::Answer::Type::FirstView;
            shown.paintedFrom = from;
            shown.paintedTo = to;
            written = written && answer(shown);
            if (written)
                waitToGoOn(limitMs);
        };
        reports.painted = [&written](qreal from, qreal to, bool complete, bool stopped,
                                     const QString &text, const QList<qint64> &stepsDone) {
            trialprotocol::Answer painted;
            painted.type = trialprotocol::Answer::Type::Painted;
            painted.paintedFrom = from;
            painted.paintedTo = to;
            painted.complete = complete;
            painted.stopped = stopped;
            painted.text = text;
            painted.stepNanoseconds = stepsDone;
            written = written && answer(painted);
        };
        reports.windowsTurn = [&written, limitMs] {
            if (written)
                waitToGoOn(limitMs);
        };
        reports.ticked = [&written] {
            trialprotocol::Answer ticked;
            ticked.type = trialprotocol::Answer::Type::Ticked;
            written = written && answer(ticked);
        };
        reports.yieldAsked = &yieldAsked;
        const trialprotocol::Answer done = trialrun::run(*request, reports);
        if (!written || !answer(done))
            return 3;
    }
    return 0;
}
