#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCursor>

#include "library/gui/textpanes/layouttrials.h"

class QTextDocument;

// What a pane's document holds of a text that another user may have written (a body, or what a
// paste or a drop brings), and how far it is shown; made on first use as a child of the document,
// so that a pane that changes documents (an editor's revisions) finds each one's.
//
// Qt lays out only what a layout trial (LayoutTrials) passed, and always as written. A trial does
// with the text what the window will do with it, each step within the limit: read and lay it out,
// paint every view of it (band by band, each band within the limit on its own), write it out and
// copy it, and in an editor type in it. What the window does is held to what passed:
// - a body is kept (the first maximumCharacters of it, cut on a whole character) and tried at the
//   pane's width; the document stays empty until the trial laid it out and painted the view shown
//   first, and then holds the body as written. A pane's body (not an editor's) shows that view
//   sooner, from a document of its own (firstView), once the trial read, laid out and painted it
//   alone: the view only, nothing else of the text, until the whole passed. The trial goes on
//   checking the rest (the other views, writing it out, an edit) while the body is shown: only the views painted in it may be
//   painted (paintable), and the text is written out (a copy, a print of a selection, an export)
//   only once that passed (serialisable). A trial that yields to another's goes on later from
//   where it stopped. A body that did not pass (past its limit, cancelled, the helper missing or
//   stopped) is not laid out at all: the document stays empty, and the body is offered as its
//   text (tried in its turn) or saved as written by the pane. A text that the window composes of
//   several bodies is cut body by body, by whoever composes it (kept);
// - what the document holds is laid out anew only at a width a trial passed for it as it stands,
//   laid out anew in place from the width it holds (approves); a pane asks for a width trial
//   (tryWidth) before it takes another width, and tells the width it lays the document out at
//   (laidOutAt);
// - a paste or a drop is tried in the document it lands in, and inserted only once it passed; one
//   that did not pass is not inserted (insertRefused). What the user does after it (keys, an
//   Undo, another paste) waits behind it and is done once it landed or was refused, in the order
//   he did it (inTurn): nothing he does is lost or lands out of its order;
// - in an editor, an edit is timed too: a body in which one key typed would hold the window past
//   the edit limit is shown but held (editsHeld), and a paste that would make it so is refused.
// Nothing here puts a character into or takes one out of a body: it is shown as written, as its
// text, or not at all.
class BodyLayout final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BodyLayout)

