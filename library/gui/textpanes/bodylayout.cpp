#include "library/gui/textpanes/bodylayout.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QEvent>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>

#include "library/common/trace.h"
#include "library/common/utf8cut.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/trialrun.h"

BodyLayout::Kept BodyLayout::kept(const QString &body)
{
    const bool cut = body.size() > maximumCharacters;
    return {cut ? common::cutUtf16(body, maximumCharacters) : body, cut};
}

BodyLayout &BodyLayout::of(QTextDocument &document)
{
    if (auto *layout = document.findChild<BodyLayout *>(QString(), Qt::FindDirectChildrenOnly))
        return *layout;
    return *new BodyLayout(document);
}

BodyLayout::BodyLayout(QTextDocument &document) : QObject(&document), m_document(document)
{
    DORVANEL_TRACE();
    connect(&document, &QTextDocument::contentsChange, this, &BodyLayout::contentsChanged);
    m_watchedLayout = document.documentLayout();
    m_watchedLayout->installEventFilter(this);
}

bool BodyLayout::eventFilter(QObject *watched, QEvent *event)
{
    // The first view's document is laid out no further than that view, as its trial laid it out.
    if (event->type() == QEvent::Timer && m_firstView != nullptr &&
        watched == m_firstView->documentLayout())
        return true;
    if (event->type() == QEvent::Timer && watched == m_watchedLayout &&
        watched == m_document.documentLayout())
        trialrun::finishLayout(m_document);
    return false;
}

BodyLayout::~BodyLayout()
{
    DORVANEL_TRACE();
}

void BodyLayout::contentsChanged()
{
    ++m_edits;
    if (m_writing)
        return;
    // Written by another hand. Text is typed only where the document is the user's to type in
    // (typable): what he types is his, and the views laid out where he types stay paintable.
    // Anything else is the owner's (cleared, say, or filled as plain text): the body, its trials
    // and what they checked are gone, and the document holds what was written.
    if (!typable()) {
        m_bodyTrial.reset();
        dropFirstView();
        m_bodyWaits.reset();
        m_passedBefore.reset();
        m_body.clear();
        m_cut = false;
        m_composed = false;
        m_textRefused = false;
        m_state = State::AsWritten;
        forgetChecks();
        emit changed();
    } else {
        // Widths other than the one typed at are laid out anew only once tried again. The width
        // is the one the pane laid the document out at: Qt's own may be held at another while
        // many edits are made (a Replace All).
        const qreal typedAt = m_layoutWidth > 0 ? m_layoutWidth : m_document.textWidth();
        for (auto it = m_bands.begin(); it != m_bands.end();)
            it = it.key() == typedAt ? std::next(it) : m_bands.erase(it);
    }
    if (m_widthRefused) {
        m_widthRefused.reset();
        emit changed();
    }
    // A refused insertion is said until the document changes.
    if (m_insertRefused && m_insertTrial == nullptr) {
        m_insertRefused = false;
        emit changed();
    }
}

bool BodyLayout::typable() const
{
    return m_state == State::AsWritten && !m_cut && !paintStopped() && m_edited && !m_editsHeld &&
           m_serialised && !m_serialiseRefused;
}

const LayoutTrial *BodyLayout::shownTrial() const
{
    if (m_bodyTrial != nullptr)
        return m_bodyTrial.get();
    if (m_insertTrial != nullptr)
        return m_insertTrial.get();
    return m_checking.get();
}

std::optional<std::pair<qreal, qreal>> BodyLayout::paintable(qreal width) const
{
    const auto band = m_bands.constFind(width);
    if (band == m_bands.cend()) {
        // Laid out by no trial at that width: only a document that holds nothing another user
        // wrote (typed, or empty) is painted there.
        if (!m_guarded)
            return std::nullopt;
        return std::make_pair(qreal(0), qreal(0));
    }
    if (band->complete)
        return std::nullopt;
    return std::make_pair(band->from, band->to);
}

int BodyLayout::checkedHeight(qreal width) const
{
    const auto band = m_bands.constFind(width);
    if (band == m_bands.cend())
        return m_guarded ? 0 : std::numeric_limits<int>::max();
    return band->request.viewHeight;
}

