#pragma once

#include <chrono>
#include <deque>
#include <memory>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "library/gui/textpanes/trialprotocol.h"

class QProcess;
class LayoutTrials;

// How a layout trial ended.
struct TrialVerdict
{
    enum class Outcome
    {
        LaidOut,   // Qt read and laid it out within the limit
        PastLimit, // it ran past its limit and was ended
        Failed,    // the helper could not run it (it could not start, or it died)
    };
    Outcome outcome = Outcome::Failed;
    // TextOfBody: the text that was laid out.
    QString text;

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

    std::chrono::milliseconds limit() const { return m_limit; }
    // Whether the trial runs now, and for how long it has run.
    bool running() const { return m_started.isValid(); }
    std::chrono::milliseconds elapsed() const;
    // The helper process that runs it, once it runs; 0 before.
    qint64 processId() const { return m_processId; }

signals:
    // Once, from the event loop (never inside the call that ended the trial).
    void decided(const TrialVerdict &verdict);

private:
    friend class LayoutTrials;
    LayoutTrial(LayoutTrials &trials, trialprotocol::Request request,
                std::chrono::milliseconds limit);

    const QPointer<LayoutTrials> m_trials;
    trialprotocol::Request m_request;
    const std::chrono::milliseconds m_limit;
    QElapsedTimer m_started;
    qint64 m_processId = 0;
};

// The layout trials of the whole program, run one at a time by a helper process
// (DorvanelLayoutTrial, next to the program): each is sent to the helper, and the helper's answer
// is its verdict. The window never waits on a trial: it is sent, and its verdict comes back
// through the event loop. A trial that runs past its limit is ended by killing the helper (nothing
// of it goes on running), and the next trial goes to a new helper, started at once. The helper
// dies with the program (the kernel kills it when the program goes, however it goes), holds at
// most maximumHelperBytes of address space, and is started ahead of the first trial (warmUp), so
// that a trial waits for no start.
class LayoutTrials final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LayoutTrials)

public:
    // How long a trial may run: in a pane, and in an editor, which a user opens on purpose (it
    // shows its progress, with a way to cancel).
    struct Limits
    {
        std::chrono::milliseconds pane{1000};
        std::chrono::milliseconds editor{15000};
    };

    // The address space a helper may take: room for the largest pictures a document may name.
    static constexpr qint64 maximumHelperBytes = qint64(4) * 1024 * 1024 * 1024;

    // The one instance, made on first use as a child of the application object.
    static LayoutTrials &instance();
    ~LayoutTrials() override;

    Limits limits() const { return m_limits; }
    // Tests make the limits short (or long, where timing is not their subject).
    void setLimits(const Limits &limits) { m_limits = limits; }

    // The helper program: where it lies next to the program, or in the build. Chosen otherwise,
    // another program speaking the same frames is run (tests).
    static QString program();
    static void setProgram(const QString &fileName);

    // Starts a helper, so that the first trial need not wait for it.
    void warmUp();
    // A trial of the request within the limit; its verdict comes through decided.
    std::unique_ptr<LayoutTrial> start(const trialprotocol::Request &request,
                                       std::chrono::milliseconds limit);
    // No trial waits or runs.
    bool idle() const;

private:
    friend class LayoutTrial;
    explicit LayoutTrials(QObject *parent);

    void abandon(LayoutTrial *trial);
    // Sends the next waiting trial to the helper when none runs and the helper has started.
    void dispatch();
    void startHelper();
    // Ends the helper at once: its process is killed.
    void killHelper();
    // Kills the helper and starts a new one at once, ready for the next trial.
    void replaceHelper();
    void readAnswer();
    // The helper ended by itself, or could not be started.
    void helperGone(bool neverStarted);
    void limitPassed();
    // Ends the running trial with the verdict.
    void decide(TrialVerdict::Outcome outcome, const QString &text = QString());

    Limits m_limits;
    QProcess *m_helper = nullptr;
    bool m_helperReady = false;
    bool m_startFailed = false;
    trialprotocol::FrameReader m_answers;
    std::deque<LayoutTrial *> m_waiting;
    LayoutTrial *m_running = nullptr;
    QTimer m_limitTimer;
};
