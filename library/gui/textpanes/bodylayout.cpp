#include "library/gui/textpanes/bodylayout.h"

#include <tuple>

#include <QDir>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>

#include "library/common/trace.h"
#include "library/common/utf8cut.h"
#include "library/gui/textpanes/textdocument.h"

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
    // Written by another hand (cleared, say, or filled as plain text): the body and its trial
    // are gone, and the document holds what was written.
    if (m_state != State::AsWritten) {
        m_bodyTrial.reset();
        m_passedBefore.reset();
        m_body.clear();
        m_cut = false;
        m_textRefused = false;
        m_state = State::AsWritten;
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
    return m_insertTrial.get();
}

trialprotocol::Request BodyLayout::request(trialprotocol::Kind kind, const QString &markup,
                                           const View &view) const
{
    trialprotocol::Request request;
    request.kind = kind;
    request.markup = markup;
    request.widths = {view.width};
    request.viewHeight = view.height;
    trialprotocol::DocumentSettings &settings = request.settings;
    settings.font = m_document.defaultFont().toString();
    settings.wrapMode = m_document.defaultTextOption().wrapMode();
    settings.margin = m_document.documentMargin();
    settings.indentWidth = m_document.indentWidth();
    settings.designMetrics = m_document.useDesignMetrics();
    request.pictureDirectories = QDir::searchPaths(QStringLiteral("pictures"));
    return request;
}

void BodyLayout::release(std::unique_ptr<LayoutTrial> &trial)
{
    if (trial != nullptr)
        trial.release()->deleteLater();
}

void BodyLayout::show(const QString &html, const View &view, ViewNow viewNow)
{
    DORVANEL_TRACE();
    m_bodyTrial.reset();
    m_passedBefore.reset();
    m_widthTrial.reset();
    m_insertTrial.reset();
    m_insertions.clear();
    m_cut = html.size() > maximumCharacters;
    m_body = m_cut ? common::cutUtf16(html, maximumCharacters) : html;
    m_textRefused = false;
    m_insertRefused = false;
    m_approvedWidths.clear();
    m_state = State::Trying;
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        m_document.clear();
    }
    m_document.setModified(false);
    m_viewNow = std::move(viewNow);
    startBodyTrial(trialprotocol::Kind::Body, view);
    emit changed();
}

void BodyLayout::showText(const View &view, ViewNow viewNow)
{
    DORVANEL_TRACE();
    if (m_state != State::NotShown || m_textRefused)
        return;
    m_state = State::TextTrying;
    m_viewNow = std::move(viewNow);
    startBodyTrial(trialprotocol::Kind::TextOfBody, view);
    emit changed();
}

void BodyLayout::startBodyTrial(trialprotocol::Kind kind, const View &view)
{
    m_bodyTrial = LayoutTrials::instance().start(request(kind, m_body, view), view.limit);
    const qreal width = view.width;
    connect(m_bodyTrial.get(), &LayoutTrial::decided, this,
            [this, width](const TrialVerdict &verdict) { bodyDecided(verdict, width); });
}

void BodyLayout::cancel()
{
    DORVANEL_TRACE();
    if (m_bodyTrial != nullptr) {
        m_bodyTrial.reset();
        m_passedBefore.reset();
        if (m_state == State::Trying)
            m_refusal = Refusal::Cancelled;
        m_state = State::NotShown;
        emit changed();
        return;
    }
    if (m_insertTrial != nullptr) {
        m_insertTrial.reset();
        m_insertions.clear();
        m_insertRefused = true;
        emit changed();
    }
}

