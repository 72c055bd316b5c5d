#include "library/gui/textpanes/bodylayout.h"

#include <algorithm>
#include <limits>

#include <QDir>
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
    // Written by another hand. Text is typed only where nothing of the document is held (every
    // check of it passed): what the user types is his, and the views laid out where he types
    // stay paintable. Anything else is the owner's (cleared, say, or filled as plain text): the
    // body, its trials and what they checked are gone, and the document holds what was written.
    const bool held = m_state != State::AsWritten || m_cut || checking() || paintStopped() ||
                      !m_serialised || m_editsHeld;
    if (held) {
        m_bodyTrial.reset();
        m_passedBefore.reset();
        m_body.clear();
        m_cut = false;
        m_composed = false;
        m_textRefused = false;
        m_state = State::AsWritten;
        forgetChecks();
        emit changed();
    } else {
        // Widths other than the one typed at are laid out anew only once tried again.
        const qreal typedAt = m_document.textWidth();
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
    m_passedBefore.reset();
    m_widthTrial.reset();
    m_widthRefused.reset();
    m_insertTrial.reset();
    m_insertions.clear();
    m_cut = cut;
    m_composed = composed;
    m_body = markup;
    m_textRefused = false;
    m_insertRefused = false;
    m_insertHoldsEdits = false;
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

void BodyLayout::startBodyTrial(trialprotocol::Kind kind, const View &view)
{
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
    connect(trial, &LayoutTrial::decided, this, [this, trial](const TrialVerdict &verdict) {
        if (m_bodyTrial.get() == trial)
            bodyDecided(verdict);
    });
}

void BodyLayout::cancel()
{
    DORVANEL_TRACE();
    if (m_bodyTrial != nullptr) {
        m_bodyTrial.reset();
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
    if (m_insertTrial != nullptr) {
        m_insertTrial.reset();
        m_insertions.clear();
        m_insertRefused = true;
        m_insertHoldsEdits = false;
        m_insertRefusal = Refusal::Cancelled;
        emit changed();
        return;
    }
    if (m_checking != nullptr) {
        // What is left unchecked is held as if it did not pass.
        m_checking.reset();
        m_checkRefusal = Refusal::Cancelled;
        for (Band &band : m_bands)
            if (!band.complete)
                band.stopped = true;
        if (!m_serialised)
            m_serialiseRefused = true;
        if (!m_edited) {
            m_edited = true;
            m_editsHeld = true;
        }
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
        m_bodyView = *now;
        m_bodyView.top = 0;
        startBodyTrial(text ? trialprotocol::Kind::TextOfBody : trialprotocol::Kind::Body,
                       m_bodyView);
        return;
    }
    m_passedBefore.reset();
    // Its first band painted: the text is shown, and the trial goes on checking the rest.
    std::unique_ptr<LayoutTrial> passed = std::move(m_bodyTrial);
    const trialprotocol::Request asked = trial.request();
    m_state = text ? State::TextShown : State::AsWritten;
    m_serialised = false;
    m_serialiseRefused = false;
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
    keepChecking(m_checking, std::move(passed), width);
    emit changed();
}

void BodyLayout::bodyDecided(const TrialVerdict &verdict)
{
    release(m_bodyTrial);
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
        // At the width tried, whether a pane shows the document now or not.
        m_document.setTextWidth(width);
        filling();
    }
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
    band->from = std::min(band->from, from);
    band->to = std::max(band->to, to);
    band->complete = band->complete || complete;
    emit paintableGrew();
}

void BodyLayout::checkDecided(std::unique_ptr<LayoutTrial> &holder, const TrialVerdict &verdict,
                              qreal width)
{
    const bool shownWidth = &holder == &m_checking;
    release(holder);
    const auto band = m_bands.find(width);
    if ((!verdict.laidOut() || verdict.paintStopped) && band != m_bands.end() && !band->complete)
        band->stopped = true;
    if (verdict.done.contains(trialprotocol::Step::Serialise) && !verdict.serialiseRefused)
        m_serialised = true;
    if (!m_serialised && (verdict.serialiseRefused || !verdict.laidOut()))
        m_serialiseRefused = true;
    if (verdict.done.contains(trialprotocol::Step::Edit))
        m_edited = true;
    if (verdict.editsHeld || (!m_edited && !verdict.laidOut())) {
        m_edited = true;
        m_editsHeld = true;
    }
    if (!verdict.laidOut())
        m_checkRefusal = refusalOf(verdict.outcome);
    else if (verdict.stoppedBy != TrialVerdict::Outcome::LaidOut)
        m_checkRefusal = refusalOf(verdict.stoppedBy);
    // One that made way for another goes on from where it stopped, while the document is laid
    // out there; at a width the pane did not take, once it takes it.
    if (verdict.yielded && shownWidth)
        checkOn(width, m_checkView);
    if (m_widthWaits && (m_serialised || m_serialiseRefused))
        startWidthTrial();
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
    // Nothing left to paint there: the band is given whole, and none is painted.
    resumed.paintedFrom = painting ? band->from : 0;
    resumed.paintedTo = painting ? band->to : std::numeric_limits<qreal>::max();
    resumed.serialised = !serialising;
    resumed.edited = !editing;
    m_checkView = view;
    keepChecking(m_checking, LayoutTrials::instance().start(resumed, view.limit, view.lane),
                 width);
}

bool BodyLayout::approves(qreal width) const
{
    const auto band = m_bands.constFind(width);
    return band != m_bands.cend() && band->edits == m_edits;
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
    if (m_widthTrial != nullptr && m_widthView.width == view.width && m_widthEdits == m_edits)
        return;
    m_widthView = view;
    startWidthTrial();
}

void BodyLayout::startWidthTrial()
{
    // A document the window may not write out yet (inserted into, and not checked so far) is
    // tried once it may.
    if (needsWritingOut() && !m_serialised) {
        m_widthTrial.reset();
        m_widthWaits = !m_serialiseRefused;
        if (m_serialiseRefused) {
            m_widthRefused = m_checkRefusal;
            emit changed();
        }
        return;
    }
    m_widthWaits = false;
    m_widthEdits = m_edits;
    trialprotocol::Request asked = request(trialprotocol::Kind::Width, QString(), m_widthView);
    asked.document = markupAsItStands();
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
    // It goes on checking the views there, for the pane to take with the width.
    keepChecking(m_widthChecking, std::move(passed), width);
    emit widthApproved(width);
    emit changed();
}

void BodyLayout::tryInsert(Insertion insertion, const View &view)
{
    DORVANEL_TRACE();
    m_insertions.emplace_back(std::move(insertion), view);
    if (m_insertTrial == nullptr)
        startInsertTrial();
}

void BodyLayout::startInsertTrial()
{
    if (m_insertions.empty())
        return;
    const Insertion &insertion = m_insertions.front().first;
    View view = m_insertions.front().second;
    trialprotocol::Request asked = request(trialprotocol::Kind::Insert, insertion.markup, view);
    asked.plain = insertion.plain;
    asked.document = markupAsItStands();
    asked.removedStart = insertion.removed.selectionStart();
    asked.removedEnd = insertion.removed.selectionEnd();
    asked.position = insertion.at.position();
    m_insertEdits = m_edits;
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
    // Tried in the document as it stood: what changed since is tried again with it.
    if (m_insertEdits != m_edits) {
        startInsertTrial();
        return;
    }
    std::unique_ptr<LayoutTrial> trial = std::move(m_insertTrial);
    Insertion insertion = std::move(m_insertions.front().first);
    const View view = m_insertions.front().second;
    m_insertions.pop_front();
    m_insertRefused = false;
    m_insertHoldsEdits = false;
    if (insertion.wanted && !insertion.wanted()) {
        emit changed();
        startInsertTrial();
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
    const qreal width = m_document.textWidth();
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
    // all that is known of the document now.
    m_widthTrial.reset();
    m_widthChecking.reset();
    m_bands.clear();
    m_guarded = true;
    m_bands[width] = Band{from, to, complete, false, m_edits, trial->request()};
    m_serialised = false;
    m_serialiseRefused = false;
    m_edited = true;
    m_editsHeld = false;
    m_checkView = view;
    keepChecking(m_checking, std::move(trial), width);
    if (insertion.landed)
        insertion.landed(at);
    emit changed();
    startInsertTrial();
}

void BodyLayout::insertDecided(const TrialVerdict &verdict)
{
    // Decided before its first band was painted: not inserted.
    release(m_insertTrial);
    m_insertions.pop_front();
    m_insertRefused = true;
    m_insertHoldsEdits = verdict.editsHeld;
    m_insertRefusal =
        refusalOf(verdict.laidOut() ? TrialVerdict::Outcome::Failed : verdict.outcome);
    emit changed();
    startInsertTrial();
}
