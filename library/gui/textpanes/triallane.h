#pragma once

#include <deque>

#include <QObject>
#include <QTimer>

#include "library/gui/textpanes/layouttrials.h"
#include "library/gui/textpanes/trialprotocol.h"

class QProcess;

// One lane of LayoutTrials: its trials run one after another, in the order asked, on a helper of
// the lane's own. The lane sends a trial once its helper said it is ready, times each step (and
// each band of views) from when the helper said it began, and ends the helper once one runs past
// its limit on the wall clock; a new helper is started for the next trial that waits, unless the
// program is ending. A trial past its first band yields to one asked after it: the helper stops at
// its next band or step, and what is left of it is the owner's to try again.
//
// A step ended on the wall clock is held against the text only when the helper had its time: when
// it ran less than its limit and waited for a processor meanwhile (the machine was busy, the
// program's own window among what kept it busy), the trial is tried again once the lane has let
// the machine be a while: before its first band, from its start; past it, by its owner, from
// where it stopped. A body's writing out or edit that ran past its limit before its first band
// leaves the body shown, held: the trial is asked again without it.
class TrialLane final : public QObject
{
    Q_DISABLE_COPY_MOVE(TrialLane)

public:
    explicit TrialLane(LayoutTrials &trials);
    ~TrialLane() override;

    void warmUp();
    void add(LayoutTrial *trial);
    // The trial goes: it never runs, or is ended with its helper.
    void abandon(LayoutTrial *trial);
    bool idle() const { return m_running == nullptr && m_waiting.empty(); }
    // Kills the helper and drops the trials: none runs from now on.
    void shutDown();

    // The verdict on a trial that ended, by the steps it did and the time each took.
    static TrialVerdict judged(const LayoutTrial &trial, const trialprotocol::Answer &done);

private:
    // Sends the next waiting trial to the helper when none runs and the helper is ready.
    void dispatch();
    void startHelper();
    // Ends the helper at once: its process is killed.
    void killHelper();
    // Kills the helper and starts a new one at once, ready for the next trial.
    void replaceHelper();
    // Takes whatever the helper said, in order.
    void readAnswers();
    void take(const trialprotocol::Answer &answer);
    // The helper ended by itself, or could not be started.
    void helperGone(bool neverStarted);
    // The step under way passed its limit, unless the helper said meanwhile that it ended.
    void stepLimitPassed();
    // Asks the helper to stop the trial under way at its next band or step.
    void askYield();
    // Tells the helper that the window did its part with what the running trial told (showed its
    // first view, filled its document with its first band): it goes on with the rest, timed anew.
    void goOn();
    // Whether a trial of a text not shown yet waits (not one going on from a band painted before).
    bool newcomerWaiting() const;
    // The verdict on a trial ended from outside (its helper killed or gone) while it ran: past its
    // first band, it is laid out with what was left not done; before, the outcome.
    static TrialVerdict stopped(const LayoutTrial &trial, TrialVerdict::Outcome outcome);
    // Ends the running trial with the verdict; the next one is sent.
    void decide(const TrialVerdict &verdict);
    void decideWith(TrialVerdict::Outcome outcome);
    // Whether the running trial's step was kept from its time by a busy machine: it ran less than
    // its limit and waited for a processor meanwhile.
    bool keptFromRunning(const LayoutTrial &trial) const;
    // The running trial, ended because the machine was busy, is tried again after a pause.
    void tryAgainLater(LayoutTrial &trial);
    // The running trial goes back to the front of the queue, to be sent again as it stands.
    void requeue(LayoutTrial &trial);

    LayoutTrials &m_trials;
    QProcess *m_helper = nullptr;
    bool m_helperReady = false;
    bool m_startFailed = false;
    trialprotocol::FrameReader m_answers;
    std::deque<LayoutTrial *> m_waiting;
    LayoutTrial *m_running = nullptr;
    // The helper still works on a trial that was abandoned past its first band, asked to yield,
    // each of its steps within the limit it had.
    bool m_draining = false;
    std::chrono::milliseconds m_drainLimit{0};
    QTimer m_stepTimer;
    QTimer m_readyTimer;
    // No trial is sent while it runs: the machine was too busy for the last one. The pause grows
    // with each trial in a row that the machine kept from running.
    QTimer m_pauseTimer;
    int m_busyInARow = 0;
};