void BodyLayout::bodyDecided(TrialVerdict verdict, qreal width)
{
    release(m_bodyTrial);
    const bool text = m_state == State::TextTrying;
    if (verdict.laidOut() && !m_passedBefore) {
        // The view took another width meanwhile (its window was shown): tried there first, so
        // that the window lays the text out once, at the width it shows it at.
        const std::optional<View> now = m_viewNow ? m_viewNow() : std::nullopt;
        if (now && now->width != width) {
            m_passedBefore.emplace(verdict, width);
            startBodyTrial(text ? trialprotocol::Kind::TextOfBody : trialprotocol::Kind::Body,
                           *now);
            return;
        }
    }
    if (!verdict.laidOut() && m_passedBefore) {
        // It passed at the width before: shown there.
        std::tie(verdict, width) = *m_passedBefore;
    }
    m_passedBefore.reset();
    if (!verdict.laidOut()) {
        if (text)
            m_textRefused = true;
        else
            m_refusal = verdict.outcome == TrialVerdict::Outcome::PastLimit ? Refusal::PastLimit
                                                                            : Refusal::Failed;
        m_state = State::NotShown;
        emit changed();
        return;
    }
    m_state = text ? State::TextShown : State::AsWritten;
    if (text)
        fill(width, [this, &verdict] { m_document.setPlainText(verdict.text); });
    else
        fill(width, [this] { m_document.setHtml(m_body); });
    emit changed();
}

void BodyLayout::fill(qreal width, const std::function<void()> &filling)
{
    emit aboutToFill(width);
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        filling();
    }
    m_document.setModified(false);
    m_approvedWidths.clear();
    approve(width);
    emit filled();
}

bool BodyLayout::approves(qreal width) const
{
    return m_approvedEdits == m_edits && m_approvedWidths.contains(width);
}

QList<qreal> BodyLayout::approvedWidths() const
{
    return m_approvedEdits == m_edits ? m_approvedWidths.values() : QList<qreal>();
}

void BodyLayout::approve(qreal width)
{
    if (m_approvedEdits != m_edits) {
        m_approvedWidths.clear();
        m_approvedEdits = m_edits;
    }
    m_approvedWidths.insert(width);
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
    m_widthEdits = m_edits;
    m_widthTrial = LayoutTrials::instance().start(
        request(trialprotocol::Kind::Body, m_document.toHtml(), m_widthView), m_widthView.limit);
    connect(m_widthTrial.get(), &LayoutTrial::decided, this, [this](const TrialVerdict &verdict) {
        release(m_widthTrial);
        if (!verdict.laidOut())
            return;
        // Tried as it stood: what changed since is tried again before the width is taken.
        if (m_widthEdits != m_edits) {
            startWidthTrial();
            return;
        }
        approve(m_widthView.width);
        emit widthApproved(m_widthView.width);
    });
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
    const View &view = m_insertions.front().second;
    trialprotocol::Request asked = request(trialprotocol::Kind::Insert, insertion.markup, view);
    asked.plain = insertion.plain;
    asked.document = m_document.toHtml();
    asked.removedStart = insertion.removed.selectionStart();
    asked.removedEnd = insertion.removed.selectionEnd();
    asked.position = insertion.at.position();
    m_insertEdits = m_edits;
    m_insertTrial = LayoutTrials::instance().start(asked, view.limit);
    connect(m_insertTrial.get(), &LayoutTrial::decided, this, &BodyLayout::insertDecided);
    emit changed();
}

void BodyLayout::insertDecided(const TrialVerdict &verdict)
{
    release(m_insertTrial);
    // Tried in the document as it stood: what changed since is tried again with it.
    if (verdict.laidOut() && m_insertEdits != m_edits) {
        startInsertTrial();
        return;
    }
    auto [insertion, view] = std::move(m_insertions.front());
    m_insertions.pop_front();
    const bool wanted = !insertion.wanted || insertion.wanted();
    m_insertRefused = !verdict.laidOut();
    if (verdict.laidOut() && wanted) {
        QTextDocumentFragment fragment;
        if (insertion.plain) {
            fragment = QTextDocumentFragment::fromPlainText(insertion.markup);
        } else {
            TextDocument built;
            built.setHtml(insertion.markup);
            fragment = QTextDocumentFragment(&built);
        }
        QTextCursor at = insertion.at;
        const QScopedValueRollback<bool> writing(m_writing, true);
        at.beginEditBlock();
        if (insertion.removed.hasSelection())
            insertion.removed.removeSelectedText();
        at.insertFragment(fragment);
        at.endEditBlock();
        approve(view.width);
        if (insertion.landed)
            insertion.landed(at);
    }
    emit changed();
    startInsertTrial();
}
