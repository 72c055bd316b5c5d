#include "library/gui/textpanes/triallane.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include "library/common/trace.h"

#if defined(__SANITIZE_ADDRESS__)
#define DORVANEL_HELPER_ADDRESS_SPACE_FREE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORVANEL_HELPER_ADDRESS_SPACE_FREE 1
#endif
#endif

namespace {

// What a step may run past its limit, counted from when the window learned it began, before the
// helper is ended: the time its end takes to reach the window.
constexpr std::chrono::milliseconds stepGrace{50};
// How long a helper may take to say it is ready (a sanitizer build starts it many times slower).
constexpr std::chrono::milliseconds readyLimit{60000};
// A step ended on the wall clock was kept from running by a busy machine when its helper waited
// for a processor at least this part of its limit.
constexpr int busyWaitShare = 4;
// The pause after a trial that the machine kept from running, doubled for each in a row, up to the
// longest; and how often one trial is tried again before it is held against its text after all.
constexpr std::chrono::milliseconds firstPause{250};
constexpr std::chrono::milliseconds longestPause{4000};
constexpr int busyRetries = 5;
// A step the machine keeps from running is given the processor time it lacked, looked at again
// every part of its limit, on the wall clock up to this many times its limit; past that it is tried
// again later.
constexpr int busyStretch = 8;
constexpr int busyLookParts = 2;

// The logical resolution the program lays text out at, which the helper takes on.
int layoutDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// Runs in the helper between fork and exec: it dies with the program, and its address space is
// held (a sanitizer's shadow memory needs far more, so a sanitizer build holds none).
void holdHelper()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#ifndef DORVANEL_HELPER_ADDRESS_SPACE_FREE
    const rlim_t bytes = static_cast<rlim_t>(LayoutTrials::maximumHelperBytes);
    const struct rlimit limit = {bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
}

} // namespace

TrialLane::TrialLane(LayoutTrials &trials) : QObject(&trials), m_trials(trials)
{
    DORVANEL_TRACE();
    m_stepTimer.setSingleShot(true);
    m_stepTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_stepTimer, &QTimer::timeout, this, &TrialLane::stepLimitPassed);
    m_pauseTimer.setSingleShot(true);
    connect(&m_pauseTimer, &QTimer::timeout, this, &TrialLane::dispatch);
    m_readyTimer.setSingleShot(true);
    m_readyTimer.setInterval(readyLimit);
    connect(&m_readyTimer, &QTimer::timeout, this, [this] {
        qCritical("TrialLane::startHelper: %s did not get ready: no text can be laid out.",
                  qUtf8Printable(LayoutTrials::program()));
        helperGone(true);
    });
}

TrialLane::~TrialLane()
{
    DORVANEL_TRACE();
    shutDown();
}

void TrialLane::warmUp()
{
    if (m_helper == nullptr && !m_startFailed && !m_trials.ending())
        startHelper();
}

void TrialLane::add(LayoutTrial *trial)
{
    m_startFailed = false;
    trial->m_lane = this;
    m_waiting.push_back(trial);
    // One past its first band makes way for a text not shown yet.
    if (m_running != nullptr && m_running->m_gatePassed && !trial->m_request.resume)
        askYield();
    dispatch();
}

void TrialLane::abandon(LayoutTrial *trial)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (*it == trial) {
            m_waiting.erase(it);
            return;
        }
    }
    if (m_running != trial)
        return;
    if (trial->m_gatePassed) {
        // It stops at its next band or step (each held to its limit), and the helper goes on: the
        // window has nothing to do with what it told.
        if (trial->m_awaitingWindow)
            goOn();
        m_running = nullptr;
        m_draining = true;
        m_drainLimit = trial->stepLimit(trial->m_step);
        askYield();
        return;
    }
    m_running = nullptr;
    // Whatever the helper is doing for it goes: nothing of an abandoned trial runs on.
    m_stepTimer.stop();
    replaceHelper();
    dispatch();
}

