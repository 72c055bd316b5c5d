#include "library/gui/textpanes/abstracttextreader.h"

#include <algorithm>
#include <utility>

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPaintEvent>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

#include "library/common/trace.h"
#include "library/common/utf8cut.h"
#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/layouttrials.h"
#include "library/gui/textpanes/panenotice.h"
#include "library/gui/textpanes/paneresources.h"
#include "library/gui/textpanes/selectionmimedata.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/trialrun.h"
#include "library/gui/warningbox.h"
#include "library/gui/windowteardown.h"
#include "library/services/linguist.h"

namespace {

// How long after the last resize a pane takes its new width (a drag resizes it many times).
constexpr std::chrono::milliseconds widthSettles{100};
// How long a trial runs before the notice shows its progress, and how often it is redrawn.
constexpr std::chrono::milliseconds progressShown{250};
constexpr std::chrono::milliseconds progressStep{100};

unsigned int lengthOf(const QString &text)
{
    return static_cast<unsigned int>(text.size());
}

// The directory of the last file exported in this process.
QString &lastExportDirectory()
{
    static QString directory;
    return directory;
}

// The most bytes a file name holds on the file systems the program writes to (NAME_MAX).
constexpr std::size_t maximumFileNameBytes = 255;

// The proposed name (a subject or a document name: another user's text) as a plain file name
// of the start directory, with the filter's suffix; empty when nothing is left. What Qt's file
// classes or the save dialog would read as more than a name goes:
// - control characters are dropped, and a path separator or a quote (the dialog's list of names)
//   is made "_";
// - leading dots and blanks are dropped (no hidden file), and a leading "~" is made "_";
// - a ":" that ends a resource (":x") or search-path prefix ("pictures:x") is made "_";
// - the name ends in ".suffix" (appended unless it is there), so that it never names a directory
//   the dialog would open instead, and it is cut on a whole character to the bytes a file name
//   can hold.
QString exportFileName(const QString &proposed, const QString &suffix)
{
    QString name;
    for (const QChar character : proposed) {
        if (character.category() == QChar::Other_Control)
            continue;
        const bool replaced = character == QLatin1Char('/') || character == QLatin1Char('\\') ||
                              character == QLatin1Char('"');
        name += replaced ? QChar(QLatin1Char('_')) : character;
    }
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    name.remove(0, start);
    if (name.isEmpty())
        return name;
    if (name.at(0) == QLatin1Char('~'))
        name[0] = QLatin1Char('_');
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon == 0 || (colon > 0 && !QDir::searchPaths(name.left(colon)).isEmpty()))
        name[colon] = QLatin1Char('_');

    QString ending = QLatin1Char('.') + suffix;
    if (name.endsWith(ending, Qt::CaseInsensitive)) {
        ending = name.right(ending.size());
        name.chop(ending.size());
    }
    const std::size_t endingBytes = static_cast<std::size_t>(ending.toUtf8().size());
    return QString::fromStdString(common::cutUtf8(name, maximumFileNameBytes - endingBytes)) +
           ending;
}

// Where an export's save dialog starts, as the header tells: the start directory followed by
// "/" and the offered name, or the directory alone when no name is offered. The name is joined
// as text: Qt's path joins read a name with ":" as a path of its own.
QString exportStartPath(const QString &proposedFileName, const QString &suffix)
{
    QString &last = lastExportDirectory();
    if (!last.isEmpty() && !QFileInfo(last).isDir())
        last.clear();
    const QString directory =
        QDir::cleanPath(QDir(last.isEmpty() ? QDir::homePath() : last).absolutePath());
    const QString name = exportFileName(proposedFileName, suffix);
    const QString path = directory + QLatin1Char('/') + name;
    // A directory of that name would be opened instead of offered.
    return name.isEmpty() || QFileInfo(path).isDir() ? directory : path;
}

// When the file was last changed, or an invalid time when there is no such file.
QDateTime lastModified(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.lastModified() : QDateTime();
}

// The size the print preview opens at: most of the screen's height, and as wide as a page of the
// printer at that height plus room for the frame, within most of the screen's width, so that the
// preview (which fits a whole page in view) shows a page at a size that can be read.
QSize previewSize(const QWidget &dialog, const QPrinter &printer)
{
    const QRect screen = dialog.screen()->availableGeometry();
    const QSizeF page = printer.pageLayout().fullRect().size();
    const int height = screen.height() * 85 / 100;
    const int pageWidth =
        page.height() > 0 ? qRound(height * page.width() / page.height()) : height;
    return {qMin(screen.width() * 85 / 100, pageWidth + 100), height};
}

} // namespace

AbstractTextReader::AbstractTextReader(QWidget *parent)
    : QTextEdit(parent), m_notice(new PaneNotice(this)), m_standIn(new TextDocument(this)),
      m_ownerFlags(textInteractionFlags())
{
    DORVANEL_TRACE();
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QTextEdit::copyAvailable, this, &AbstractTextReader::updateCopyAvailable);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The view keeps its width whatever the text's height: Qt lays the whole text out anew, at the
    // width it had, whenever a scroll bar coming or going changes the view's width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapColumnOrWidth(targetWidth());
    m_widthTimer.setSingleShot(true);
    m_widthTimer.setInterval(widthSettles);
    connect(&m_widthTimer, &QTimer::timeout, this, &AbstractTextReader::followWidth);
    m_progressTimer.setInterval(progressStep);
    connect(&m_progressTimer, &QTimer::timeout, this, &AbstractTextReader::showNotice);
    connect(m_notice, &PaneNotice::showTextClicked, this,
            [this] { body().showText(view(), viewNow()); });
    connect(m_notice, &PaneNotice::cancelClicked, this, [this] { body().cancel(); });
    // A document emptied (cleared, say) shows no notice over nothing, and one edited no longer
    // shows that an insertion was refused.
    connect(this, &QTextEdit::textChanged, this, &AbstractTextReader::showNotice);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &AbstractTextReader::keepScrollRange);
    followBody();
    // The first trial need not wait for the helper to start.
    LayoutTrials::instance().warmUp(LayoutTrials::Lane::Pane);
}