bool BodyLayout::paintStopped() const
{
    return std::any_of(m_bands.cbegin(), m_bands.cend(),
                       [](const Band &band) { return band.stopped; });
}

trialprotocol::Request BodyLayout::request(trialprotocol::Kind kind, const QString &markup,
                                           const View &view) const
{
    trialprotocol::Request request;
    request.kind = kind;
    request.markup = markup;
    request.width = view.width;
    request.fromWidth = m_document.textWidth();
    request.viewHeight = view.height;
    request.paintFrom = view.top;
    request.edits = view.edits;
    trialprotocol::DocumentSettings &settings = request.settings;
    settings.font = m_document.defaultFont().toString();
    settings.wrapMode = m_document.defaultTextOption().wrapMode();
    settings.margin = m_document.documentMargin();
    settings.indentWidth = m_document.indentWidth();
    settings.designMetrics = m_document.useDesignMetrics();
    request.pictureDirectories = QDir::searchPaths(QStringLiteral("pictures"));
    return request;
}

bool BodyLayout::needsWritingOut() const
{
    return !(m_state == State::AsWritten && !m_body.isEmpty() && m_edits == m_filledEdits);
}

bool BodyLayout::fitsAFrame(const trialprotocol::Request &request)
{
    // The texts travel as UTF-16, with room to spare for the rest of the request.
    constexpr qsizetype spare = 1024 * 1024;
    return (request.markup.size() + request.document.size()) * qsizetype(sizeof(QChar)) + spare <=
           trialprotocol::maximumFrameBytes;
}

bool BodyLayout::writableForTrials() const
{
    // A document that never held what another user wrote holds what the user typed.
    if (!needsWritingOut() || !m_guarded)
        return true;
    return m_serialised && !m_serialiseRefused && m_writingOut &&
           *m_writingOut <= LayoutTrials::instance().limits().pane;
}

std::optional<BodyLayout::Refusal> BodyLayout::writingOutRefusal() const
{
    if (writableForTrials())
        return std::nullopt;
    // Its check may still tell that it can be: it waits.
    if (!m_serialised && !m_serialiseRefused)
        return std::nullopt;
    return Refusal::NotWrittenOut;
}

QString BodyLayout::markupAsItStands() const
{
    if (m_state == State::AsWritten && !m_body.isEmpty() && m_edits == m_filledEdits)
        return m_body;
    return m_document.toHtml();
}

void BodyLayout::release(std::unique_ptr<LayoutTrial> &trial)
{
    if (trial != nullptr)
        trial.release()->deleteLater();
}

BodyLayout::Refusal BodyLayout::refusalOf(TrialVerdict::Outcome outcome)
{
    switch (outcome) {
    case TrialVerdict::Outcome::NotStarted:
        return Refusal::NotStarted;
    case TrialVerdict::Outcome::Failed:
        return Refusal::Failed;
    case TrialVerdict::Outcome::PastLimit:
    case TrialVerdict::Outcome::LaidOut:
        break;
    }
    return Refusal::PastLimit;
}

void BodyLayout::show(const QString &html, const View &view, ViewNow viewNow)
{
    const Kept body = kept(html);
    showKept(body.markup, body.cut, false, view, std::move(viewNow));
}

void BodyLayout::showComposed(const QString &html, bool cut, const View &view, ViewNow viewNow)
{
    showKept(html, cut, true, view, std::move(viewNow));
}