public:
    // The most of a body a pane lays out: as much as the editors save.
    static constexpr qsizetype maximumCharacters = 0x100000;
    // The most of a text composed of several bodies that a trial can carry.
    static constexpr qsizetype maximumComposedCharacters = 0x1000000;

    // A body as a pane keeps it: cut to maximumCharacters on a whole character.
    struct Kept
    {
        QString markup;
        bool cut = false;
    };
    static Kept kept(const QString &body);

    enum class State
    {
        AsWritten,  // the document holds what it holds as written (a body that passed, or text
                    // typed or inserted)
        Trying,     // the body is tried; the document is empty
        NotShown,   // the body did not pass; the document is empty
        TextTrying, // the body's text is tried; the document is empty
        TextShown,  // the document holds the body's text
    };

    // Where and how long a trial lays out: the pane's text width, its view's height and where
    // the view shown first begins, the limit of each step, the lane it runs in, and whether an
    // edit is timed too (an editor's).
    struct View
    {
        qreal width = 0;
        int height = 0;
        qreal top = 0;
        std::chrono::milliseconds limit{0};
        LayoutTrials::Lane lane = LayoutTrials::Lane::Pane;
        bool edits = false;
        // The pane's width is the one it shows the text at: a body given to an editor before its
        // window is shown is tried once it is (viewReady).
        bool ready = true;
    };

    // A paste or a drop: the markup (or plain text) that lands at `at`, after the text `removed`
    // selects is taken out (a selection replaced, or the text a drag moves). Both cursors follow
    // what another hand writes meanwhile. `wanted` is asked before it lands (the pane may have
    // become read-only); `landed` runs once it did, with a cursor just after what was inserted;
    // `refused` once it did not land after all.
    struct Insertion
    {
        QString markup;
        bool plain = false;
        QTextCursor removed;
        QTextCursor at;
        std::function<bool()> wanted;
        std::function<void(const QTextCursor &after)> landed;
        std::function<void()> refused;
    };

    // How a trial that left something not shown or not done ended.
    enum class Refusal
    {
        PastLimit,
        Failed,     // the helper stopped, or answered what cannot be read
        NotStarted, // the helper could not be started
        Cancelled,
        TooLong,       // a composed text too long for any trial, or a document too long to send
        NotWrittenOut, // the document, as it stands, cannot be written out in time for a trial
    };

    static BodyLayout &of(QTextDocument &document);
    ~BodyLayout() override;

    State state() const { return m_state; }
    // A body was longer than maximumCharacters: only its first part is kept.
    bool cut() const { return m_cut; }
    // The text shown was composed of bodies by the window (showComposed).
    bool composed() const { return m_composed; }
    // How the trial that left the body not shown ended.
    Refusal refusal() const { return m_refusal; }
    // The body's text was tried too and did not pass; how its trial ended.
    bool textRefused() const { return m_textRefused; }
    Refusal textRefusal() const { return m_textRefusal; }
    // The last paste or drop did not pass, and nothing was inserted; how its trial ended, and
    // whether it would have made one edit of the text, or its writing out, hold the window too
    // long.
    bool insertRefused() const { return m_insertRefused; }
    bool insertWouldHoldEdits() const { return m_insertHoldsEdits; }
    bool insertWouldHoldWritingOut() const { return m_insertHoldsWritingOut; }
    Refusal insertRefusal() const { return m_insertRefusal; }
    // The body as kept (cut, not changed otherwise).
    const QString &body() const { return m_body; }
    // Whether the document holds what it shows: not while a body or its text is tried, nor when
    // the body was not shown.
    bool inDocument() const { return m_state == State::AsWritten || m_state == State::TextShown; }
    // Whether the body waits for its pane to be shown before it is tried.
    bool waitsForView() const { return m_bodyWaits.has_value(); }
    // While a body is tried in a pane (Trying), once its first view alone passed: a document of
    // its own that holds the body read and laid out only as far as that view (Qt's further steps
    // are never let run in it), for the pane to paint in the band firstViewBand and nothing else.
    // The pane's document stays empty meanwhile, so that no other road (a find, a key, a copy, a
    // selection) reaches into a text not laid out whole; it goes once the trial ends.
    const QTextDocument *firstView() const { return m_firstView.get(); }
    std::pair<qreal, qreal> firstViewBand() const { return m_firstViewBand; }
    // The trial whose progress a pane shows (the body's, its text's, an insertion's, or the one
    // that goes on checking what the document holds), while one runs.
    const LayoutTrial *shownTrial() const;

    // What a trial checked of the document as it stands, beyond its being laid out:
    // - a trial goes on checking it;
    bool checking() const { return m_checking != nullptr; }
    // - the band of views that may be painted at the width, from and to (nothing: every view);
    //   an empty band when the document was laid out at that width by no trial;
    std::optional<std::pair<qreal, qreal>> paintable(qreal width) const;
    // - the height of the views checked at the width: a taller view is painted only once checked
    //   (tryWidth at that height);
    int checkedHeight(qreal width) const;
    // - a band of views past which painting stopped (having run past its limit, say), and how;
    bool paintStopped() const;
    Refusal paintRefusal() const { return m_paintRefusal; }
    // - an insertion is tried, or waits until the document may be written out for its trial;
    bool inserting() const { return m_insertion.has_value(); }
    // - whether it may be written out (copied, a selection of it printed, exported), and whether
    //   that was refused; whether a trial of it needs it written out (it holds more, or other,
    //   than its body as kept);
    bool serialisable() const { return m_serialised; }
    bool needsWritingOut() const;
    bool serialiseRefused() const { return m_serialiseRefused; }
    Refusal serialiseRefusal() const { return m_serialiseRefusal; }
    // - whether the window may write it out on its own thread for a trial of it (a new width, an
    //   insertion): only once its writing out was timed within the panes' limit;
    bool writableForTrials() const;
    // - whether one edit of it would hold the window past the edit limit (an editor's), and how
    //   that was found;
    bool editsHeld() const { return m_editsHeld; }
    Refusal editsRefusal() const { return m_editsRefusal; }
    // - whether it is the user's to type in: shown as written and not cut, every view of it that
    //   was laid out painted, and a key typed and its writing out timed within their limits. The
    //   views below the first may still be painted meanwhile.
    bool typable() const;

    // Where a pane would lay the document out now (a window shown after its body was given, say);
    // nothing when no pane would.
    using ViewNow = std::function<std::optional<View>()>;

    // Empties the document and tries the body, kept; it is shown once it passed. When the view
    // has another width by then, the body is tried there once more first (and shown at the width
    // it passed at before if it does not pass there): a pane lays it out only once. An empty body
    // is shown at once.
    void show(const QString &html, const View &view, ViewNow viewNow = {});
    // The same with a text the window composed of bodies it kept (a header and a message chain):
    // the text is not cut again; cut tells whether a body in it was.
    void showComposed(const QString &html, bool cut, const View &view, ViewNow viewNow = {});
    // Tries the text of a body that was not shown; it is shown once it passed, as above.
    void showText(const View &view, ViewNow viewNow = {});
    // The pane is shown: a body (or its text) given before is tried now, at the view's width.
    void viewReady(const View &view);
    // Ends the trial of the body, of its text, of the insertion, or the check, a pane shows the
    // progress of: the body is not shown, the insertion is not made, the check stops there.
    void cancel();

    // Whether the document, as it stands, was tried at the width (with views at least so tall,
    // when a height is given); the widths it was tried at.
    bool approves(qreal width, int height = 0) const;
    QList<qreal> approvedWidths() const;
    // Tries the document as it stands, laid out anew from the width it is laid out at to the
    // view's, and its views at the view's height; widthApproved once it passed. A taller view at
    // the width laid out is tried as a new width is.
    void tryWidth(const View &view);
    // Whether a width trial runs, and how the last one ended (none passed for the document as it
    // stands since).
    bool tryingWidth() const { return m_widthTrial != nullptr; }
    std::optional<Refusal> widthRefused() const { return m_widthRefused; }
    // The pane laid the document out at the width (one it approves): what was checked there is
    // what may be painted, and a check at another width stops; one left unfinished there goes on.
    void laidOutAt(qreal width, const View &view);
    // Tries the insertion in the document as it stands, and inserts it once it passed; insertions
    // are tried and made one after another, in their turn (inTurn).
    void tryInsert(Insertion insertion, const View &view);
    // What the user does in the document (a key, a click, an Undo, a command, a paste or a drop)
    // runs in the order he did it: now, or, while an insertion is tried (or actions wait behind
    // one), once that landed or was refused and what was asked before it ran. An action that
    // asks an insertion holds those after it until that one landed or was refused in turn.
    void inTurn(std::function<void()> action);
    // Whether an action asked now waits its turn.
    bool waitsInTurn() const;

    // A trial of the markup as the document would lay it out: its settings and picture path, the
    // view's width, height and top, the width the document is laid out at now.
    trialprotocol::Request request(trialprotocol::Kind kind, const QString &markup,
                                   const View &view) const;
    // The document written out for a trial of it as it stands: its body as kept while it holds
    // that alone, untouched, else its markup.
    QString markupAsItStands() const;