AbstractTextReader::~AbstractTextReader()
{
    DORVANEL_TRACE();
    // The pane goes with its window (closed under one of the pane's dialogs, say): a search
    // dialog still open over it puts nothing back into it, since what a changed cursor would
    // reach (the editor's part of the pane, the window's controls) is already gone. The dialogs
    // then go first, while the pane's own slots that they reach still exist.
    for (SearchDialog *dialog : findChildren<SearchDialog *>(Qt::FindDirectChildrenOnly))
        dialog->releasePane();
    qDeleteAll(findChildren<QDialog *>(Qt::FindDirectChildrenOnly));
}

bool AbstractTextReader::isCopyAvailable() const
{
    return m_copyAvailable;
}

void AbstractTextReader::showHtml(const QString &html)
{
    DORVANEL_TRACE();
    emptyForBody();
    body().show(html, view(), viewNow());
    // As QTextEdit's own setHtml leaves the pane: the cursor at the start, nothing modified.
    setTextCursor(QTextCursor(document()));
}

void AbstractTextReader::showComposed(const QString &html, bool cut)
{
    DORVANEL_TRACE();
    emptyForBody();
    body().showComposed(html, cut, view(), viewNow());
    setTextCursor(QTextCursor(document()));
}

void AbstractTextReader::emptyForBody()
{
    // What was asked of the text before goes with it.
    m_deferred.clear();
    // The document the pane waits for takes the body: emptied, it is laid out at any width.
    if (m_pending != nullptr) {
        m_pending->clear();
        setDocument(m_pending);
    }
    // An empty document is laid out at any width at no cost.
    setLayoutWidth(targetWidth());
}

BodyLayout &AbstractTextReader::body() const
{
    return BodyLayout::of(*shownDocument());
}

QTextDocument *AbstractTextReader::shownDocument() const
{
    return m_pending != nullptr ? m_pending.data() : document();
}

BodyLayout::View AbstractTextReader::view() const
{
    BodyLayout::View view;
    view.width = targetWidth();
    view.height = viewport()->height();
    view.top = verticalScrollBar()->value();
    view.limit = trialLimit();
    view.lane = trialLane();
    view.edits = view.lane == LayoutTrials::Lane::Editor;
    // An editor opened on a document is given it before its window is shown, when its view has
    // no width yet: the text is tried once it is shown, at the width it shows it at.
    view.ready = !view.edits || m_shown || isVisible();
    return view;
}

BodyLayout::ViewNow AbstractTextReader::viewNow()
{
    return [self = QPointer<AbstractTextReader>(this)]() -> std::optional<BodyLayout::View> {
        if (self == nullptr)
            return std::nullopt;
        return self->view();
    };
}

std::chrono::milliseconds AbstractTextReader::trialLimit() const
{
    return LayoutTrials::instance().limits().pane;
}

LayoutTrials::Lane AbstractTextReader::trialLane() const
{
    return LayoutTrials::Lane::Pane;
}

std::function<void()> AbstractTextReader::whenInserted()
{
    return {};
}

int AbstractTextReader::targetWidth() const
{
    // Room is kept for a vertical scroll bar that may come: the width stays when it does, and
    // what the pane shows is not tried again only because it grew longer than the view.
    int width = viewport()->width();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !verticalScrollBar()->isVisible())
        width -= verticalScrollBar()->sizeHint().width();
    return qMax(width, minimumWidth);
}

int AbstractTextReader::layoutWidth() const
{
    return lineWrapColumnOrWidth();
}

void AbstractTextReader::setLayoutWidth(int width)
{
    if (lineWrapColumnOrWidth() == width)
        return;
    setLineWrapColumnOrWidth(width);
    finishLayout();
    body().laidOutAt(width, view());
}

void AbstractTextReader::finishLayout()
{
    trialrun::finishLayout(*document());
}

bool AbstractTextReader::sizeSettled() const
{
    return !m_widthTimer.isActive() && !body().tryingWidth();
}

void AbstractTextReader::followWidth()
{
    const int target = targetWidth();
    const int height = viewport()->height();
    if (m_pending != nullptr) {
        BodyLayout &pending = BodyLayout::of(*m_pending);
        if (pending.approves(target, height))
            setDocument(m_pending);
        else
            pending.tryWidth(view());
        return;
    }
    BodyLayout &shown = body();
    if (target == layoutWidth() && shown.checkedHeight(target) >= height)
        return;
    if (document()->isEmpty() || shown.approves(target, height)) {
        setLayoutWidth(target);
        return;
    }
    // What the document holds stays laid out as it is until it passed at the new width (or its
    // views at the new height).
    shown.tryWidth(view());
}

void AbstractTextReader::followBody()
{
    if (m_followed != nullptr)
        m_followed->disconnect(this);
    BodyLayout &followed = body();
    m_followed = &followed;
    connect(&followed, &BodyLayout::changed, this, [this] {
        applyInteraction();
        showNotice();
        runDeferredSoon();
    });
    connect(&followed, &BodyLayout::aboutToFill, this, [this](qreal width) {
        setLayoutWidth(qRound(width));
        // The caret stays at the start as the text comes in, where its trial put it: one the text
        // pushed to its end would be worked out there again as it is put back (the whole last
        // line shaped anew).
        QTextCursor start(document());
        start.setKeepPositionOnInsert(true);
        setTextCursor(start);
    });
    connect(&followed, &BodyLayout::filled, this, [this] {
        setTextCursor(QTextCursor(document()));
        ensureCursorVisible();
        // The pane may have taken another width while the body was tried.
        followWidth();
        // Painted now, in the one piece its trial timed, before the trial goes on.
        viewport()->repaint();
    });
    connect(&followed, &BodyLayout::widthApproved, this, [this] { followWidth(); });
    connect(&followed, &BodyLayout::paintableGrew, this, &AbstractTextReader::repaintGrown);
    connect(&followed, &BodyLayout::firstViewChanged, this, [this] {
        // A view that came is painted now, as its trial painted it, before the trial goes on.
        if (body().firstView() != nullptr)
            viewport()->repaint();
        else
            viewport()->update();
    });
    applyInteraction();
    showNotice();
}