void BodyLayout::showKept(const QString &markup, bool cut, bool composed, const View &view,
                          ViewNow viewNow)
{
    DORVANEL_TRACE();
    m_bodyTrial.reset();
    dropFirstView();
    m_bodyWaits.reset();
    m_passedBefore.reset();
    m_triedAtNewWidth = false;
    m_widthTrial.reset();
    m_widthRefused.reset();
    m_insertTrial.reset();
    m_insertion.reset();
    // What waited its turn was asked in the text that goes now.
    m_turns.clear();
    m_cut = cut;
    m_composed = composed;
    m_body = markup;
    m_textRefused = false;
    m_insertRefused = false;
    m_insertHoldsEdits = false;
    m_insertHoldsWritingOut = false;
    m_insertWaits = false;
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        m_document.clear();
    }
    forgetChecks();
    m_document.setModified(false);
    m_filledEdits = m_edits;
    m_viewNow = std::move(viewNow);
    m_bodyView = view;
    // The body's first view is its top, where a pane shows it.
    m_bodyView.top = 0;
    if (m_body.isEmpty()) {
        // Nothing to lay out: an empty document is laid out at any width at no cost.
        m_state = State::AsWritten;
    } else if (m_body.size() > maximumComposedCharacters) {
        m_state = State::NotShown;
        m_refusal = Refusal::TooLong;
    } else {
        m_state = State::Trying;
        startBodyTrial(trialprotocol::Kind::Body, m_bodyView);
    }
    emit changed();
}

void BodyLayout::showText(const View &view, ViewNow viewNow)
{
    DORVANEL_TRACE();
    if (m_state != State::NotShown || m_textRefused || m_refusal == Refusal::TooLong)
        return;
    m_state = State::TextTrying;
    m_viewNow = std::move(viewNow);
    m_bodyView = view;
    m_bodyView.top = 0;
    startBodyTrial(trialprotocol::Kind::TextOfBody, m_bodyView);
    emit changed();
}

void BodyLayout::viewReady(const View &view)
{
    if (!m_bodyWaits || !view.ready)
        return;
    const trialprotocol::Kind kind = *m_bodyWaits;
    m_bodyView = view;
    m_bodyView.top = 0;
    startBodyTrial(kind, m_bodyView);
    emit changed();
}

void BodyLayout::startBodyTrial(trialprotocol::Kind kind, const View &view)
{
    m_bodyTrial.reset();
    dropFirstView();
    m_bodyWaits.reset();
    if (!view.ready) {
        m_bodyWaits = kind;
        return;
    }
    trialprotocol::Request asked = request(kind, m_body, view);
    // Its words are held read-only anyway: no edit is timed in them.
    asked.edits = view.edits && kind == trialprotocol::Kind::Body;
    m_bodyTrial = LayoutTrials::instance().start(asked, view.limit, view.lane);
    LayoutTrial *const trial = m_bodyTrial.get();
    const qreal width = view.width;
    connect(trial, &LayoutTrial::painted, this,
            [this, trial, width](qreal from, qreal to, bool complete) {
                if (m_bodyTrial.get() == trial)
                    bodyPainted(*trial, width, from, to, complete);
            });
    connect(trial, &LayoutTrial::firstViewShown, this, [this, trial, width](qreal from, qreal to) {
        if (m_bodyTrial.get() == trial)
            bodyFirstView(width, from, to);
    });
    connect(trial, &LayoutTrial::decided, this, [this, trial](const TrialVerdict &verdict) {
        if (m_bodyTrial.get() == trial)
            bodyDecided(verdict);
    });
}

void BodyLayout::bodyFirstView(qreal width, qreal from, qreal to)
{
    // Shown already (the trial was asked again, the machine being busy): the same view.
    if (m_state != State::Trying || m_firstView != nullptr)
        return;
    // At another width by now: the body is tried there first (bodyPainted), and shown then.
    const std::optional<View> now = m_viewNow ? m_viewNow() : std::nullopt;
    if (now && now->width != width)
        return;
    // Built as the trial built it: the pane's settings, the width, the body read; Qt lays out what
    // the view needs, and no more (eventFilter).
    auto shown = std::make_unique<TextDocument>();
    shown->layOutAs(m_document);
    shown->documentLayout()->installEventFilter(this);
    shown->setTextWidth(width);
    shown->setHtml(m_body);
    m_firstView = std::move(shown);
    m_firstViewBand = {from, to};
    emit firstViewChanged();
}

void BodyLayout::dropFirstView()
{
    if (m_firstView == nullptr)
        return;
    m_firstView.reset();
    emit firstViewChanged();
}