bool TrialLane::newcomerWaiting() const
{
    // Trials that go on from a band painted before make way for none: two of them would make way
    // for each other for ever.
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [](const LayoutTrial *trial) { return !trial->m_request.resume; });
}

void TrialLane::askYield()
{
    if (m_helper == nullptr)
        return;
    if (m_running != nullptr) {
        if (m_running->m_yieldAsked)
            return;
        m_running->m_yieldAsked = true;
    }
    trialprotocol::Request yield;
    yield.kind = trialprotocol::Kind::Yield;
    m_helper->write(trialprotocol::frame(trialprotocol::encode(yield)));
}

void TrialLane::goOn()
{
    if (m_helper == nullptr)
        return;
    if (m_running != nullptr) {
        m_running->m_awaitingWindow = false;
        m_running->m_stepStarted.start();
        m_running->m_stepTimes = ProcessTimes::of(m_running->m_processId);
        m_stepTimer.start(m_running->stepLimit(m_running->m_step) + stepGrace);
    }
    trialprotocol::Request goOn;
    goOn.kind = trialprotocol::Kind::GoOn;
    m_helper->write(trialprotocol::frame(trialprotocol::encode(goOn)));
}

void TrialLane::shutDown()
{
    m_waiting.clear();
    m_running = nullptr;
    m_draining = false;
    m_stepTimer.stop();
    m_readyTimer.stop();
    m_pauseTimer.stop();
    // Every helper, the one in use and those killed but not yet taken back, goes now.
    for (QProcess *helper : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        helper->disconnect();
        if (helper->state() != QProcess::NotRunning) {
            helper->kill();
            helper->waitForFinished(2000);
        }
        delete helper;
    }
    m_helper = nullptr;
    m_helperReady = false;
}

void TrialLane::dispatch()
{
    if (m_running != nullptr || m_draining || m_waiting.empty() || m_trials.ending() ||
        m_pauseTimer.isActive())
        return;
    if (m_helper == nullptr) {
        startHelper();
        return;
    }
    if (!m_helperReady)
        return;
    m_running = m_waiting.front();
    m_waiting.pop_front();
    m_running->m_processId = m_helper->processId();
    m_running->m_yieldAsked = false;
    m_running->m_awaitingWindow = false;
    m_helper->write(trialprotocol::frame(trialprotocol::encode(m_running->m_request)));
    // A text not shown yet is waiting: this one makes way once past its first band.
    if (m_running->m_gatePassed && newcomerWaiting())
        askYield();
}

void TrialLane::startHelper()
{
    DORVANEL_TRACE();
    if (m_trials.ending())
        return;
    auto *helper = new QProcess(this);
    m_helper = helper;
    m_helperReady = false;
    m_answers = trialprotocol::FrameReader();
    helper->setProgram(LayoutTrials::program());
    helper->setArguments({QStringLiteral("--parent"),
                          QString::number(QCoreApplication::applicationPid()),
                          QStringLiteral("--dpi"), QString::number(layoutDpi())});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    helper->setProcessEnvironment(environment);
    helper->setStandardErrorFile(QProcess::nullDevice());
    helper->setChildProcessModifier(holdHelper);
    connect(helper, &QProcess::readyReadStandardOutput, this, [this, helper] {
        if (helper == m_helper)
            readAnswers();
    });
    connect(helper, &QProcess::errorOccurred, this, [this, helper](QProcess::ProcessError error) {
        if (helper != m_helper)
            return;
        if (error == QProcess::FailedToStart) {
            qCritical("TrialLane::startHelper: %s could not be started: no text can be laid out.",
                      qUtf8Printable(helper->program()));
            helperGone(true);
        } else if (error == QProcess::Crashed) {
            helperGone(!m_helperReady);
        }
    });
    connect(helper, &QProcess::finished, this, [this, helper] {
        if (helper == m_helper)
            helperGone(!m_helperReady);
    });
    m_readyTimer.start();
    helper->start(QIODevice::ReadWrite);
}