bool AbstractTextReader::holdsText() const
{
    const BodyLayout &shown = body();
    return !shownDocument()->isEmpty() || (!shown.inDocument() && !shown.body().isEmpty());
}

bool AbstractTextReader::showsAsWritten() const
{
    const BodyLayout &shown = body();
    return shown.state() == BodyLayout::State::AsWritten && !shown.cut();
}

bool AbstractTextReader::held() const
{
    // An editor's text is typed in only once it is the user's to type in: shown as written, a
    // key typed in it and its writing out timed within their limits. Its views below the first
    // may still be painted meanwhile: keys typed then land.
    return m_pending != nullptr || !body().typable();
}

bool AbstractTextReader::mayWriteOut(bool selection)
{
    const BodyLayout &shown = body();
    if ((!selection && !shown.needsWritingOut()) || shown.serialisable())
        return true;
    showWarning(shown.checking() ? tr("StillLayingOut") : tr("NotWrittenOut"));
    return false;
}

void AbstractTextReader::setReadOnly(bool readOnly)
{
    DORVANEL_TRACE();
    QTextEdit::setReadOnly(readOnly);
    m_ownerFlags = QTextEdit::textInteractionFlags();
    applyInteraction();
}

void AbstractTextReader::setTextInteractionFlags(Qt::TextInteractionFlags flags)
{
    DORVANEL_TRACE();
    m_ownerFlags = flags;
    applyInteraction();
}

void AbstractTextReader::applyInteraction()
{
    const Qt::TextInteractionFlags flags = held() ? m_ownerFlags & ~Qt::TextEditable : m_ownerFlags;
    if (QTextEdit::textInteractionFlags() == flags)
        return;
    const bool readOnly = !(flags & Qt::TextEditable);
    if (QTextEdit::isReadOnly() != readOnly)
        QTextEdit::setReadOnly(readOnly);
    QTextEdit::setTextInteractionFlags(flags);
}

QString AbstractTextReader::causeOf(BodyLayout::Refusal refusal) const
{
    switch (refusal) {
    case BodyLayout::Refusal::NotStarted:
        return tr("HelperNotStarted").arg(QDir::toNativeSeparators(LayoutTrials::program()));
    case BodyLayout::Refusal::Failed:
        return tr("HelperStopped");
    case BodyLayout::Refusal::NotWrittenOut:
        return tr("NotWritableForTrial");
    case BodyLayout::Refusal::TooLong:
        return tr("TooLongForTrial");
    case BodyLayout::Refusal::PastLimit:
    case BodyLayout::Refusal::Cancelled:
        break;
    }
    return QString();
}

QString AbstractTextReader::noticeText() const
{
    QStringList notice;
    const auto seconds = [](std::chrono::milliseconds limit) {
        return QString::number(limit.count() / 1000.0);
    };
    const QString editSeconds = seconds(LayoutTrials::instance().limits().edit);
    const auto say = [&notice](const QString &sentence) {
        if (!sentence.isEmpty())
            notice << sentence;
    };
    // A check that did not pass, said as it ended: past its limit, cancelled, or not done (its
    // helper stopped or could not be started), with the cause.
    const auto sayCheck = [&](BodyLayout::Refusal refusal, const QString &pastLimit,
                              const QString &cancelled, const QString &notDone) {
        switch (refusal) {
        case BodyLayout::Refusal::PastLimit:
            say(pastLimit);
            break;
        case BodyLayout::Refusal::Cancelled:
            say(cancelled);
            break;
        default:
            say(notDone);
            say(causeOf(refusal));
            break;
        }
    };
    if (m_pending != nullptr) {
        const BodyLayout &pending = BodyLayout::of(*m_pending);
        if (const std::optional<BodyLayout::Refusal> refused = pending.widthRefused()) {
            say(tr("DocumentNotLaidOut").arg(seconds(trialLimit())));
            say(causeOf(*refused));
        } else {
            say(tr("BodyTrying"));
        }
        if (m_ownerFlags & Qt::TextEditable)
            say(tr("EditorHeld"));
        return notice.join(QLatin1Char(' '));
    }
    const BodyLayout &shown = body();
    switch (shown.state()) {
    case BodyLayout::State::AsWritten:
        if (shown.insertRefused() && shown.insertWouldHoldEdits()) {
            say(tr("InsertHoldsEdits").arg(editSeconds));
        } else if (shown.insertRefused() && shown.insertWouldHoldWritingOut()) {
            say(tr("InsertHoldsWritingOut").arg(seconds(trialLimit())));
        } else if (shown.insertRefused()) {
            switch (shown.insertRefusal()) {
            case BodyLayout::Refusal::PastLimit:
                say(tr("InsertRefused"));
                break;
            case BodyLayout::Refusal::Cancelled:
                say(tr("InsertCancelled"));
                break;
            default:
                say(tr("InsertNotLaidOut"));
                say(causeOf(shown.insertRefusal()));
                break;
            }
        } else if (shown.inserting()) {
            say(tr("InsertTrying"));
        } else if (shown.checking()) {
            say(tr("CheckTrying"));
        }
        if (shown.paintStopped())
            sayCheck(shown.paintRefusal(), tr("PaintStopped").arg(seconds(trialLimit())),
                     tr("PaintCancelled"), tr("PaintNotDone"));
        if (shown.serialiseRefused())
            sayCheck(shown.serialiseRefusal(), tr("SerialiseRefused").arg(seconds(trialLimit())),
                     tr("SerialiseCancelled"), tr("SerialiseNotDone"));
        if (shown.editsHeld())
            sayCheck(shown.editsRefusal(), tr("EditsHeld").arg(editSeconds),
                     tr("EditsCancelled"), tr("EditsNotTimed"));
        if (const std::optional<BodyLayout::Refusal> refused = shown.widthRefused();
            refused && layoutWidth() != targetWidth() && !document()->isEmpty()) {
            say(tr("WidthRefused"));
            say(causeOf(*refused));
        }
        break;
    case BodyLayout::State::Trying:
        say(tr("BodyTrying"));
        break;
    case BodyLayout::State::TextTrying:
        say(tr("TextTrying"));
        break;
    case BodyLayout::State::NotShown:
        switch (shown.refusal()) {
        case BodyLayout::Refusal::PastLimit:
            say(tr("BodyPastLimit").arg(seconds(trialLimit())));
            break;
        case BodyLayout::Refusal::Cancelled:
            say(tr("BodyCancelled"));
            break;
        case BodyLayout::Refusal::Failed:
        case BodyLayout::Refusal::NotStarted:
        case BodyLayout::Refusal::NotWrittenOut:
            say(tr("BodyFailed"));
            say(causeOf(shown.refusal()));
            break;
        case BodyLayout::Refusal::TooLong:
            say(tr("BodyTooLong").arg(BodyLayout::maximumComposedCharacters));
            break;
        }
        if (shown.textRefused()) {
            sayCheck(shown.textRefusal(), tr("TextRefused"), tr("TextCancelled"),
                     tr("TextNotLaidOut"));
            say(tr("BodySavable"));
        } else if (shown.refusal() != BodyLayout::Refusal::TooLong) {
            say(tr("BodyOffers"));
        } else {
            say(tr("BodySavable"));
        }
        break;
    case BodyLayout::State::TextShown:
        say(tr("BodyShownAsText"));
        break;
    }
    if (shown.cut() && shown.state() != BodyLayout::State::Trying)
        say((shown.composed() ? tr("ComposedCut") : tr("BodyCut"))
                .arg(BodyLayout::maximumCharacters));
    const bool held = shown.state() == BodyLayout::State::NotShown ||
                      shown.state() == BodyLayout::State::TextShown ||
                      (shown.state() == BodyLayout::State::AsWritten &&
                       (shown.cut() || shown.paintStopped() || shown.serialiseRefused()));
    if (held && (m_ownerFlags & Qt::TextEditable))
        say(tr("EditorHeld"));
    return notice.join(QLatin1Char(' '));
}

