/*
 * Hands each layout trial to one of two lanes and gives the asker an object it owns, through which
 * progress and verdict come back. LayoutTrials::start stamps the limits on a copy of the request
 * and adds the trial to its lane. Deleting a trial goes through LayoutTrials::abandon to the lane
 * that holds it. Shutting down is final: once m_ending is set, start no longer reaches a lane.
 */
#include "library/gui/textpanes/layouttrials.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>

#include "library/common/trace.h"
#include "library/gui/textpanes/triallane.h"

namespace {

constexpr char helperFileName[] = "DorvanelLayoutTrial";

QString &chosenProgram()
{
    static QString program;
    return program;
}

// A QPointer reads as null after the application object has deleted its child, so no stale address
// is handed out.
QPointer<LayoutTrials> &theInstance()
{
    static QPointer<LayoutTrials> instance;
    return instance;
}

} // namespace

LayoutTrial::LayoutTrial(LayoutTrials &trials, trialprotocol::Request request,
                         std::chrono::milliseconds limit, std::chrono::milliseconds editLimit)
    : m_trials(&trials), m_request(std::move(request)), m_steps(trialprotocol::steps(m_request)),
      m_limit(limit), m_editLimit(editLimit),
      // A trial resumed past its first band may yield from the start.
      m_gatePassed(m_request.resume)
{}

void LayoutTrial::skipHeldCheck(trialprotocol::Step step)
{
    if (step == trialprotocol::Step::Serialise) {
        m_request.serialised = true;
        m_serialiseHeld = true;
    } else {
        m_request.edited = true;
        m_editsHeld = true;
    }
    // The list is rebuilt from the changed request, so a step index counted against the old list
    // no longer holds.
    m_steps = trialprotocol::steps(m_request);
}

TrialVerdict LayoutTrial::checkedBeforeFirstBand() const
{
    trialprotocol::Answer sofar;
    sofar.stepNanoseconds = m_stepsBeforeFirstBand;
    // What is left is still to come: nothing is held against the text for it.
    sofar.yielded = true;
    TrialVerdict verdict = TrialLane::judged(*this, sofar);
    // Set only for the judging: left on, it would tell the caller that the trial gave way.
    verdict.yielded = false;
    return verdict;
}

LayoutTrial::~LayoutTrial()
{
    // The trial belongs to its asker and may outlive LayoutTrials; the QPointer is null then.
    if (m_trials != nullptr)
        m_trials->abandon(this);
}

std::chrono::milliseconds LayoutTrial::elapsed() const
{
    return std::chrono::milliseconds(m_started.isValid() ? m_started.elapsed() : 0);
}

qreal LayoutTrial::progress() const
{
    if (!running() || m_step < 0 || m_steps.isEmpty())
        return 0;
    const qreal limit = qMax<qint64>(1, stepLimit(m_step).count());
    const qreal step = qMin<qreal>(1, m_stepStarted.elapsed() / limit);
    // In the second of four steps (m_step 1), 500 ms into a limit of 1000 ms, this gives (1 + 0.5)
    // / 4 = 0.375. A step past its limit counts as one whole step at most.
    return (m_step + step) / m_steps.size();
}

std::chrono::milliseconds LayoutTrial::stepLimit(int step) const
{
    return step >= 0 && step < m_steps.size() && m_steps.at(step) == trialprotocol::Step::Edit
               ? m_editLimit
               : m_limit;
}

LayoutTrials::LayoutTrials(QObject *parent) : QObject(parent)
{
    DORVANEL_TRACE();
    for (TrialLane *&lane : m_lanes)
        lane = new TrialLane(*this);
    // Nothing is laid out while the program ends: no helper is started during the exit.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &LayoutTrials::shutDown);
}

LayoutTrials::~LayoutTrials()
{
    DORVANEL_TRACE();
    shutDown();
}

LayoutTrials &LayoutTrials::instance()
{
    QPointer<LayoutTrials> &instance = theInstance();
    if (instance == nullptr)
        instance = new LayoutTrials(QCoreApplication::instance());
    // The application object must exist at the first call: it becomes the parent, and the
    // constructor connects to it.
    return *instance;
}

QString LayoutTrials::program()
{
    if (!chosenProgram().isEmpty())
        return chosenProgram();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(helperFileName));
}

void LayoutTrials::setProgram(const QString &fileName)
{
    chosenProgram() = fileName;
}

TrialLane &LayoutTrials::lane(Lane lane)
{
    return *m_lanes.at(lane == Lane::Editor ? 1 : 0);
}

void LayoutTrials::warmUp(Lane which)
{
    lane(which).warmUp();
}

std::unique_ptr<LayoutTrial> LayoutTrials::start(const trialprotocol::Request &request,
                                                 std::chrono::milliseconds limit, Lane which)
{
    DORVANEL_TRACE();
    trialprotocol::Request asked = request;
    asked.limitMs = limit.count();
    asked.editLimitMs = m_limits.edit.count();
    std::unique_ptr<LayoutTrial> trial(new LayoutTrial(*this, asked, limit, m_limits.edit));
    if (m_ending) {
        LayoutTrial *const asked = trial.get();
        // Queued, so that the caller has the trial and can connect to decided before it is
        // emitted. With the trial as context, deleting it first drops the call.
        QMetaObject::invokeMethod(
            asked,
            [asked] {
                TrialVerdict verdict;
                verdict.outcome = TrialVerdict::Outcome::NotStarted;
                emit asked->decided(verdict);
            },
            Qt::QueuedConnection);
        return trial;
    }
    // The lane gets a plain pointer while the caller keeps ownership, which is why the destructor
    // must report to the lane.
    lane(which).add(trial.get());
    return trial;
}

bool LayoutTrials::idle() const
{
    return std::all_of(m_lanes.begin(), m_lanes.end(),
                       [](const TrialLane *lane) { return lane->idle(); });
}

void LayoutTrials::shutDown()
{
    if (m_ending)
        return;
    DORVANEL_TRACE();
    // Set before the lanes stop, so that a trial asked for meanwhile is decided as not started; it
    // also makes the destructor's call after aboutToQuit do nothing.
    m_ending = true;
    for (TrialLane *lane : m_lanes)
        lane->shutDown();
}

void LayoutTrials::abandon(LayoutTrial *trial)
{
    if (trial->m_lane != nullptr)
        trial->m_lane->abandon(trial);
}