void TrialLane::killHelper()
{
    QProcess *const helper = m_helper;
    m_helper = nullptr;
    m_helperReady = false;
    m_draining = false;
    m_answers = trialprotocol::FrameReader();
    m_readyTimer.stop();
    if (helper == nullptr)
        return;
    helper->disconnect(this);
    if (helper->state() == QProcess::NotRunning) {
        helper->deleteLater();
        return;
    }
    // Gone once the kernel took it back; a helper still starting is killed as soon as it runs.
    connect(helper, &QProcess::finished, helper, &QObject::deleteLater);
    connect(helper, &QProcess::started, helper, &QProcess::kill);
    helper->kill();
}

void TrialLane::replaceHelper()
{
    // The next helper starts with the next trial: none is left running for nothing (while the
    // program ends, say).
    killHelper();
}

void TrialLane::readAnswers()
{
    if (m_helper == nullptr)
        return;
    m_answers.append(m_helper->readAllStandardOutput());
    if (m_answers.failed()) {
        replaceHelper();
        decideWith(TrialVerdict::Outcome::Failed);
        return;
    }
    while (m_helper != nullptr) {
        const std::optional<QByteArray> payload = m_answers.next();
        if (!payload)
            return;
        const std::optional<trialprotocol::Answer> answer = trialprotocol::decodeAnswer(*payload);
        if (!answer) {
            // What cannot be read ends the helper: nothing it says later is trusted.
            replaceHelper();
            decideWith(TrialVerdict::Outcome::Failed);
            return;
        }
        take(*answer);
    }
}

void TrialLane::take(const trialprotocol::Answer &answer)
{
    using Type = trialprotocol::Answer::Type;
    if (answer.type == Type::Ready) {
        m_readyTimer.stop();
        m_helperReady = true;
        dispatch();
        return;
    }
    LayoutTrial *const trial = m_running;
    if (trial == nullptr) {
        // What the helper says of an abandoned trial: it goes on until it yielded.
        if (!m_draining)
            return;
        if (answer.type == Type::Done) {
            m_draining = false;
            m_stepTimer.stop();
            dispatch();
        } else {
            m_stepTimer.start(m_drainLimit + stepGrace);
        }
        return;
    }
    switch (answer.type) {
    case Type::Began:
        if (answer.step >= trial->m_steps.size()) {
            replaceHelper();
            decideWith(TrialVerdict::Outcome::Failed);
            return;
        }
        trial->m_step = answer.step;
        trial->m_stepStarted.start();
        trial->m_stepTimes = ProcessTimes::of(trial->m_processId);
        if (!trial->m_started.isValid())
            trial->m_started.start();
        m_stepTimer.start(trial->stepLimit(answer.step) + stepGrace);
        return;
    case Type::Ticked:
        // Each action of the step is held to the limit on its own.
        trial->m_stepStarted.start();
        trial->m_stepTimes = ProcessTimes::of(trial->m_processId);
        m_stepTimer.start(trial->stepLimit(trial->m_step) + stepGrace);
        return;
    case Type::Painted: {
        // Each band is held to the limit on its own.
        trial->m_stepStarted.start();
        trial->m_stepTimes = ProcessTimes::of(trial->m_processId);
        m_stepTimer.start(trial->stepLimit(trial->m_step) + stepGrace);
        trial->m_paintStopped = trial->m_paintStopped || answer.stopped;
        if (!answer.text.isEmpty())
            trial->m_text = answer.text;
        const bool first = !trial->m_gatePassed;
        trial->m_gatePassed = true;
        if (first) {
            if (answer.stepNanoseconds.size() >= trial->m_steps.size()) {
                replaceHelper();
                decideWith(TrialVerdict::Outcome::Failed);
                return;
            }
            trial->m_stepsBeforeFirstBand = answer.stepNanoseconds;
            // The helper waits for the window to take the text (fill its document, paint), which
            // it timed: its next band is timed once the window did.
            m_stepTimer.stop();
            trial->m_awaitingWindow = true;
        }
        const qreal from = answer.paintedFrom;
        const qreal to = answer.paintedTo;
        const bool complete = answer.complete;
        const QPointer<LayoutTrial> told(trial);
        QMetaObject::invokeMethod(
            trial,
            [this, told, from, to, complete] {
                emit told->painted(from, to, complete);
                if (told != nullptr && m_running == told.data() && told->m_awaitingWindow)
                    goOn();
            },
            Qt::QueuedConnection);
        if (first && newcomerWaiting())
            askYield();
        return;
    }
    case Type::FirstView: {
        // Told once, by the step of that name, before the first band.
        if (trial->m_gatePassed || trial->m_step < 0 ||
            trial->m_steps.at(trial->m_step) != trialprotocol::Step::FirstView) {
            replaceHelper();
            decideWith(TrialVerdict::Outcome::Failed);
            return;
        }
        // The helper waits for the window to show the view (untimed, a while at most) before the
        // next step, which is timed from its start.
        m_stepTimer.stop();
        trial->m_awaitingWindow = true;
        const qreal from = answer.paintedFrom;
        const qreal to = answer.paintedTo;
        const QPointer<LayoutTrial> told(trial);
        QMetaObject::invokeMethod(
            trial,
            [this, told, from, to] {
                emit told->firstViewShown(from, to);
                // Shown, or not wanted: the helper goes on with the rest.
                if (told != nullptr && m_running == told.data() && told->m_awaitingWindow)
                    goOn();
            },
            Qt::QueuedConnection);
        return;
    }
    case Type::Done:
        if (answer.stepNanoseconds.size() > trial->m_steps.size()) {
            replaceHelper();
            decideWith(TrialVerdict::Outcome::Failed);
            return;
        }
        m_busyInARow = 0;
        decide(judged(*trial, answer));
        return;
    case Type::Ready:
        return;
    }
}