QString AbstractTextReader::notice() const
{
    return m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

void AbstractTextReader::setDocument(QTextDocument *document)
{
    DORVANEL_TRACE();
    if (document == nullptr || (document == QTextEdit::document() && m_pending == nullptr))
        return;
    // The marks were another document's.
    setMarks({});
    if (m_pending != nullptr)
        BodyLayout::of(*m_pending).disconnect(this);
    m_pending = nullptr;
    m_deferred.clear();
    // The document is laid out at a width it was tried at as it stands, as near the pane's as
    // there is; an empty one at the pane's. One that holds text tried at no width as it stands
    // waits until it passed at the pane's.
    BodyLayout &taken = BodyLayout::of(*document);
    const int target = targetWidth();
    int width = target;
    const QList<qreal> approved = taken.approvedWidths();
    if (!document->isEmpty() && approved.isEmpty()) {
        m_pending = document;
        QTextEdit::setDocument(m_standIn);
        followBody();
        taken.tryWidth(view());
        return;
    }
    if (!document->isEmpty() && !taken.approves(target)) {
        width = qRound(*std::min_element(approved.begin(), approved.end(),
                                         [target](qreal one, qreal other) {
                                             return qAbs(one - target) < qAbs(other - target);
                                         }));
    }
    QTextEdit::setDocument(m_standIn);
    setLayoutWidth(width);
    QTextEdit::setDocument(document);
    finishLayout();
    taken.laidOutAt(width, view());
    followBody();
    followWidth();
}

void AbstractTextReader::showNotice()
{
    const BodyLayout &shown = body();
    const LayoutTrial *trial = shown.shownTrial();
    if (trial == nullptr)
        m_progressTimer.stop();
    else if (!m_progressTimer.isActive())
        m_progressTimer.start();
    const bool progressing = trial != nullptr && trial->running() && trial->elapsed() >= progressShown;
    // A trial that ends at once shows nothing: its notice waits until it has run a while.
    const QString text = trial != nullptr && !progressing ? QString() : noticeText();
    const qreal progress =
        progressing ? qreal(trial->elapsed().count()) / qMax<qint64>(1, trial->limit().count())
                    : -1;
    const bool offersText = shown.state() == BodyLayout::State::NotShown && !shown.textRefused();
    const bool placed = m_notice->isVisibleTo(this);
    const QString before = m_notice->text();
    m_notice->setNotice(text, progress, offersText, progressing);
    if (before != text || placed != m_notice->isVisibleTo(this))
        placeNotice();
}

void AbstractTextReader::placeNotice()
{
    // Over the text alone, not over a scroll bar beside it.
    const int width = viewport()->width();
    const int height = m_notice->isVisibleTo(this) ? m_notice->heightForWidth(width) : 0;
    setViewportMargins(0, height, 0, 0);
    const QRect text = viewport()->geometry();
    m_notice->setGeometry(text.x(), text.y() - height, width, height);
}

void AbstractTextReader::paintEvent(QPaintEvent *event)
{
    const BodyLayout &shown = body();
    if (shown.state() == BodyLayout::State::Trying && shown.firstView() != nullptr) {
        // The view, and over it what the pane draws of its own (empty) document: the caret.
        paintFirstView(event->rect());
        QTextEdit::paintEvent(event);
        return;
    }
    const std::optional<std::pair<qreal, qreal>> band = shown.paintable(layoutWidth());
    const int checked = shown.checkedHeight(layoutWidth());
    if (!band && checked >= viewport()->height()) {
        paintMarks(event->rect());
        QTextEdit::paintEvent(event);
        return;
    }
    // The views past the band are left blank: nothing of them was painted in a trial. A view
    // taller than those the trial painted is painted only as tall as they were, until a trial
    // painted views of its height.
    const int offset = verticalScrollBar()->value();
    QRect allowed = event->rect() & QRect(event->rect().left(), 0, event->rect().width(), checked);
    if (band) {
        const int top = qFloor(band->first) - offset;
        const int bottom = qCeil(band->second) - offset;
        allowed &= QRect(event->rect().left(), top, event->rect().width(), bottom - top);
    }
    if (allowed.isEmpty())
        return;
    paintMarks(allowed);
    QPaintEvent within(allowed);
    QTextEdit::paintEvent(&within);
}

void AbstractTextReader::wheelEvent(QWheelEvent *event)
{
    // QTextEdit zooms a pane the user does not type in on Ctrl and the wheel, laying the whole
    // text out anew at a font no trial tried: not offered.
    if ((event->modifiers() & Qt::ControlModifier) &&
        !(QTextEdit::textInteractionFlags() & Qt::TextEditable)) {
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void AbstractTextReader::changeEvent(QEvent *event)
{
    // QTextEdit makes a font the pane is given the document's, which lays the whole text out anew
    // at once, at a font no trial tried: the document keeps its own.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        QAbstractScrollArea::changeEvent(event);
        return;
    }
    QTextEdit::changeEvent(event);
}

QPoint AbstractTextReader::scrollOffset() const
{
    const QScrollBar *sideways = horizontalScrollBar();
    return {isRightToLeft() ? sideways->maximum() - sideways->value() : sideways->value(),
            verticalScrollBar()->value()};
}

void AbstractTextReader::paintFirstView(const QRect &area)
{
    // Only the band its trial painted, as QTextEdit would paint it.
    const BodyLayout &shown = body();
    const auto [from, to] = shown.firstViewBand();
    const QPoint offset = scrollOffset();
    const QRect allowed =
        area & QRect(area.left(), qFloor(from) - offset.y(), area.width(), qCeil(to) - qFloor(from));
    if (allowed.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setClipRect(allowed);
    painter.translate(-offset);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = QRectF(allowed.translated(offset));
    shown.firstView()->documentLayout()->draw(&painter, context);
}

void AbstractTextReader::keepScrollRange(int, int maximum)
{
    if (maximum > 0 || document()->isEmpty())
        return;
    const int height = qCeil(document()->documentLayout()->documentSize().height());
    if (height > viewport()->height())
        verticalScrollBar()->setRange(0, height - viewport()->height());
}

void AbstractTextReader::setMarks(textmarks::Ranges marks)
{
    if (marks.empty() && m_marks.empty())
        return;
    m_marks = std::move(marks);
    viewport()->update();
}

void AbstractTextReader::paintMarks(const QRect &area)
{
    if (m_marks.empty())
        return;
    const QPoint offset = scrollOffset();
    QPainter painter(viewport());
    painter.setClipRect(area);
    painter.translate(-offset);
    textmarks::paint(painter, *document(), m_marks, QRectF(area.translated(offset)),
                     QBrush(Qt::lightGray));
}

void AbstractTextReader::repaintGrown(qreal width, qreal from, qreal to)
{
    if (qRound(width) != layoutWidth())
        return;
    // Only the part of the view that became paintable is painted anew.
    const int offset = verticalScrollBar()->value();
    const QRect grown(0, qFloor(from) - offset, viewport()->width(), qCeil(to) - qFloor(from));
    const QRect shown = grown & viewport()->rect();
    if (!shown.isEmpty())
        viewport()->update(shown);
}

void AbstractTextReader::showEvent(QShowEvent *event)
{
    QTextEdit::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    body().viewReady(view());
}

void AbstractTextReader::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    placeNotice();
    if (document()->isEmpty())
        followWidth();
    else
        m_widthTimer.start();
}

QMimeData *AbstractTextReader::createMimeDataFromSelection() const
{
    DORVANEL_TRACE();
    // Nothing leaves the pane that the window may not write out.
    if (!body().serialisable())
        return new QMimeData;
    return new SelectionMimeData(textCursor().selection());
}

void AbstractTextReader::insertFromMimeData(const QMimeData *source)
{
    DORVANEL_TRACE();
    if (source == nullptr || isReadOnly())
        return;
    const QTextCursor removed = textCursor();
    QTextCursor at(document());
    at.setPosition(removed.selectionStart());
    tryInsert(*source, removed, at);
}


void AbstractTextReader::inputMethodEvent(QInputMethodEvent *event)
{
    if (body().waitsInTurn()) {
        const std::shared_ptr<QInputMethodEvent> later(event->clone());
        waitsItsTurn([this, later] { inputMethodEvent(later.get()); });
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void AbstractTextReader::mousePressEvent(QMouseEvent *event)
{
    QTextEdit::mousePressEvent(event);
    placeInTurn();
}

void AbstractTextReader::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    placeInTurn();
}

void AbstractTextReader::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    placeInTurn();
}

void AbstractTextReader::placeInTurn()
{
    if (body().waitsInTurn())
        waitsItsTurn([this, placed = textCursor()] { setTextCursor(placed); });
}

void AbstractTextReader::pasteInTurn(std::function<void(const QMimeData &source)> paste)
{
    const QMimeData *now = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!body().waitsInTurn()) {
        if (now != nullptr)
            paste(*now);
        return;
    }
    // The texts a paste takes of it, as they are now.
    auto asked = std::make_shared<QMimeData>();
    if (now != nullptr && now->hasText())
        asked->setText(now->text());
    if (now != nullptr && now->hasHtml())
        asked->setHtml(now->html());
    waitsItsTurn([this, asked, writes = m_clipboardWrites, paste = std::move(paste)] {
        const QMimeData *source = m_clipboardWrites == writes
                                      ? asked.get()
                                      : QApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (source != nullptr)
            paste(*source);
    });
}

bool AbstractTextReader::waitsItsTurn(std::function<void()> command)
{
    BodyLayout &shown = body();
    if (!shown.waitsInTurn())
        return false;
    shown.inTurn([self = QPointer<AbstractTextReader>(this),
                  document = QPointer<QTextDocument>(shownDocument()),
                  command = std::move(command)] {
        if (self != nullptr && self->shownDocument() == document)
            command();
    });
    return true;
}

void AbstractTextReader::dropEvent(QDropEvent *event)
{
    DORVANEL_TRACE();
    const QMimeData *source = event->mimeData();
    if (isReadOnly() || source == nullptr || !canInsertFromMimeData(source)) {
        QTextEdit::dropEvent(event);
        return;
    }
    const bool within = event->source() == viewport() || event->source() == this;
    // From elsewhere only a copy is taken: a move would take it out of where it came from before
    // it landed.
    if (!within && !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    QTextCursor at = cursorForPosition(event->position().toPoint());
    QTextCursor removed(document());
    if (within && event->dropAction() == Qt::MoveAction) {
        removed = textCursor();
        // Dropped onto what it moves: nothing moves.
        if (at.position() >= removed.selectionStart() && at.position() <= removed.selectionEnd()) {
            event->ignore();
            return;
        }
    }
    // Taken out of where it came from only once it landed: a drag from elsewhere is a copy.
    event->setDropAction(within ? event->dropAction() : Qt::CopyAction);
    event->accept();
    tryInsert(*source, removed, at);
}

void AbstractTextReader::tryInsert(const QMimeData &source, const QTextCursor &removed,
                                   const QTextCursor &at)
{
    const bool rich = acceptRichText() && source.hasHtml();
    if (!rich && !source.hasText())
        return;
    BodyLayout::Insertion insertion;
    insertion.markup = rich ? source.html() : source.text();
    insertion.plain = !rich;
    insertion.removed = removed;
    insertion.at = at;
    const QPointer<AbstractTextReader> self(this);
    // It lands while the pane's owner lets the user edit, whatever the pane does meanwhile (an
    // insertion asked before it may still be checked, holding nothing).
    insertion.wanted = [self] {
        return self != nullptr && (self->m_ownerFlags & Qt::TextEditable);
    };
    insertion.landed = [self, then = whenInserted()](const QTextCursor &after) {
        if (self != nullptr && self->document() == after.document()) {
            self->setTextCursor(after);
            self->ensureCursorVisible();
        }
        if (then)
            then();
    };
    // Not landed: what waits its turn behind it is done where the user was when he asked (a
    // click since is placed again in its turn).
    insertion.refused = [self, asked = textCursor()] {
        if (self != nullptr && self->document() == asked.document() && self->textCursor() != asked)
            self->setTextCursor(asked);
    };
    body().tryInsert(std::move(insertion), view());
}

QVariant AbstractTextReader::loadResource(int type, const QUrl &name)
{
    DORVANEL_TRACE();
    return paneresources::load(type, name);
}

void AbstractTextReader::findText()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { findText(); }) || saysStillLayingOut())
        return;
    const QPointer<FindDialog> dialog = new FindDialog(this, this);
    dialog->exec();
    delete dialog.data();
}

