#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "library/gui/textpanes/processtimes.h"
#include "library/gui/textpanes/trialprotocol.h"

class LayoutTrials;
class TrialLane;

// How a layout trial ended.
struct TrialVerdict
{
    enum class Outcome
    {
        LaidOut,    // every step up to its first band was done within its limit (all of them, in
                    // a trial that paints no band): the text may be shown
        PastLimit,  // a step before that ran past its limit, and the trial was ended
        NotStarted, // the helper could not be started (it is missing, or cannot be run)
        Failed,     // the helper stopped before that, or answered what cannot be read
    };
    Outcome outcome = Outcome::Failed;
    // TextOfBody: the text that was laid out.
    QString text;
    // Laid out, and then: the trial yielded to another (or was kept from running by a busy
    // machine, or ended in a check that was held against the text) before every step was done:
    // what is left is to be tried again; and the checks after the first band that did not pass,
    // each with how it ended: a band after the first (the views from there on are not to be
    // painted), writing the text out (it is not to be written out), the edit (one key typed would
    // hold the window past the edit limit). Not laid out: those that kept it out.
    bool yielded = false;
    bool paintStopped = false;
    bool serialiseRefused = false;
    bool editsHeld = false;
    Outcome paintStoppedBy = Outcome::LaidOut;
    Outcome serialiseRefusedBy = Outcome::LaidOut;
    Outcome editsHeldBy = Outcome::LaidOut;
    // The steps done within their limits.
    QList<trialprotocol::Step> done;
    // How long the longest writing out of the text took, when it was done: whether the window may
    // write the text out for a trial of its own is judged by the panes' limit.
    std::optional<std::chrono::nanoseconds> writingOut;

    bool laidOut() const { return outcome == Outcome::LaidOut; }
};

// One trial asked of LayoutTrials: owned by whoever asked. Deleting it abandons the trial: a
// trial still waiting never runs, and one running is ended with its helper.
class LayoutTrial final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LayoutTrial)

public:
    ~LayoutTrial() override;

    // How long each step may run.
    std::chrono::milliseconds limit() const { return m_limit; }
    // Whether the helper works on it now, and for how long it has.
    bool running() const { return m_started.isValid(); }
    std::chrono::milliseconds elapsed() const;
    // How far it went, from 0 to 1: the steps done and the part of its limit the step under way
    // has taken.
    qreal progress() const;
    // The helper process that runs it, once it runs; 0 before.
    qint64 processId() const { return m_processId; }

    // Whether its first band was painted: from then on it may yield, and stopping it no longer
    // keeps the text from being shown.
    bool gatePassed() const { return m_gatePassed; }
    // What it was asked (the limits set); the words laid out, for a body's text, once its first
    // band was painted.
    const trialprotocol::Request &request() const { return m_request; }
    const QString &text() const { return m_text; }
    // Once its first band was painted: what the steps before it told (a text written out and
    // typed in before it is shown, in an editor), as its verdict will tell it.
    TrialVerdict checkedBeforeFirstBand() const;

signals:
    // A body's view shown first was read, laid out and painted alone within the limit (before the
    // steps that lay the whole of it out): the band from and to, from the event loop.
    void firstViewShown(qreal from, qreal to);
    // The band painted so far (the first time: the steps before it passed), from the event loop.
    void painted(qreal from, qreal to, bool complete);
    // Once, from the event loop (never inside the call that ended the trial).
    void decided(const TrialVerdict &verdict);