TrialVerdict TrialLane::judged(const LayoutTrial &trial, const trialprotocol::Answer &done)
{
    using trialprotocol::Step;
    using Outcome = TrialVerdict::Outcome;
    TrialVerdict verdict;
    verdict.outcome = Outcome::LaidOut;
    verdict.text = done.text;
    verdict.yielded = done.yielded;
    if (trial.m_paintStopped) {
        verdict.paintStopped = true;
        verdict.paintStoppedBy = Outcome::PastLimit;
    }
    if (trial.m_serialiseHeld) {
        verdict.serialiseRefused = true;
        verdict.serialiseRefusedBy = Outcome::PastLimit;
    }
    if (trial.m_editsHeld) {
        verdict.editsHeld = true;
        verdict.editsHeldBy = Outcome::PastLimit;
    }
    for (int index = 0; index < done.stepNanoseconds.size(); ++index) {
        const Step step = trial.m_steps.at(index);
        const auto took = std::chrono::nanoseconds(done.stepNanoseconds.at(index));
        if (step == Step::Serialise)
            verdict.writingOut = took;
        // The bands are held to the limit one by one, not the painting of all of them.
        if (step == Step::Paint || took <= trial.stepLimit(index)) {
            verdict.done << step;
            continue;
        }
        if (step == Step::Serialise) {
            verdict.serialiseRefused = true;
            verdict.serialiseRefusedBy = Outcome::PastLimit;
            verdict.done << step;
        } else if (step == Step::Edit) {
            verdict.editsHeld = true;
            verdict.editsHeldBy = Outcome::PastLimit;
            verdict.done << step;
        } else if (!trial.m_request.resume) {
            // Before the first band (or in a trial that paints none): the text is not shown. A
            // trial resumed builds its document again, which is no work of the window's.
            verdict.outcome = Outcome::PastLimit;
        } else {
            verdict.done << step;
        }
    }
    // A trial that paints shows its text once its first band was painted: without it, a step
    // before it (or the band) took too long. What was held against it is told with it (an
    // insertion that one key, or its writing out, would make too slow is refused for that).
    if (trial.m_steps.contains(Step::Paint) && !trial.m_gatePassed)
        verdict.outcome = Outcome::PastLimit;
    if (!done.yielded && done.stepNanoseconds.size() < trial.m_steps.size() &&
        verdict.outcome == Outcome::LaidOut)
        verdict.outcome = Outcome::PastLimit;
    return verdict;
}