void AbstractTextReader::exportToTextFile(const QString &proposedFileName)
{
    DORVANEL_TRACE();
    if (saysStillLayingOut())
        return;
    const BodyLayout &shown = body();
    // A body that is not shown, or that the window may not write out, is saved as written.
    if (!shown.inDocument() || (shown.serialiseRefused() && !shown.needsWritingOut())) {
        exportBodyAsWritten(proposedFileName);
        return;
    }
    if (!mayWriteOut(true))
        return;
    const QPointer<AbstractTextReader> self(this);
    const QString suffix = QStringLiteral("txt");
    const QString fileName =
        getSaveFileName(tr("ExportToTextFile"), exportStartPath(proposedFileName, suffix),
                        QStringLiteral("Text Files (*.txt)"), suffix);
    if (!self || fileName.isEmpty())
        return;
    QTextDocumentWriter writer(fileName, QByteArray());
    if (!writer.write(shownDocument())) {
        warnFileNotWritten(fileName);
        return;
    }
    lastExportDirectory() = QFileInfo(fileName).absolutePath();
    emit exportBytesToTextFile(documentLength());
}

void AbstractTextReader::exportBodyAsWritten(const QString &proposedFileName)
{
    DORVANEL_TRACE();
    const QString written = body().body();
    const QPointer<AbstractTextReader> self(this);
    const QString suffix = QStringLiteral("html");
    const QString fileName =
        getSaveFileName(tr("ExportToTextFile"), exportStartPath(proposedFileName, suffix),
                        QStringLiteral("HTML Files (*.html)"), suffix);
    if (!self || fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(written.toUtf8()) < 0 || !file.commit()) {
        warnFileNotWritten(fileName);
        return;
    }
    lastExportDirectory() = QFileInfo(fileName).absolutePath();
    emit exportBytesToTextFile(lengthOf(written));
}

