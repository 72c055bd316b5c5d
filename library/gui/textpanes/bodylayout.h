#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTextCursor>

#include "library/gui/textpanes/layouttrials.h"

class QTextDocument;

// What a pane's document holds of a text that another user may have written (a body, or what a
// paste or a drop brings), and how far it is shown; made on first use as a child of the document,
// so that a pane that changes documents (an editor's revisions) finds each one's.
//
// Qt lays out only what a layout trial (LayoutTrials) passed, and always as written:
// - a body is kept (the first maximumCharacters of it, cut on a whole character) and tried at the
//   pane's width; the document stays empty until it passed, and then holds the body as written.
//   A body that did not pass (past its limit, cancelled, or the helper failed) is not laid out
//   at all: the document stays empty, and the body is offered as its text (tried in its turn) or
//   saved as written by the pane;
// - what the document holds is laid out anew only at a width a trial passed for it as it stands
//   (approves); a pane asks for a width trial (tryWidth) before it takes another width;
// - a paste or a drop is tried in the document it lands in, and inserted only once it passed; one
//   that did not pass is not inserted (insertRefused).
// Nothing here puts a character into or takes one out of a body: it is shown as written, as its
// text, or not at all.
class BodyLayout final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BodyLayout)

public:
    // The most of a body a pane lays out: as much as the editors save.
    static constexpr qsizetype maximumCharacters = 0x100000;

    enum class State
    {
        AsWritten,  // the document holds what it holds as written (a body that passed, or text
                    // typed or inserted)
        Trying,     // the body is tried; the document is empty
        NotShown,   // the body did not pass; the document is empty
        TextTrying, // the body's text is tried; the document is empty
        TextShown,  // the document holds the body's text
    };

    // Where and how long a trial lays out: the pane's text width, its view's height, the limit.
    struct View
    {
        qreal width = 0;
        int height = 0;
        std::chrono::milliseconds limit{0};
    };

    // A paste or a drop: the markup (or plain text) that lands at `at`, after the text `removed`
    // selects is taken out (a selection replaced, or the text a drag moves). Both cursors follow
    // what is typed meanwhile. `wanted` is asked before it lands (the pane may have become
    // read-only); `landed` runs once it did, with a cursor just after what was inserted.
    struct Insertion
    {
        QString markup;
        bool plain = false;
        QTextCursor removed;
        QTextCursor at;
        std::function<bool()> wanted;
        std::function<void(const QTextCursor &after)> landed;
    };

    static BodyLayout &of(QTextDocument &document);
    ~BodyLayout() override;

    State state() const { return m_state; }
    // The body was longer than maximumCharacters: only its first part is kept.
    bool cut() const { return m_cut; }
    // How the trial that left the body not shown ended (PastLimit, Failed, or Cancelled).
    enum class Refusal
    {
        PastLimit,
        Failed,
        Cancelled
    };
    Refusal refusal() const { return m_refusal; }
    // The body's text was tried too and did not pass.
    bool textRefused() const { return m_textRefused; }
    // The last paste or drop did not pass, and nothing was inserted.
    bool insertRefused() const { return m_insertRefused; }
    // The body as kept (cut, not changed otherwise).
    const QString &body() const { return m_body; }
    // Whether the document holds what it shows: not while a body or its text is tried, nor when
    // the body was not shown.
    bool inDocument() const { return m_state == State::AsWritten || m_state == State::TextShown; }
    // The trial whose progress a pane shows (the body's, its text's, or an insertion's), while
    // one runs.
    const LayoutTrial *shownTrial() const;

    // Where a pane would lay the document out now (a window shown after its body was given, say);
    // nothing when no pane would.
    using ViewNow = std::function<std::optional<View>()>;

    // Empties the document and tries the body; it is shown once it passed. When the view has
    // another width by then, the body is tried there once more first, and shown at the width it
    // passed at last: a pane lays it out only once.
    void show(const QString &html, const View &view, ViewNow viewNow = {});
    // Tries the text of a body that was not shown; it is shown once it passed, as above.
    void showText(const View &view, ViewNow viewNow = {});
    // Ends the trial of the body, of its text or of the insertion a pane shows the progress of:
    // the body is not shown, the insertion is not made.
    void cancel();

    // Whether the document, as it stands, was tried at the width; the widths it was tried at.
    bool approves(qreal width) const;
    QList<qreal> approvedWidths() const;
    // Tries the document as it stands at the view's width; widthApproved once it passed.
    void tryWidth(const View &view);
    // Tries the insertion in the document as it stands, and inserts it once it passed; insertions
    // are tried and made one after another, in the order asked.
    void tryInsert(Insertion insertion, const View &view);

    // A trial of the markup as the document would lay it out: its settings and picture path, the
    // view's width and height.
    trialprotocol::Request request(trialprotocol::Kind kind, const QString &markup,
                                   const View &view) const;

signals:
    // The state or what a notice would say changed.
    void changed();
    // The document is filled next and laid out at the width (it is still empty now).
    void aboutToFill(qreal width);
    // The document was filled with the body or its text.
    void filled();
    // The document as it stands passed at the width.
    void widthApproved(qreal width);

private:
    explicit BodyLayout(QTextDocument &document);

    // The document's contents changed: by this class's own hand, or by another's.
    void contentsChanged();
    // Starts the trial of the body or of its text at the view's width.
    void startBodyTrial(trialprotocol::Kind kind, const View &view);
    // The trial of the body or of its text ended.
    void bodyDecided(TrialVerdict verdict, qreal width);
    void fill(qreal width, const std::function<void()> &filling);
    void approve(qreal width);
    void startWidthTrial();
    void startInsertTrial();
    void insertDecided(const TrialVerdict &verdict);
    // Lets the trial go once its verdict came (it is deleted after the signal that brought it).
    static void release(std::unique_ptr<LayoutTrial> &trial);

    QTextDocument &m_document;
    State m_state = State::AsWritten;
    QString m_body;
    bool m_cut = false;
    Refusal m_refusal = Refusal::PastLimit;
    bool m_textRefused = false;
    bool m_insertRefused = false;
    std::unique_ptr<LayoutTrial> m_bodyTrial;
    ViewNow m_viewNow;
    // A body (or text) that passed at a width the view has left, while it is tried at the new one.
    std::optional<std::pair<TrialVerdict, qreal>> m_passedBefore;
    // This class writes into the document now.
    bool m_writing = false;

    // Edits of the document since it was made: widths are approved for one count of them.
    quint64 m_edits = 0;
    quint64 m_approvedEdits = 0;
    QSet<qreal> m_approvedWidths;

    std::unique_ptr<LayoutTrial> m_widthTrial;
    View m_widthView;
    quint64 m_widthEdits = 0;

    std::deque<std::pair<Insertion, View>> m_insertions;
    std::unique_ptr<LayoutTrial> m_insertTrial;
    quint64 m_insertEdits = 0;
};