TrialVerdict TrialLane::stopped(const LayoutTrial &trial, TrialVerdict::Outcome outcome)
{
    using trialprotocol::Step;
    TrialVerdict verdict;
    const Step step = trial.m_step >= 0 ? trial.m_steps.at(trial.m_step) : Step::Prepare;
    if (!trial.m_gatePassed) {
        verdict.outcome = outcome;
        if (step == Step::Edit) {
            verdict.editsHeld = true;
            verdict.editsHeldBy = outcome;
        } else if (step == Step::Serialise) {
            verdict.serialiseRefused = true;
            verdict.serialiseRefusedBy = outcome;
        }
        return verdict;
    }
    // Past its first band: the text may be shown. The check it was in is held against the text,
    // for the cause given; the steps after it are left for the owner to try again (as after a
    // yield), so that a band that could not be painted does not keep the text from being written
    // out, say.
    verdict = judged(trial, trialprotocol::Answer());
    verdict.outcome = TrialVerdict::Outcome::LaidOut;
    verdict.yielded = true;
    if (step != Step::Paint && step != Step::Serialise && step != Step::Edit) {
        // Ended while it built its document again (a trial that goes on from another): nothing
        // left is tried again, lest it end there for ever.
        verdict.yielded = false;
        for (int index = trial.m_step; index < trial.m_steps.size(); ++index) {
            const Step left = trial.m_steps.at(index);
            if (left == Step::Paint && !verdict.paintStopped) {
                verdict.paintStopped = true;
                verdict.paintStoppedBy = outcome;
            } else if (left == Step::Serialise && !verdict.serialiseRefused) {
                verdict.serialiseRefused = true;
                verdict.serialiseRefusedBy = outcome;
            } else if (left == Step::Edit && !verdict.editsHeld) {
                verdict.editsHeld = true;
                verdict.editsHeldBy = outcome;
            }
        }
        return verdict;
    }
    for (int index = 0; index < trial.m_step; ++index)
        if (!verdict.done.contains(trial.m_steps.at(index)))
            verdict.done << trial.m_steps.at(index);
    if (step == Step::Paint) {
        verdict.paintStopped = true;
        verdict.paintStoppedBy = outcome;
    } else if (step == Step::Serialise) {
        verdict.serialiseRefused = true;
        verdict.serialiseRefusedBy = outcome;
        verdict.done << step;
    } else if (step == Step::Edit) {
        verdict.editsHeld = true;
        verdict.editsHeldBy = outcome;
        verdict.done << step;
    }
    return verdict;
}

void TrialLane::helperGone(bool neverStarted)
{
    killHelper();
    if (!neverStarted) {
        // It stopped in the middle of a trial (or between two): that trial failed, the next goes
        // to a new helper.
        if (m_running != nullptr)
            decide(stopped(*m_running, TrialVerdict::Outcome::Failed));
        else
            dispatch();
        return;
    }
    // A helper that cannot start fails every trial that waits for it, rather than being started
    // again and again; the next trial asked tries once more.
    m_startFailed = true;
    if (m_running != nullptr)
        decideWith(TrialVerdict::Outcome::NotStarted);
    while (!m_waiting.empty()) {
        m_running = m_waiting.front();
        m_waiting.pop_front();
        decideWith(TrialVerdict::Outcome::NotStarted);
    }
}