void AbstractTextReader::exportToPdfFile(const QString &proposedFileName)
{
    DORVANEL_TRACE();
    if (saysStillLayingOut())
        return;
    if (!body().inDocument()) {
        showWarning(tr("BodyNotPrinted"));
        return;
    }
    const QPointer<AbstractTextReader> self(this);
    const QString suffix = QStringLiteral("pdf");
    const QString fileName =
        getSaveFileName(tr("ExportToPdfFile"), exportStartPath(proposedFileName, suffix),
                        QStringLiteral("PDF Files (*.pdf)"), suffix);
    if (!self || fileName.isEmpty())
        return;
    const QDateTime before = lastModified(fileName);
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(fileName);
    printer->setOutputFormat(QPrinter::PdfFormat);
    tryPrinting(*printer, tr("PdfPastLimit"),
                [this, printer, fileName, before, count = documentLength()](QTextDocument &pages) {
                    pages.print(printer.get());
                    // The printer reports no failure: a PDF was written only when the file is
                    // there, not empty, and new.
                    const QFileInfo written(fileName);
                    if (!written.exists() || written.size() == 0 ||
                        written.lastModified() == before) {
                        warnFileNotWritten(fileName);
                        return;
                    }
                    lastExportDirectory() = written.absolutePath();
                    emit exportBytesToPdfFile(count);
                });
}

void AbstractTextReader::print(const QString &documentName)
{
    DORVANEL_TRACE();
    Q_UNUSED(documentName)
    if (saysStillLayingOut())
        return;
    if (!body().inDocument()) {
        showWarning(tr("BodyNotPrinted"));
        return;
    }
    const QPointer<AbstractTextReader> self(this);
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!execPrintDialog(*printer) || !self)
        return;
    tryPrinting(*printer, tr("PrintPastLimit"),
                [this, printer, count = documentLength()](QTextDocument &pages) {
                    pages.print(printer.get());
                    emit printBytes(count);
                });
}