void BodyLayout::cancel()
{
    DORVANEL_TRACE();
    if (m_bodyTrial != nullptr || m_bodyWaits) {
        m_bodyTrial.reset();
        dropFirstView();
        m_bodyWaits.reset();
        m_passedBefore.reset();
        if (m_state == State::Trying)
            m_refusal = Refusal::Cancelled;
        else if (m_state == State::TextTrying) {
            m_textRefused = true;
            m_textRefusal = Refusal::Cancelled;
        }
        m_state = State::NotShown;
        emit changed();
        return;
    }
    if (inserting()) {
        // This insertion alone: what waits its turn behind it is done now.
        m_insertTrial.reset();
        m_insertWaits = false;
        refuseInsertion(Refusal::Cancelled);
        return;
    }
    if (m_checking != nullptr) {
        // What is left unchecked is held as if it did not pass.
        m_checking.reset();
        for (Band &band : m_bands) {
            if (!band.complete && !band.stopped) {
                band.stopped = true;
                m_paintRefusal = Refusal::Cancelled;
            }
        }
        if (!m_serialised && !m_serialiseRefused) {
            m_serialiseRefused = true;
            m_serialiseRefusal = Refusal::Cancelled;
        }
        if (!m_edited) {
            m_edited = true;
            m_editsHeld = true;
            m_editsRefusal = Refusal::Cancelled;
        }
        if (m_widthWaits && m_serialiseRefused)
            startWidthTrial();
        if (m_insertWaits)
            startInsertTrial();
        emit changed();
    }
}

void BodyLayout::bodyPainted(LayoutTrial &trial, qreal width, qreal from, qreal to,
                             bool complete)
{
    const bool text = m_state == State::TextTrying;
    // The view took another width meanwhile (its window was shown): tried there first, so that
    // the window lays the text out once, at the width it shows it at.
    const std::optional<View> now = m_viewNow ? m_viewNow() : std::nullopt;
    if (!m_passedBefore && now && now->width != width) {
        m_passedBefore = width;
        tryBodyAgainAt(*now);
        return;
    }
    m_passedBefore.reset();
    // Its first band painted: the text is shown, and the trial goes on checking the rest. What
    // it checked before that band (an editor's writing out and edit) is known now.
    std::unique_ptr<LayoutTrial> passed = std::move(m_bodyTrial);
    const trialprotocol::Request asked = trial.request();
    m_state = text ? State::TextShown : State::AsWritten;
    m_serialised = false;
    m_serialiseRefused = false;
    m_writingOut.reset();
    m_edited = !asked.edits;
    m_editsHeld = false;
    m_checkView = m_bodyView;
    const QString words = trial.text();
    fill(width, Band{from, to, complete, false, 0, asked}, [this, text, &words] {
        if (text)
            m_document.setPlainText(words);
        else
            m_document.setHtml(m_body);
    });
    // The document shows the body now, laid out whole.
    dropFirstView();
    takeChecks(trial.checkedBeforeFirstBand());
    keepChecking(m_checking, std::move(passed), width);
    emit changed();
}

void BodyLayout::tryBodyAgainAt(const View &view)
{
    const bool text = m_state == State::TextTrying;
    m_bodyView = view;
    m_bodyView.top = 0;
    startBodyTrial(text ? trialprotocol::Kind::TextOfBody : trialprotocol::Kind::Body, m_bodyView);
}

void BodyLayout::bodyDecided(const TrialVerdict &verdict)
{
    release(m_bodyTrial);
    dropFirstView();
    const bool text = m_state == State::TextTrying;
    if (!verdict.laidOut() && m_passedBefore) {
        // It passed at the width before: tried there again, and shown there (no further width is
        // tried).
        m_bodyView.width = *m_passedBefore;
        startBodyTrial(text ? trialprotocol::Kind::TextOfBody : trialprotocol::Kind::Body,
                       m_bodyView);
        return;
    }
    m_passedBefore.reset();
    // Past its limit at a width the pane no longer has (its window was shown meanwhile): tried
    // once more at the width the pane shows it at.
    const std::optional<View> now = m_viewNow ? m_viewNow() : std::nullopt;
    if (verdict.outcome == TrialVerdict::Outcome::PastLimit && !m_triedAtNewWidth && now &&
        now->width != m_bodyView.width) {
        m_triedAtNewWidth = true;
        tryBodyAgainAt(*now);
        return;
    }
    // Decided before its first band was painted: not shown. (One that passes paints a band
    // before its verdict.)
    const TrialVerdict::Outcome outcome =
        verdict.laidOut() ? TrialVerdict::Outcome::Failed : verdict.outcome;
    if (text) {
        m_textRefused = true;
        m_textRefusal = refusalOf(outcome);
    } else {
        m_refusal = refusalOf(outcome);
    }
    m_state = State::NotShown;
    emit changed();
}