void TrialLane::stepLimitPassed()
{
    if (m_helper == nullptr)
        return;
    // What the helper said meanwhile is taken first: a step or band that ended within its limit
    // while the window was busy is not charged the window's delay.
    LayoutTrial *const trial = m_running;
    m_helper->waitForReadyRead(0);
    readAnswers();
    if (m_stepTimer.isActive() || m_helper == nullptr)
        return;
    if (trial == nullptr || m_running != trial) {
        // An abandoned trial that did not yield in time goes with its helper.
        if (m_draining) {
            replaceHelper();
            dispatch();
        }
        return;
    }
    const bool busy = keptFromRunning(*trial);
    const std::chrono::milliseconds limit = trial->stepLimit(trial->m_step);
    if (busy && trial->m_stepStarted.isValid() &&
        trial->m_stepStarted.elapsed() < (limit * busyStretch).count()) {
        m_stepTimer.start(limit / busyLookParts + stepGrace);
        return;
    }
    replaceHelper();
    if (busy) {
        tryAgainLater(*trial);
        return;
    }
    m_busyInARow = 0;
    const trialprotocol::Step step =
        trial->m_step >= 0 ? trial->m_steps.at(trial->m_step) : trialprotocol::Step::Prepare;
    if (!trial->m_gatePassed && trial->m_request.kind == trialprotocol::Kind::Body &&
        (step == trialprotocol::Step::Serialise || step == trialprotocol::Step::Edit)) {
        // The body is shown held rather than refused: asked again without that check.
        trial->skipHeldCheck(step);
        requeue(*trial);
        return;
    }
    decide(stopped(*trial, TrialVerdict::Outcome::PastLimit));
}

bool TrialLane::keptFromRunning(const LayoutTrial &trial) const
{
    const std::optional<ProcessTimes> now = ProcessTimes::of(trial.m_processId);
    if (!now || !trial.m_stepTimes)
        return false;
    const auto limit = std::chrono::nanoseconds(trial.stepLimit(trial.m_step));
    const auto ran = std::chrono::nanoseconds(now->ranNs - trial.m_stepTimes->ranNs);
    const auto waited = std::chrono::nanoseconds(now->waitedNs - trial.m_stepTimes->waitedNs);
    return ran < limit && waited * busyWaitShare >= limit;
}

void TrialLane::requeue(LayoutTrial &trial)
{
    m_running = nullptr;
    m_stepTimer.stop();
    trial.m_started.invalidate();
    trial.m_step = -1;
    trial.m_processId = 0;
    trial.m_stepTimes.reset();
    trial.m_yieldAsked = false;
    m_waiting.push_front(&trial);
    dispatch();
}

void TrialLane::tryAgainLater(LayoutTrial &trial)
{
    ++m_busyInARow;
    const int doublings = std::min(m_busyInARow - 1, 8);
    m_pauseTimer.start(std::min(longestPause, firstPause * (1 << doublings)));
    if (!trial.m_gatePassed) {
        if (++trial.m_busyRetries > busyRetries) {
            decide(stopped(trial, TrialVerdict::Outcome::PastLimit));
            return;
        }
        requeue(trial);
        return;
    }
    // Past its first band: its owner goes on from where it stopped, nothing of it held against the
    // text.
    TrialVerdict verdict = judged(trial, trialprotocol::Answer());
    verdict.outcome = TrialVerdict::Outcome::LaidOut;
    verdict.yielded = true;
    for (int index = 0; index < trial.m_step; ++index)
        if (trial.m_steps.at(index) != trialprotocol::Step::Paint &&
            !verdict.done.contains(trial.m_steps.at(index)))
            verdict.done << trial.m_steps.at(index);
    decide(verdict);
}

void TrialLane::decideWith(TrialVerdict::Outcome outcome)
{
    TrialVerdict verdict;
    verdict.outcome = outcome;
    decide(verdict);
}

void TrialLane::decide(const TrialVerdict &verdict)
{
    LayoutTrial *const trial = m_running;
    m_running = nullptr;
    m_stepTimer.stop();
    if (trial != nullptr) {
        trial->m_started.invalidate();
        trial->m_step = -1;
        QMetaObject::invokeMethod(
            trial, [trial, verdict] { emit trial->decided(verdict); }, Qt::QueuedConnection);
    }
    dispatch();
}