void AbstractTextReader::printPreview(const QString &documentName)
{
    DORVANEL_TRACE();
    Q_UNUSED(documentName)
    if (saysStillLayingOut())
        return;
    if (!body().inDocument()) {
        showWarning(tr("BodyNotPrinted"));
        return;
    }
    const auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    tryPrinting(*printer, tr("PrintPastLimit"),
                [this, printer, count = documentLength()](QTextDocument &) {
                    const QPointer<AbstractTextReader> self(this);
                    if (!execPrintPreview(*printer) || !self)
                        return;
                    emit printBytes(count);
                });
}

void AbstractTextReader::tryPrinting(const QPrinter &printer, const QString &pastLimit,
                                     std::function<void(QTextDocument &pages)> print)
{
    DORVANEL_TRACE();
    // What is printed is the text as it stands now, whatever the pane holds once the trial ended:
    // the selection when the printer's range asks for it, else the whole text.
    const QTextCursor cursor = textCursor();
    const bool selection = printer.printRange() == QPrinter::Selection && cursor.hasSelection();
    if (!mayWriteOut(selection))
        return;
    const QString markup = selection ? cursor.selection().toHtml() : body().markupAsItStands();
    trialprotocol::Request request = body().request(trialprotocol::Kind::Print, markup, view());
    request.pageLayout = printer.pageLayout();
    request.resolution = printer.resolution();
    LayoutTrial *const trial =
        m_printTrials.emplace_back(LayoutTrials::instance().start(request, trialLimit(), trialLane()))
            .get();
    connect(trial, &LayoutTrial::decided, this,
            [this, trial, pastLimit, markup, print = std::move(print)](const TrialVerdict &verdict) {
                // Each print asked is printed or said, whatever is asked meanwhile.
                for (auto it = m_printTrials.begin(); it != m_printTrials.end(); ++it) {
                    if (it->get() == trial) {
                        it->release()->deleteLater();
                        m_printTrials.erase(it);
                        break;
                    }
                }
                if (!verdict.laidOut()) {
                    const BodyLayout::Refusal refusal =
                        verdict.outcome == TrialVerdict::Outcome::NotStarted
                            ? BodyLayout::Refusal::NotStarted
                        : verdict.outcome == TrialVerdict::Outcome::Failed
                            ? BodyLayout::Refusal::Failed
                            : BodyLayout::Refusal::PastLimit;
                    const QString cause = causeOf(refusal);
                    showWarning(cause.isEmpty() ? pastLimit
                                                : tr("PagesNotLaidOut") + QLatin1Char(' ') + cause);
                    return;
                }
                // The pages are those of the text tried, read as the trial read it. A preview or
                // a warning runs a loop of its own, in which the window may be closed: the pane is
                // touched again only while it exists.
                const QPointer<AbstractTextReader> self(this);
                const std::shared_ptr<QTextDocument> pages = pagesOf(markup);
                const std::shared_ptr<QTextDocument> before = std::exchange(m_pages, pages);
                print(*pages);
                if (self)
                    m_pages = before;
            });
}

std::shared_ptr<QTextDocument> AbstractTextReader::pagesOf(const QString &markup) const
{
    const QTextDocument &shown = *shownDocument();
    auto pages = std::make_shared<TextDocument>();
    pages->layOutAs(shown);
    pages->setHtml(markup);
    return pages;
}

void AbstractTextReader::copyToClipboard()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { copyToClipboard(); }))
        return;
    if (layingOut() || !m_deferred.empty() || (m_copyAvailable && writingOutChecked())) {
        defer([this] { copyNow(); }, true);
        return;
    }
    copyNow();
}

void AbstractTextReader::copyNow()
{
    if (!m_copyAvailable || !mayWriteOut(true))
        return;
    clipboardWritten();
    const QString selected = textCursor().selectedText();
    copy();
    emit copyBytesToClipboard(lengthOf(selected));
}

void AbstractTextReader::selectAll()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { selectAll(); }))
        return;
    if (layingOut() || !m_deferred.empty()) {
        defer([this] { QTextEdit::selectAll(); }, false);
        return;
    }
    QTextEdit::selectAll();
}

bool AbstractTextReader::layingOut() const
{
    const BodyLayout::State state = body().state();
    return m_pending == nullptr &&
           (state == BodyLayout::State::Trying || state == BodyLayout::State::TextTrying);
}

bool AbstractTextReader::writingOutChecked() const
{
    const BodyLayout &shown = body();
    return shown.inDocument() && !shown.serialisable() && !shown.serialiseRefused() &&
           shown.checking();
}

bool AbstractTextReader::saysStillLayingOut()
{
    if (!layingOut())
        return false;
    showWarning(tr("StillLayingOut"));
    return true;
}

void AbstractTextReader::defer(std::function<void()> action, bool writesOut)
{
    m_deferred.push_back({std::move(action), writesOut});
    runDeferredSoon();
}

void AbstractTextReader::runDeferredSoon()
{
    if (m_deferred.empty() || m_deferredSoon)
        return;
    m_deferredSoon = true;
    QMetaObject::invokeMethod(this, [this] {
        m_deferredSoon = false;
        runDeferred();
    }, Qt::QueuedConnection);
}

void AbstractTextReader::runDeferred()
{
    if (m_deferred.empty() || layingOut())
        return;
    // Not shown after all: the notice says why, and nothing is done with what it does not hold.
    if (!body().inDocument()) {
        m_deferred.clear();
        return;
    }
    if (m_deferred.front().writesOut && writingOutChecked())
        return;
    const std::function<void()> action = std::move(m_deferred.front().action);
    m_deferred.pop_front();
    // One at a time, as the user asked them: the next in an event of its own.
    const QPointer<AbstractTextReader> self(this);
    action();
    if (self)
        runDeferredSoon();
}