void BodyLayout::fill(qreal width, Band band, const std::function<void()> &filling)
{
    emit aboutToFill(width);
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        // At the width tried, whether a pane shows the document now or not, and laid out whole
        // at once, as the trial laid it out: nothing of it is left to Qt's layout in steps.
        m_document.setTextWidth(width);
        filling();
        trialrun::finishLayout(m_document);
    }
    m_layoutWidth = width;
    m_document.setModified(false);
    m_filledEdits = m_edits;
    m_bands.clear();
    m_guarded = true;
    band.edits = m_edits;
    m_bands.insert(width, band);
    emit filled();
}

void BodyLayout::forgetChecks()
{
    m_checking.reset();
    m_widthChecking.reset();
    m_bands.clear();
    m_guarded = false;
    m_serialised = true;
    m_serialiseRefused = false;
    m_writingOut.reset();
    m_edited = true;
    m_editsHeld = false;
    m_widthWaits = false;
}

void BodyLayout::keepChecking(std::unique_ptr<LayoutTrial> &holder,
                              std::unique_ptr<LayoutTrial> trial, qreal width)
{
    holder = std::move(trial);
    if (&holder == &m_checking)
        m_checkingWidth = width;
    else
        m_widthCheckingWidth = width;
    LayoutTrial *const checking = holder.get();
    if (checking == nullptr)
        return;
    disconnect(checking, nullptr, this, nullptr);
    std::unique_ptr<LayoutTrial> *const slot = &holder;
    connect(checking, &LayoutTrial::painted, this,
            [this, checking, slot, width](qreal from, qreal to, bool complete) {
                if (slot->get() == checking)
                    checkPainted(width, from, to, complete);
            });
    connect(checking, &LayoutTrial::decided, this,
            [this, checking, slot, width](const TrialVerdict &verdict) {
                if (slot->get() == checking)
                    checkDecided(*slot, verdict, width);
            });
}

void BodyLayout::checkPainted(qreal width, qreal from, qreal to, bool complete)
{
    const auto band = m_bands.find(width);
    if (band == m_bands.end())
        return;
    const qreal before = band->from;
    const qreal after = band->to;
    band->from = std::min(band->from, from);
    band->to = std::max(band->to, to);
    band->complete = band->complete || complete;
    // Only what became paintable is to be painted anew.
    if (band->from < before)
        emit paintableGrew(width, band->from, before);
    if (band->to > after)
        emit paintableGrew(width, after, band->to);
}

void BodyLayout::takeChecks(const TrialVerdict &verdict)
{
    if (verdict.writingOut)
        m_writingOut = verdict.writingOut;
    if (verdict.done.contains(trialprotocol::Step::Serialise) && !verdict.serialiseRefused)
        m_serialised = true;
    if (!m_serialised && verdict.serialiseRefused) {
        m_serialiseRefused = true;
        m_serialiseRefusal = refusalOf(verdict.serialiseRefusedBy);
    }
    if (verdict.done.contains(trialprotocol::Step::Edit) && !verdict.editsHeld)
        m_edited = true;
    if (verdict.editsHeld) {
        m_edited = true;
        m_editsHeld = true;
        m_editsRefusal = refusalOf(verdict.editsHeldBy);
    }
}