private:
    friend class LayoutTrials;
    friend class TrialLane;
    LayoutTrial(LayoutTrials &trials, trialprotocol::Request request,
                std::chrono::milliseconds limit, std::chrono::milliseconds editLimit);

    // The limit of the step of that index.
    std::chrono::milliseconds stepLimit(int step) const;

    // Asks it again without a check that could not be done in time before its first band (a body
    // in an editor is shown held, not refused, when its writing out or its edit takes too long).
    void skipHeldCheck(trialprotocol::Step step);

    const QPointer<LayoutTrials> m_trials;
    trialprotocol::Request m_request;
    QList<trialprotocol::Step> m_steps;
    const std::chrono::milliseconds m_limit;
    const std::chrono::milliseconds m_editLimit;
    TrialLane *m_lane = nullptr;
    // Since the helper began the first step, and since it began the step under way.
    QElapsedTimer m_started;
    QElapsedTimer m_stepStarted;
    int m_step = -1;
    qint64 m_processId = 0;
    bool m_gatePassed = false;
    bool m_yieldAsked = false;
    // The helper waits for the window to do its part with what the trial told (its first view, its
    // first band): untimed, until the lane tells it to go on.
    bool m_awaitingWindow = false;
    bool m_paintStopped = false;
    // Checks left out after they ran past their limit before the first band.
    bool m_serialiseHeld = false;
    bool m_editsHeld = false;
    // How often it was asked again because the machine kept its helper from running, and what the
    // kernel had counted of its helper when the step (or band, or action) under way began.
    int m_busyRetries = 0;
    std::optional<ProcessTimes> m_stepTimes;
    // The time of each step before its first band, as the helper told it with that band.
    QList<qint64> m_stepsBeforeFirstBand;
    QString m_text;
};

// The layout trials of the whole program, run by helper processes (DorvanelLayoutTrial, the
// program beside the program's own, and no other): each is sent to a helper, which says as each of
// its steps begins and answers once all were done. The window never waits on a trial: it is sent,
// and its verdict comes back through the event loop.
//
// Each step is held to its limit by the helper's own clock: the time the work took where it ran,
// never the helper's start, a wait behind other trials, or the window's delay in reading what the
// helper said. A step still running once its limit has passed since the window learned it began is
// ended by killing the helper (nothing of it goes on), and the lane's next trial goes to a new
// helper, started at once.
//
// Trials run in two lanes, one helper each, so that a pane's trial never waits behind an editor's
// longer one. A helper says when it is ready: no trial is sent to it, nor timed, before. It dies
// with the program (the kernel kills it when the program goes, however it goes), holds at most
// maximumHelperBytes of address space, and is started ahead of the first trial (warmUp). Once the
// program is ending (shutDown), every helper is killed and none is started again.
class LayoutTrials final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LayoutTrials)

public:
    enum class Lane
    {
        Pane,   // the panes that show what another user wrote
        Editor, // the editors, which a user opens on purpose and whose trials may run longer
    };

    // How long each step of a trial may run: in a pane, and in an editor, which a user opens on
    // purpose (it shows its progress, with a way to cancel); and what one edit may take in an
    // editor before its text is held read-only.
    struct Limits
    {
        std::chrono::milliseconds pane{1000};
        std::chrono::milliseconds editor{4000};
        std::chrono::milliseconds edit{1000};
    };

    // The address space a helper may take: room for the largest pictures a document may name.
    static constexpr qint64 maximumHelperBytes = qint64(4) * 1024 * 1024 * 1024;

    // The one instance, made on first use as a child of the application object.
    static LayoutTrials &instance();
    ~LayoutTrials() override;

    Limits limits() const { return m_limits; }
    // Tests make the limits short (or long, where timing is not their subject).
    void setLimits(const Limits &limits) { m_limits = limits; }

    // The helper program: DorvanelLayoutTrial beside the program's own file. Tests may choose
    // another that speaks the same frames.
    static QString program();
    static void setProgram(const QString &fileName);

    // Starts the lane's helper, so that its first trial need not wait for it.
    void warmUp(Lane lane);
    // A trial of the request in the lane, each step within the limit (an edit step within the
    // edit limit); its verdict comes through decided.
    std::unique_ptr<LayoutTrial> start(const trialprotocol::Request &request,
                                       std::chrono::milliseconds limit, Lane lane);
    // No trial waits or runs.
    bool idle() const;
    // The program is ending: every helper is killed, and no trial runs from now on (one asked is
    // decided as not started).
    void shutDown();
    bool ending() const { return m_ending; }

private:
    friend class LayoutTrial;
    explicit LayoutTrials(QObject *parent);

    TrialLane &lane(Lane lane);
    void abandon(LayoutTrial *trial);

    Limits m_limits;
    std::array<TrialLane *, 2> m_lanes{};
    bool m_ending = false;
};