namespace {

// Whether the key moves the caret, selects or copies: what a key does in a pane that holds no
// text yet, and does once it holds it. A read-only pane takes space and backspace for a page down
// and up.
bool movesSelectsOrCopies(const QKeyEvent &event, bool readOnly)
{
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Copy,
        QKeySequence::SelectAll,
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextLine,
        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextPage,
        QKeySequence::MoveToPreviousPage,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextLine,
        QKeySequence::SelectPreviousLine,
        QKeySequence::SelectNextPage,
        QKeySequence::SelectPreviousPage,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
    };
    if (readOnly && event.modifiers() == Qt::NoModifier &&
        (event.key() == Qt::Key_Space || event.key() == Qt::Key_Backspace))
        return true;
    return std::any_of(std::begin(keys), std::end(keys),
                       [&event](QKeySequence::StandardKey key) { return event.matches(key); });
}

} // namespace

void AbstractTextReader::keyPressEvent(QKeyEvent *event)
{
    // Behind a paste or a drop still tried, every key waits its turn; the paste key pastes what
    // the clipboard holds now, as it would now.
    if (body().waitsInTurn()) {
        event->accept();
        if (event->matches(QKeySequence::Paste)) {
            pasteInTurn([this](const QMimeData &source) {
                if (!isReadOnly())
                    insertFromMimeData(&source);
            });
            return;
        }
        const std::shared_ptr<QKeyEvent> later(event->clone());
        waitsItsTurn([this, later] { keyPressEvent(later.get()); });
        return;
    }
    const bool copies = event->matches(QKeySequence::Copy);
    if (movesSelectsOrCopies(*event, isReadOnly()) &&
        (layingOut() || !m_deferred.empty() ||
         (copies && textCursor().hasSelection() && writingOutChecked()))) {
        std::shared_ptr<QKeyEvent> key(event->clone());
        defer([this, key] { takeKey(key.get()); }, copies);
        event->accept();
        return;
    }
    takeKey(event);
}

void AbstractTextReader::takeKey(QKeyEvent *event)
{
    // Nothing leaves the pane that the window may not write out: a copy says why.
    if (event->matches(QKeySequence::Copy) && textCursor().hasSelection() && !mayWriteOut(true)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut))
        clipboardWritten();
    QTextEdit::keyPressEvent(event);
}

void AbstractTextReader::updateCopyAvailable(bool available)
{
    DORVANEL_TRACE();
    m_copyAvailable = available;
}

void AbstractTextReader::mouseMoveEvent(QMouseEvent *event)
{
    const windowteardown::NestedLoopGuard dragRuns(*this);
    QTextEdit::mouseMoveEvent(event);
}

void AbstractTextReader::focusInEvent(QFocusEvent *event)
{
    DORVANEL_TRACE();
    emit focusIn(event);
    QTextEdit::focusInEvent(event);
}

QString AbstractTextReader::getSaveFileName(const QString &caption, const QString &startPath,
                                            const QString &filter, const QString &suffix)
{
    DORVANEL_TRACE();
    // The dialog is given the directory alone and then the file by its whole path: given the
    // file's path, or its name alone, it would read a name with ":" as a path of its own.
    const QFileInfo start(startPath);
    const bool named = !start.isDir();
    const QPointer<QFileDialog> dialog =
        new QFileDialog(this, caption, named ? start.path() : startPath, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (named)
        dialog->selectFile(startPath);
    // A bare name gets the filter's suffix here, so the overwrite question names the real file.
    dialog->setDefaultSuffix(suffix);
    const int result = dialog->exec();
    if (!dialog)
        return QString();
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

bool AbstractTextReader::execPrintDialog(QPrinter &printer)
{
    DORVANEL_TRACE();
    const QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, this);
    // Printing goes to a printer only: a PDF is written by the export command alone.
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, textCursor().hasSelection());
    dialog->setWindowTitle(tr("PrintDialog"));
    const int result = dialog->exec();
    if (!dialog)
        return false;
    delete dialog.data();
    return result == QDialog::Accepted;
}

bool AbstractTextReader::execPrintPreview(QPrinter &printer)
{
    DORVANEL_TRACE();
    const QPointer<QDialog> dialog = new QDialog(this);
    dialog->setWindowTitle(tr("PrintPreviewDialog"));
    auto *preview = new QPrintPreviewWidget(&printer, dialog);
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &AbstractTextReader::printPane,
            Qt::DirectConnection);
    auto *printButton = new QPushButton(tr("PrintPreviewPrint"), dialog);
    auto *closeButton = new QPushButton(Linguist::tr("Close"), dialog);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(preview);
    layout->addLayout(buttons);
    // Print runs the same print dialog as the pane's own print command, then prints the pages
    // once they passed their trial (the dialog may have changed them).
    connect(printButton, &QPushButton::clicked, dialog, [this, dialog, preview, &printer] {
        if (!execPrintDialog(printer) || !dialog)
            return;
        // The printer lives while the dialog runs: the pages are printed only while it does.
        tryPrinting(printer, tr("PrintPastLimit"), [dialog, preview](QTextDocument &) {
            if (!dialog)
                return;
            preview->print();
            dialog->accept();
        });
    });
    connect(closeButton, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->resize(previewSize(*dialog, printer));
    const int result = dialog->exec();
    if (!dialog)
        return false;
    delete dialog.data();
    return result == QDialog::Accepted;
}

void AbstractTextReader::printPane(QPrinter *printer)
{
    DORVANEL_TRACE();
    // Only pages a trial passed are printed.
    if (m_pages != nullptr)
        m_pages->print(printer);
}

void AbstractTextReader::warnFileNotWritten(const QString &fileName)
{
    DORVANEL_TRACE();
    showWarning(tr("FileNotWritten").arg(QFileInfo(fileName).absoluteFilePath()));
}

void AbstractTextReader::showWarning(const QString &text)
{
    DORVANEL_TRACE();
    showWarningBox(this, text);
}

unsigned int AbstractTextReader::documentLength() const
{
    return lengthOf(shownDocument()->toPlainText());
}