void BodyLayout::checkDecided(std::unique_ptr<LayoutTrial> &holder, const TrialVerdict &verdict,
                              qreal width)
{
    const bool shownWidth = &holder == &m_checking;
    release(holder);
    const auto band = m_bands.find(width);
    const bool painting = band != m_bands.end() && !band->complete && !band->stopped;
    if (painting && (verdict.paintStopped || !verdict.laidOut())) {
        band->stopped = true;
        m_paintRefusal = refusalOf(verdict.paintStopped ? verdict.paintStoppedBy
                                                        : verdict.outcome);
    }
    takeChecks(verdict);
    if (!verdict.laidOut()) {
        // Ended before it began its work (its helper could not be started, say): what it was to
        // check is held against the text.
        if (!m_serialised && !m_serialiseRefused) {
            m_serialiseRefused = true;
            m_serialiseRefusal = refusalOf(verdict.outcome);
        }
        if (!m_edited) {
            m_edited = true;
            m_editsHeld = true;
            m_editsRefusal = refusalOf(verdict.outcome);
        }
    }
    // One that made way for another (or was ended in one check) goes on from where it stopped,
    // while the document is laid out there; at a width the pane did not take, once it takes it.
    if (verdict.yielded && shownWidth)
        checkOn(width, m_checkView);
    if (m_widthWaits && (m_serialised || m_serialiseRefused))
        startWidthTrial();
    if (m_insertWaits && (m_serialised || m_serialiseRefused))
        startInsertTrial();
    emit changed();
}

void BodyLayout::checkOn(qreal width, const View &view)
{
    const auto band = m_bands.constFind(width);
    if (band == m_bands.cend())
        return;
    const bool painting = !band->complete && !band->stopped;
    const bool serialising = !m_serialised && !m_serialiseRefused;
    const bool editing = !m_edited;
    if (!painting && !serialising && !editing)
        return;
    trialprotocol::Request resumed = band->request;
    resumed.resume = true;
    resumed.paintedFrom = band->from;
    resumed.paintedTo = band->to;
    // Nothing left to paint there: no view is painted.
    resumed.painted = !painting;
    resumed.serialised = !serialising;
    resumed.edited = !editing;
    m_checkView = view;
    keepChecking(m_checking, LayoutTrials::instance().start(resumed, view.limit, view.lane),
                 width);
}

bool BodyLayout::approves(qreal width, int height) const
{
    const auto band = m_bands.constFind(width);
    return band != m_bands.cend() && band->edits == m_edits && band->request.viewHeight >= height;
}

QList<qreal> BodyLayout::approvedWidths() const
{
    QList<qreal> widths;
    for (auto it = m_bands.cbegin(); it != m_bands.cend(); ++it)
        if (it->edits == m_edits)
            widths << it.key();
    return widths;
}

void BodyLayout::laidOutAt(qreal width, const View &view)
{
    m_layoutWidth = width;
    m_checkView = view;
    if (m_checking != nullptr && m_checkingWidth == width)
        return;
    // A check at another width is of no use now (what it painted there stays); the one a width
    // trial goes on with at this width takes its place.
    m_checking.reset();
    if (m_widthChecking != nullptr && m_widthCheckingWidth == width)
        keepChecking(m_checking, std::move(m_widthChecking), width);
    else
        checkOn(width, view);
    emit changed();
}

void BodyLayout::tryWidth(const View &view)
{
    DORVANEL_TRACE();
    if ((m_widthTrial != nullptr || m_widthWaits) && m_widthView.width == view.width &&
        m_widthView.height >= view.height && m_widthEdits == m_edits)
        return;
    m_widthView = view;
    startWidthTrial();
}

void BodyLayout::startWidthTrial()
{
    m_widthTrial.reset();
    m_widthWaits = false;
    // The document is written out for the trial (unless it holds its body as kept, untouched)
    // only once that was timed within the panes' limit; a document whose check may still tell so
    // waits for it.
    if (!writableForTrials()) {
        if (const std::optional<Refusal> refusal = writingOutRefusal()) {
            m_widthRefused = *refusal;
            emit changed();
        } else {
            m_widthWaits = true;
            m_widthEdits = m_edits;
        }
        return;
    }
    trialprotocol::Request asked = request(trialprotocol::Kind::Width, QString(), m_widthView);
    asked.document = markupAsItStands();
    if (!fitsAFrame(asked)) {
        m_widthRefused = Refusal::TooLong;
        emit changed();
        return;
    }
    m_widthEdits = m_edits;
    asked.serialised = m_serialised || m_serialiseRefused;
    asked.edited = m_edited;
    m_widthTrial = LayoutTrials::instance().start(asked, m_widthView.limit, m_widthView.lane);
    LayoutTrial *const trial = m_widthTrial.get();
    const qreal width = m_widthView.width;
    connect(trial, &LayoutTrial::painted, this,
            [this, trial, width](qreal from, qreal to, bool complete) {
                if (m_widthTrial.get() == trial)
                    widthPainted(width, from, to, complete);
            });
    connect(trial, &LayoutTrial::decided, this, [this, trial](const TrialVerdict &verdict) {
        if (m_widthTrial.get() != trial)
            return;
        release(m_widthTrial);
        // Decided before its first band: not approved.
        m_widthRefused = refusalOf(verdict.laidOut() ? TrialVerdict::Outcome::Failed
                                                     : verdict.outcome);
        emit changed();
    });
}