signals:
    // The state, what was checked, or what a notice would say changed.
    void changed();
    // The document is filled next and laid out at the width (it is still empty now).
    void aboutToFill(qreal width);
    // The document was filled with the body or its text.
    void filled();
    // The document as it stands passed at the width.
    void widthApproved(qreal width);
    // More of the document may be painted at the width: the part from and to.
    void paintableGrew(qreal width, qreal from, qreal to);
    // The first view shown while the body is tried came, or went.
    void firstViewChanged();

private:
    // The views of one width that a trial painted, the count of edits of the document it was
    // tried as (the width is approved while they are the document's), and the trial's request,
    // which goes on from there.
    struct Band
    {
        qreal from = 0;
        qreal to = 0;
        bool complete = false;
        bool stopped = false;
        quint64 edits = 0;
        trialprotocol::Request request;
    };

    explicit BodyLayout(QTextDocument &document);

    // Qt lays a document out in steps over its layout's timer events after a change that lays
    // the whole of it out anew, and such steps can take far longer than the whole layout at once
    // (minutes, for a long letter in a large font): whatever the road that left them (a fill, a
    // new width, a font, Qt's own), the layout is finished at once instead, as the trials did it.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The document's contents changed: by this class's own hand, or by another's.
    void contentsChanged();
    void showKept(const QString &markup, bool cut, bool composed, const View &view,
                  ViewNow viewNow);
    // Starts the trial of the body or of its text at the view's width.
    void startBodyTrial(trialprotocol::Kind kind, const View &view);
    // The body's trial read, laid out and painted its first view alone within the limit: shown so
    // (firstView) while the rest is tried, when the pane is still at the width tried.
    void bodyFirstView(qreal width, qreal from, qreal to);
    void dropFirstView();
    // The body's (or its text's) trial painted its first band: it is shown.
    void bodyPainted(LayoutTrial &trial, qreal width, qreal from, qreal to, bool complete);
    // The trial of the body or of its text ended before it was shown.
    void bodyDecided(const TrialVerdict &verdict);
    // Fills the document at the width, with the views the trial painted there so far.
    void fill(qreal width, Band band, const std::function<void()> &filling);
    void startWidthTrial();
    // The width trial painted its first band: the width is approved.
    void widthPainted(qreal width, qreal from, qreal to, bool complete);
    void startInsertTrial();
    void insertPainted(qreal from, qreal to, bool complete);
    void insertDecided(const TrialVerdict &verdict);
    // The insertion is not made: how, and whether it would have held an edit or the writing out.
    void refuseInsertion(Refusal refusal, bool holdsEdits = false, bool holdsWritingOut = false);
    // Runs the actions that wait their turn, from the event loop, once no insertion holds them.
    void resumeTurns();
    void runTurns();

    // What the document holds is new (filled, inserted into, cleared): nothing of it is checked
    // yet but by the trial that goes on, if any; the widths tried before are gone.
    void forgetChecks();
    // The trial (past its first band, which painted the band at the width) goes on checking the
    // document as it stands, at the width the pane lays it out at (checking), or at a width the
    // pane may take (widthChecking).
    void keepChecking(std::unique_ptr<LayoutTrial> &holder, std::unique_ptr<LayoutTrial> trial,
                      qreal width);
    void checkPainted(qreal width, qreal from, qreal to, bool complete);
    // Tries the body (or its text) again, from its start, at the view's width.
    void tryBodyAgainAt(const View &view);
    // Takes what a check's verdict says of the document as it stands.
    void takeChecks(const TrialVerdict &verdict);
    // Whether a trial's request carries no more than a frame holds.
    static bool fitsAFrame(const trialprotocol::Request &request);
    // Whether an insertion or a width trial may be asked now: the document, as it stands, is
    // written out for it only once it may be; how that is refused, or nothing while it waits.
    std::optional<Refusal> writingOutRefusal() const;
    void checkDecided(std::unique_ptr<LayoutTrial> &holder, const TrialVerdict &verdict,
                      qreal width);
    // Goes on checking at the width from where the last check there stopped.
    void checkOn(qreal width, const View &view);

    // Lets the trial go once its verdict came (it is deleted after the signal that brought it).
    static void release(std::unique_ptr<LayoutTrial> &trial);
    static Refusal refusalOf(TrialVerdict::Outcome outcome);

    QTextDocument &m_document;
    QPointer<QObject> m_watchedLayout;
    // The width the document is laid out at, as the pane laid it out (Qt's own text width may be
    // held at another while edits are made).
    qreal m_layoutWidth = 0;
    State m_state = State::AsWritten;
    QString m_body;
    bool m_cut = false;
    bool m_composed = false;
    Refusal m_refusal = Refusal::PastLimit;
    bool m_textRefused = false;
    Refusal m_textRefusal = Refusal::PastLimit;
    bool m_insertRefused = false;
    bool m_insertHoldsEdits = false;
    bool m_insertHoldsWritingOut = false;
    Refusal m_insertRefusal = Refusal::PastLimit;
    std::unique_ptr<LayoutTrial> m_bodyTrial;
    std::unique_ptr<QTextDocument> m_firstView;
    std::pair<qreal, qreal> m_firstViewBand{0, 0};
    // The trial that waits for the pane to be shown.
    std::optional<trialprotocol::Kind> m_bodyWaits;
    ViewNow m_viewNow;
    // The body did not pass at the width it was first tried at, and is tried once more at the
    // width the pane took meanwhile (its window was shown).
    bool m_triedAtNewWidth = false;
    View m_bodyView;
    // The width a body (or text) passed at before it was tried at the view's new width.
    std::optional<qreal> m_passedBefore;
    // This class writes into the document now.
    bool m_writing = false;

    // Edits of the document since it was made: widths are approved for one count of them; the
    // count when it was filled with its body.
    quint64 m_edits = 0;
    quint64 m_approvedEdits = 0;
    quint64 m_filledEdits = 0;
    // The widths tried for the document, each with the views painted there; held to them since it
    // was filled with a body or inserted into.
    QHash<qreal, Band> m_bands;
    bool m_guarded = false;

    // What was checked of the document as it stands, and the trial that goes on checking it (at
    // the width m_checkingWidth).
    std::unique_ptr<LayoutTrial> m_checking;
    qreal m_checkingWidth = 0;
    std::unique_ptr<LayoutTrial> m_widthChecking;
    qreal m_widthCheckingWidth = 0;
    View m_checkView;
    bool m_serialised = true;
    bool m_serialiseRefused = false;
    Refusal m_serialiseRefusal = Refusal::PastLimit;
    // How long writing it out took in its check: whether the window may do it for a trial.
    std::optional<std::chrono::nanoseconds> m_writingOut;
    bool m_edited = true;
    bool m_editsHeld = false;
    Refusal m_editsRefusal = Refusal::PastLimit;
    Refusal m_paintRefusal = Refusal::PastLimit;

    std::unique_ptr<LayoutTrial> m_widthTrial;
    View m_widthView;
    quint64 m_widthEdits = 0;
    std::optional<Refusal> m_widthRefused;
    // A width trial waits until the document may be written out for it.
    bool m_widthWaits = false;

    // The insertion tried (or waiting), and the actions that wait their turn behind it.
    std::optional<std::pair<Insertion, View>> m_insertion;
    std::deque<std::function<void()>> m_turns;
    // An action taken from the turns runs now (it may run a loop of its own: a dialog).
    bool m_runningTurn = false;
    bool m_turnsPosted = false;
    std::unique_ptr<LayoutTrial> m_insertTrial;
    quint64 m_insertEdits = 0;
    qreal m_insertWidth = 0;
    // The next insertion waits until the document may be written out for it.
    bool m_insertWaits = false;
};
