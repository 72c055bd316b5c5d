// A layout trial helper for the tests of the trials' own roads: it speaks the helper's frames but
// lays nothing out, and does what each request's markup tells it, so that a test can make a
// helper that is late, that stops, or that says it took no time at all:
// - "now": every step done at once, every band painted, each step said to have taken no time;
// - "late <ms>": the same, after waiting so long in its first step (still saying it took no time,
//   as a helper whose clock is not to be trusted would: only the program's own limit ends it);
// - "abort": it aborts in its first step, as a helper that crashes;
// - "pid": as "now", with its process id as the text of its answer;
// - "spin <ms>": in its first step it works so long on a processor of its own, as a step that
//   takes that long;
// - "starved <ms> <file>": the first time (while the file is not there: it makes it), it works so
//   long in its first step while threads of its own keep every processor busy, so that it waits
//   for one most of the time, as a helper on a busy machine; afterwards as "now";
// - "ticks <n> <ms>": as "now", but its writing out is done in n actions that each work so long
//   on a processor and are each told (Ticked), as a writing out whose actions are each within the
//   limit and all of them together past it;
// - a print of a markup holding "unprintable" anywhere: it aborts, as a helper the pages crash;
// - an insertion into a document holding "unpasteable" anywhere: it aborts, as a helper that the
//   document with the insertion crashes.
// Its start is told by the environment: DORVANEL_FAKE_TRIAL_START=silent makes it never say it
// is ready; =exit makes it end at once.
//
// Usage: as DorvanelLayoutTrial (its arguments are not read).

#include <unistd.h>

#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QThread>
#include <QtEndian>

#include "library/gui/textpanes/trialprotocol.h"

namespace {

bool readWhole(char *buffer, std::size_t size)
{
    while (size > 0) {
        const ssize_t read = ::read(STDIN_FILENO, buffer, size);
        if (read <= 0)
            return false;
        buffer += read;
        size -= static_cast<std::size_t>(read);
    }
    return true;
}

void say(const trialprotocol::Answer &answer)
{
    const QByteArray bytes = trialprotocol::frame(trialprotocol::encode(answer));
    const char *data = bytes.constData();
    std::size_t size = static_cast<std::size_t>(bytes.size());
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written <= 0)
            std::_Exit(3);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

std::optional<trialprotocol::Request> nextRequest()
{
    char header[4];
    if (!readWhole(header, sizeof header))
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header);
    if (qsizetype(length) > trialprotocol::maximumFrameBytes)
        return std::nullopt;
    QByteArray payload(qsizetype(length), Qt::Uninitialized);
    if (!readWhole(payload.data(), length))
        return std::nullopt;
    return trialprotocol::decodeRequest(payload);
}

// The processor time this thread has run.
qint64 threadNanoseconds()
{
    struct timespec time = {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Works on a processor until this thread has run so long.
void spin(qint64 milliseconds)
{
    const qint64 until = threadNanoseconds() + milliseconds * 1'000'000;
    volatile quint64 sum = 0;
    while (threadNanoseconds() < until)
        for (int i = 0; i < 10000; ++i)
            sum = sum + quint64(i);
}

// Works so long while threads of its own keep every processor busy (four to a processor), the
// first time it is asked for the file; they go on until the process ends.
void starve(const QString &asked)
{
    const QStringList words = asked.split(QLatin1Char(' '));
    if (words.size() < 3)
        return;
    QFile marker(words.at(2));
    if (marker.exists())
        return;
    marker.open(QIODevice::WriteOnly);
    marker.close();
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < 4 * processors; ++i)
        std::thread([] {
            volatile quint64 sum = 0;
            for (;;)
                sum = sum + 1;
        }).detach();
    spin(words.at(1).toLongLong());
}

} // namespace

int main()
{
    const QByteArray start = qgetenv("DORVANEL_FAKE_TRIAL_START");
    if (start == "exit")
        return 0;
    if (start != "silent") {
        trialprotocol::Answer ready;
        ready.type = trialprotocol::Answer::Type::Ready;
        say(ready);
    }
    while (const std::optional<trialprotocol::Request> request = nextRequest()) {
        if (request->kind == trialprotocol::Kind::Yield ||
            request->kind == trialprotocol::Kind::GoOn)
            continue;
        const QString asked = request->markup.isEmpty() ? request->document : request->markup;
        const QList<trialprotocol::Step> steps = trialprotocol::steps(*request);
        trialprotocol::Answer done;
        done.type = trialprotocol::Answer::Type::Done;
        for (int index = 0; index < steps.size(); ++index) {
            trialprotocol::Answer began;
            began.type = trialprotocol::Answer::Type::Began;
            began.step = index;
            say(began);
            if (index == 0 && asked.startsWith(QLatin1String("abort")))
                std::abort();
            if (index == 0 && request->kind == trialprotocol::Kind::Print &&
                asked.contains(QLatin1String("unprintable")))
                std::abort();
            if (index == 0 && request->kind == trialprotocol::Kind::Insert &&
                request->document.contains(QLatin1String("unpasteable")))
                std::abort();
            if (index == 0 && asked.startsWith(QLatin1String("late ")))
                QThread::msleep(asked.mid(5).toULong());
            if (index == 0 && asked.startsWith(QLatin1String("spin ")))
                spin(asked.mid(5).toLongLong());
            if (index == 0 && asked.startsWith(QLatin1String("starved ")))
                starve(asked);
            if (steps.at(index) == trialprotocol::Step::Serialise &&
                asked.startsWith(QLatin1String("ticks "))) {
                const QStringList words = asked.split(QLatin1Char(' '));
                const int actions = words.value(1).toInt();
                for (int action = 0; action < actions; ++action) {
                    spin(words.value(2).toLongLong());
                    trialprotocol::Answer ticked;
                    ticked.type = trialprotocol::Answer::Type::Ticked;
                    say(ticked);
                }
            }
            if (steps.at(index) == trialprotocol::Step::Paint) {
                trialprotocol::Answer painted;
                painted.type = trialprotocol::Answer::Type::Painted;
                painted.paintedFrom = 0;
                painted.paintedTo = 1e9;
                painted.complete = true;
                painted.text = request->kind == trialprotocol::Kind::TextOfBody ? asked : QString();
                say(painted);
            }
            done.stepNanoseconds << 0;
        }
        if (asked.startsWith(QLatin1String("pid")))
            done.text = QString::number(::getpid());
        say(done);
    }
    return 0;
}