void BodyLayout::widthPainted(qreal width, qreal from, qreal to, bool complete)
{
    // Tried as it stood: what changed since is tried again before the width is taken.
    if (m_widthEdits != m_edits) {
        startWidthTrial();
        return;
    }
    std::unique_ptr<LayoutTrial> passed = std::move(m_widthTrial);
    m_widthRefused.reset();
    m_bands[width] = Band{from, to, complete, false, m_edits, passed->request()};
    // It goes on checking the views there, for the pane to take with the width; at the width the
    // pane lays the document out at already (a taller view), it is the check from now on.
    if (width == m_layoutWidth) {
        keepChecking(m_checking, std::move(passed), width);
        // What may be painted there is now what this trial painted: the view is painted anew.
        emit paintableGrew(width, 0, m_document.documentLayout()->documentSize().height());
    } else {
        keepChecking(m_widthChecking, std::move(passed), width);
    }
    emit widthApproved(width);
    emit changed();
}

void BodyLayout::tryInsert(Insertion insertion, const View &view)
{
    DORVANEL_TRACE();
    inTurn([this, insertion = std::move(insertion), view]() mutable {
        m_insertion.emplace(std::move(insertion), view);
        startInsertTrial();
    });
}

bool BodyLayout::waitsInTurn() const
{
    return inserting() || (!m_runningTurn && !m_turns.empty());
}

void BodyLayout::inTurn(std::function<void()> action)
{
    if (waitsInTurn())
        m_turns.push_back(std::move(action));
    else
        action();
}

void BodyLayout::resumeTurns()
{
    if (m_turns.empty() || m_turnsPosted)
        return;
    // From the event loop, not from inside the trial's signal: an action may run a loop of its
    // own (a dialog).
    m_turnsPosted = true;
    QMetaObject::invokeMethod(this, &BodyLayout::runTurns, Qt::QueuedConnection);
}

void BodyLayout::runTurns()
{
    m_turnsPosted = false;
    // Asked from inside an action that runs a loop of its own: that one goes on with the rest.
    if (m_runningTurn)
        return;
    const QPointer<BodyLayout> self(this);
    while (!inserting() && !m_turns.empty()) {
        const std::function<void()> action = std::move(m_turns.front());
        m_turns.pop_front();
        m_runningTurn = true;
        action();
        // The window (and the document with it) may have gone in the action's own loop.
        if (self == nullptr)
            return;
        m_runningTurn = false;
    }
}

void BodyLayout::refuseInsertion(Refusal refusal, bool holdsEdits, bool holdsWritingOut)
{
    std::optional<std::pair<Insertion, View>> refused = std::exchange(m_insertion, std::nullopt);
    m_insertRefused = true;
    m_insertRefusal = refusal;
    m_insertHoldsEdits = holdsEdits;
    m_insertHoldsWritingOut = holdsWritingOut;
    if (refused && refused->first.refused)
        refused->first.refused();
    emit changed();
    resumeTurns();
}

