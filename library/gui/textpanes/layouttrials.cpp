#include "library/gui/textpanes/layouttrials.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

constexpr char helperFileName[] = "DorvanelLayoutTrial";

QString &chosenProgram()
{
    static QString program;
    return program;
}

QPointer<LayoutTrials> &theInstance()
{
    static QPointer<LayoutTrials> instance;
    return instance;
}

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

LayoutTrial::LayoutTrial(LayoutTrials &trials, trialprotocol::Request request,
                         std::chrono::milliseconds limit)
    : m_trials(&trials), m_request(std::move(request)), m_limit(limit)
{}

LayoutTrial::~LayoutTrial()
{
    if (m_trials != nullptr)
        m_trials->abandon(this);
}

std::chrono::milliseconds LayoutTrial::elapsed() const
{
    return std::chrono::milliseconds(m_started.isValid() ? m_started.elapsed() : 0);
}

LayoutTrials::LayoutTrials(QObject *parent) : QObject(parent)
{
    DORVANEL_TRACE();
    m_limitTimer.setSingleShot(true);
    m_limitTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_limitTimer, &QTimer::timeout, this, &LayoutTrials::limitPassed);
}

LayoutTrials::~LayoutTrials()
{
    DORVANEL_TRACE();
    m_waiting.clear();
    m_running = nullptr;
    // Every helper, the one in use and those killed but not yet taken back, goes with the
    // program: none outlives it.
    for (QProcess *helper : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        helper->disconnect();
        if (helper->state() == QProcess::NotRunning)
            continue;
        helper->kill();
        helper->waitForFinished(2000);
    }
}

LayoutTrials &LayoutTrials::instance()
{
    QPointer<LayoutTrials> &instance = theInstance();
    if (instance == nullptr)
        instance = new LayoutTrials(QCoreApplication::instance());
    return *instance;
}

QString LayoutTrials::program()
{
    if (!chosenProgram().isEmpty())
        return chosenProgram();
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(helperFileName));
#ifdef DORVANEL_LAYOUT_TRIAL_BUILD_FILE
    if (!QFileInfo(beside).isExecutable())
        return QStringLiteral(DORVANEL_LAYOUT_TRIAL_BUILD_FILE);
#endif
    return beside;
}

void LayoutTrials::setProgram(const QString &fileName)
{
    chosenProgram() = fileName;
}

void LayoutTrials::warmUp()
{
    if (m_helper == nullptr && !m_startFailed)
        startHelper();
}

std::unique_ptr<LayoutTrial> LayoutTrials::start(const trialprotocol::Request &request,
                                                 std::chrono::milliseconds limit)
{
    DORVANEL_TRACE();
    std::unique_ptr<LayoutTrial> trial(new LayoutTrial(*this, request, limit));
    m_startFailed = false;
    m_waiting.push_back(trial.get());
    dispatch();
    return trial;
}

bool LayoutTrials::idle() const
{
    return m_running == nullptr && m_waiting.empty();
}

void LayoutTrials::abandon(LayoutTrial *trial)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (*it == trial) {
            m_waiting.erase(it);
            return;
        }
    }
    if (m_running != trial)
        return;
    // Whatever the helper is doing for it goes: nothing of an abandoned trial runs on.
    m_running = nullptr;
    m_limitTimer.stop();
    replaceHelper();
    dispatch();
}

void LayoutTrials::dispatch()
{
    if (m_running != nullptr || m_waiting.empty())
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
    m_running->m_started.start();
    m_limitTimer.start(m_running->m_limit);
    m_helper->write(trialprotocol::frame(trialprotocol::encode(m_running->m_request)));
}

void LayoutTrials::startHelper()
{
    DORVANEL_TRACE();
    auto *helper = new QProcess(this);
    m_helper = helper;
    m_helperReady = false;
    m_answers = trialprotocol::FrameReader();
    helper->setProgram(program());
    helper->setArguments({QStringLiteral("--parent"),
                          QString::number(QCoreApplication::applicationPid()),
                          QStringLiteral("--dpi"), QString::number(layoutDpi())});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    helper->setProcessEnvironment(environment);
    helper->setStandardErrorFile(QProcess::nullDevice());
    helper->setChildProcessModifier(holdHelper);
    connect(helper, &QProcess::started, this, [this, helper] {
        if (helper != m_helper)
            return;
        m_helperReady = true;
        dispatch();
    });
    connect(helper, &QProcess::readyReadStandardOutput, this, [this, helper] {
        if (helper == m_helper)
            readAnswer();
    });
    connect(helper, &QProcess::errorOccurred, this, [this, helper](QProcess::ProcessError error) {
        if (helper != m_helper)
            return;
        if (error == QProcess::FailedToStart) {
            qCritical("LayoutTrials::startHelper: %s could not be started: no text can be laid "
                      "out.",
                      qUtf8Printable(helper->program()));
        }
        helperGone(error == QProcess::FailedToStart);
    });
    connect(helper, &QProcess::finished, this, [this, helper] {
        if (helper == m_helper)
            helperGone(false);
    });
    helper->start(QIODevice::ReadWrite);
}

void LayoutTrials::killHelper()
{
    QProcess *const helper = m_helper;
    m_helper = nullptr;
    m_helperReady = false;
    m_answers = trialprotocol::FrameReader();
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

void LayoutTrials::replaceHelper()
{
    killHelper();
    if (m_startFailed)
        return;
    startHelper();
}

void LayoutTrials::readAnswer()
{
    m_answers.append(m_helper->readAllStandardOutput());
    if (m_answers.failed()) {
        replaceHelper();
        decide(TrialVerdict::Outcome::Failed);
        return;
    }
    while (const std::optional<QByteArray> payload = m_answers.next()) {
        const std::optional<trialprotocol::Answer> answer = trialprotocol::decodeAnswer(*payload);
        if (m_running == nullptr)
            continue;
        if (!answer || !answer->laidOut) {
            replaceHelper();
            decide(TrialVerdict::Outcome::Failed);
            return;
        }
        // An answer that came after the limit counts as the limit passed, however the events
        // were ordered.
        decide(m_running->elapsed() <= m_running->m_limit ? TrialVerdict::Outcome::LaidOut
                                                          : TrialVerdict::Outcome::PastLimit,
               answer->text);
    }
}

void LayoutTrials::helperGone(bool neverStarted)
{
    killHelper();
    if (!neverStarted) {
        if (m_running != nullptr)
            decide(TrialVerdict::Outcome::Failed);
        return;
    }
    // A helper that cannot start fails every trial that waits for it, rather than being started
    // again and again; the next trial asked tries once more.
    m_startFailed = true;
    while (!m_waiting.empty()) {
        m_running = m_waiting.front();
        m_waiting.pop_front();
        decide(TrialVerdict::Outcome::Failed);
    }
}

void LayoutTrials::limitPassed()
{
    if (m_running == nullptr)
        return;
    replaceHelper();
    decide(TrialVerdict::Outcome::PastLimit);
}

void LayoutTrials::decide(TrialVerdict::Outcome outcome, const QString &text)
{
    LayoutTrial *const trial = m_running;
    m_running = nullptr;
    m_limitTimer.stop();
    if (trial != nullptr) {
        trial->m_started.invalidate();
        TrialVerdict verdict;
        verdict.outcome = outcome;
        verdict.text = text;
        QMetaObject::invokeMethod(
            trial, [trial, verdict] { emit trial->decided(verdict); }, Qt::QueuedConnection);
    }
    dispatch();
}