void BodyLayout::startInsertTrial()
{
    m_insertTrial.reset();
    m_insertWaits = false;
    if (!m_insertion)
        return;
    // The refusal of the last one is said no longer: this one is tried now.
    m_insertRefused = false;
    m_insertHoldsEdits = false;
    m_insertHoldsWritingOut = false;
    if (!writableForTrials()) {
        if (const std::optional<Refusal> refusal = writingOutRefusal()) {
            // The document cannot be written out for the trial in time: nothing can be inserted.
            refuseInsertion(*refusal);
        } else {
            m_insertWaits = true;
            emit changed();
        }
        return;
    }
    const Insertion &insertion = m_insertion->first;
    const View view = m_insertion->second;
    trialprotocol::Request asked = request(trialprotocol::Kind::Insert, insertion.markup, view);
    asked.plain = insertion.plain;
    asked.document = markupAsItStands();
    asked.removedStart = insertion.removed.selectionStart();
    asked.removedEnd = insertion.removed.selectionEnd();
    asked.position = insertion.at.position();
    if (!fitsAFrame(asked)) {
        refuseInsertion(Refusal::TooLong);
        return;
    }
    // It is tried at the width the document is laid out at, and lands only there.
    asked.fromWidth = m_layoutWidth > 0 ? m_layoutWidth : m_document.textWidth();
    m_insertEdits = m_edits;
    m_insertWidth = asked.fromWidth;
    m_insertTrial = LayoutTrials::instance().start(asked, view.limit, view.lane);
    LayoutTrial *const trial = m_insertTrial.get();
    connect(trial, &LayoutTrial::painted, this, [this, trial](qreal from, qreal to, bool complete) {
        if (m_insertTrial.get() == trial)
            insertPainted(from, to, complete);
    });
    connect(trial, &LayoutTrial::decided, this, [this, trial](const TrialVerdict &verdict) {
        if (m_insertTrial.get() == trial)
            insertDecided(verdict);
    });
    emit changed();
}

void BodyLayout::insertPainted(qreal from, qreal to, bool complete)
{
    // Tried in the document as it stood, at the width it was laid out at: what changed since is
    // tried again with it.
    const qreal width = m_layoutWidth > 0 ? m_layoutWidth : m_document.textWidth();
    if (m_insertEdits != m_edits || m_insertWidth != width) {
        startInsertTrial();
        return;
    }
    std::unique_ptr<LayoutTrial> trial = std::move(m_insertTrial);
    auto [insertion, view] = std::move(*m_insertion);
    m_insertion.reset();
    if (insertion.wanted && !insertion.wanted()) {
        release(trial);
        if (insertion.refused)
            insertion.refused();
        emit changed();
        resumeTurns();
        return;
    }
    QTextDocumentFragment fragment;
    if (insertion.plain) {
        fragment = QTextDocumentFragment::fromPlainText(insertion.markup);
    } else {
        TextDocument built;
        built.setHtml(insertion.markup);
        fragment = QTextDocumentFragment(&built);
    }
    QTextCursor at = insertion.at;
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        at.beginEditBlock();
        if (insertion.removed.hasSelection())
            insertion.removed.removeSelectedText();
        at.insertFragment(fragment);
        at.endEditBlock();
    }
    // Tried where it landed, at the width the document is laid out at: what its trial checks is
    // all that is known of the document now, and what it checked before its first band (its
    // writing out, a key typed in it) is known already.
    m_widthTrial.reset();
    m_widthChecking.reset();
    m_widthWaits = false;
    m_bands.clear();
    m_guarded = true;
    m_bands[width] = Band{from, to, complete, false, m_edits, trial->request()};
    m_serialised = false;
    m_serialiseRefused = false;
    m_writingOut.reset();
    m_edited = !trial->request().edits;
    m_editsHeld = false;
    m_checkView = view;
    takeChecks(trial->checkedBeforeFirstBand());
    keepChecking(m_checking, std::move(trial), width);
    if (insertion.landed)
        insertion.landed(at);
    emit changed();
    resumeTurns();
}

void BodyLayout::insertDecided(const TrialVerdict &verdict)
{
    // Decided before its first band was painted: not inserted.
    release(m_insertTrial);
    refuseInsertion(
        refusalOf(verdict.laidOut() ? TrialVerdict::Outcome::Failed : verdict.outcome),
        verdict.editsHeld && verdict.editsHeldBy == TrialVerdict::Outcome::PastLimit,
        verdict.serialiseRefused && verdict.serialiseRefusedBy == TrialVerdict::Outcome::PastLimit);
}
