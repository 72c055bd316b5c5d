/*
 * Runs the window in which one document is read, edited, saved, compared with its older revisions
 * and given web page attachments. The governing descriptor decides which actions, bars and docks
 * work, and starts a countdown. Two text documents take turns in one editor pane: the live text,
 * which is what gets saved, and the text of a chosen revision. Changes go out through send, which
 * marks this window as the sender; the reply arrives before send returns and leaves its outcome in
 * m_change, which the caller then checks. Message boxes and requests can outlive the window, so a
 * guarded pointer to it is tested after each.
 */
#include "client/documents/documenteditorview.h"

#include <array>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>

#include "deletedocumentwebpagereply3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"

#include "client/documents/documentreads.h"
#include "client/documents/urldockwidget.h"
#include "client/documents/urllistwidget.h"
#include "library/common/ercode.h"
#include "library/common/evcode.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/replyreading.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/textpanes/documenteditoroptions.h"
#include "library/gui/textpanes/documenteditoroptionsdialog.h"
#include "library/services/linguist.h"
#include "library/gui/gonerecords.h"
#include "library/gui/menutext.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/sessionduration.h"
#include "library/services/settings.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/sharedicon.h"
#include "library/gui/warningbox.h"
#include "library/gui/writechecks.h"
#include "library/network/servertransaction.h"
#include "library/records/permissionreader.h"
#include "library/records/permissionwriter.h"

namespace {

using View = DocumentEditorView;
namespace opcode = common::opcode;
namespace variant = common::opcode::variant;
using Options = DocumentEditorOptions;

constexpr common::Opcode plain = variant::Plain;
// Saves just as the plain code does, but the different minor code comes back with the reply and
// tells updateDocumentReplyHandler to close the window.
constexpr common::Opcode saveOnClose = variant::UpdateDocument::SaveOnClose;

using Permission = records::DocumentPermission;

// The open bounds that stand for "no limit" in a period.
constexpr char earliest[] = "1400-01-01 00:00:00";
constexpr char latest[] = "9999-12-31 00:00:00";

// Whether a revision time lies within the range the program reads.
bool withinRange(const boost::posix_time::ptime &time)
{
    using boost::posix_time::ptime;
    using boost::gregorian::date;
    // Both bounds are included. The upper one is midnight of 9999-12-31 plus 24 hours less one
    // microsecond, that is 9999-12-31 23:59:59.999999, so the whole last day counts.
    static const ptime first(date(1400, 1, 1));
    static const ptime last = ptime(date(9999, 12, 31)) + boost::posix_time::hours(24) -
                              boost::posix_time::microseconds(1);
    // Special values (not a date, the infinities) are ruled out before the comparisons.
    return !time.is_special() && time >= first && time <= last;
}

// How an attachment change ended: by its reply where it has one (a description changed, a page
// deleted), by the pair alone for a page attached.
common::ChangeResult attachmentChangeResult(common::Opcode majorOpcode, common::Ercode majorErcode,
                                            common::Ercode minorErcode,
                                            const std::string &replyBytes)
{
    using namespace yvex::data;
    if (majorOpcode == opcode::UpdateDocumentWebpage)
        return common::readChangeReply<UpdateDocumentWebpageReply>(majorErcode, minorErcode,
                                                                   replyBytes);
    if (majorOpcode == opcode::DeleteDocumentWebpage)
        return common::readChangeReply<DeleteDocumentWebpageReply>(majorErcode, minorErcode,
                                                                   replyBytes);
    // Only the insert gets here, as receiveReply calls this for the three attachment opcodes
    // alone.
    return common::resultOfPair(majorErcode, minorErcode);
}

// A document body is UTF-8, whatever its markup declares.
QString bodyText(const std::string &body)
{
    return QString::fromStdString(body);
}

} // namespace

// One pointer for all editors: a window compares it with itself to tell its own replies from those
// another window caused. It is guarded, so it reads null when the sending window is destroyed
// meanwhile.
QPointer<DocumentEditorView> DocumentEditorView::s_sender;

// Without a separate gate the document's own descriptor governs the window. The other constructor
// takes the gate apart from the document, for a document opened through a key.
DocumentEditorView::DocumentEditorView(const yvex::data::Document &document, QWidget *parent)
    : DocumentEditorView(document, document.document_security_descriptor(), parent)
{
}

DocumentEditorView::DocumentEditorView(const yvex::data::Document &document,
                                       const yvex::data::SecurityDescriptor &gate, QWidget *parent)
    : TextEditorView<DocumentEditor>(parent), m_document(document), m_gate(gate),
      m_liveTextDocument(new TextDocument(this)), m_urlDockWidget(new UrlDockWidget(this)),
      m_revisionHistoryDockWidget(new QDockWidget(this)), m_revisionListWidget(new QListWidget),
      m_sessionDuration(new SessionDuration(this)), m_revisionTextDocument(new TextDocument(this))
{
    DORVANEL_TRACE();
    // Options follows the editor's own tools, after a separator.
    const ActionRow<View> rows[] = {
        {&View::m_optionsAction,
         {ToolsMenu, {"Linguist", "Options"}, nullptr, {}, {}, actionflag::SeparatorBefore},
         &View::options},
    };
    // Fills m_optionsAction, which enableActions uses when setSecurity runs at the end of this
    // constructor.
    actionBuilder(this).build(*this, rows);
    initializeWindow();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeTableMenu();
    initializeInsertMenu();
    initializeFormatMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeFormattingToolBar();
    initializeIconToolBar();
    initializeDocumentEditor();
    initializeUrlAttachmentsDockWidget();
    initializeRevisionHistoryDockWidget();
    setDockTitles();
    initializeRevisionTextSecurityDescriptor();
    updateOptions();
    // Must follow updateOptions, which shows the attachments dock by the option alone; this call
    // also asks for the View permission. It needs the menus, bars and docks to exist, as it
    // switches each of them.
    setSecurity(m_gate);
}

// The disconnect reaches children at every depth. Without it, a child destroyed later by the base
// classes could still call a slot of this class when m_document and the other members are already
// gone.
DocumentEditorView::~DocumentEditorView()
{
    DORVANEL_TRACE();
    // The children go after this class's part: none of their last signals may reach it.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
    // Ended here, while the members of this class still exist.
    delete m_sessionDuration;
}

bool DocumentEditorView::isOwner() const
{
    // Read from the record and not from the gate, so a user who holds a key to the document is not
    // its owner. Ownership opens the revision history, the options and the editing of attachments.
    return Registry::instance().user().user_id() == m_document.document_user_id();
}

bool DocumentEditorView::isRevisionView() const
{
    // The document set in the pane is the only sign of the mode; there is no separate flag to keep
    // in step with it.
    return m_editor->document() == m_revisionTextDocument;
}

// ---------------------------------------------------------------------------------------------
// Construction.

void DocumentEditorView::initializeWindow()
{
    DORVANEL_TRACE();
    setCaption(false);
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_text.png")));
    setCentralWidget(m_editor);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480),
                                             QPoint(64, 48));
    // A lambda, because triggered carries a bool that would otherwise arrive as saveDocument's
    // minor opcode. The plain code leaves the window open after the save.
    connect(saveAction(), &QAction::triggered, this, [this] { saveDocument(plain); });
    connect(exportToTextFileAction(), &QAction::triggered, this, &View::exportDocumentToTextFile);
    connect(exportToPdfFileAction(), &QAction::triggered, this, &View::exportDocumentToPdfFile);
    connect(printAction(), &QAction::triggered, this, &View::printDocument);
    connect(printPreviewAction(), &QAction::triggered, this, &View::printPreviewDocument);
    connect(cutAction(), &QAction::triggered, this, &View::cutDocumentToClipboard);
    connect(copyAction(), &QAction::triggered, this, &View::copyDocumentToClipboard);
    connect(pasteAction(), &QAction::triggered, this, &View::pasteDocumentFromClipboard);

    // Each transfer makes a round trip. The action's slot emits a signal to the editor, the editor
    // does the work and answers with a count, and the slot that takes the count sends the log
    // event. An action that ends without that answer is therefore not logged.
    DocumentEditor *e = m_editor;
    connect(this, &View::exportToTextFile, e, &AbstractTextReader::exportToTextFile);
    connect(this, &View::exportToPdfFile, e, &AbstractTextReader::exportToPdfFile);
    connect(this, &View::print, e, &AbstractTextReader::print);
    connect(this, &View::printPreview, e, &AbstractTextReader::printPreview);
    connect(this, &View::cutToClipboard, e, &AbstractTextEditor::cutToClipboard);
    connect(this, &View::copyToClipboard, e, &AbstractTextReader::copyToClipboard);
    connect(this, &View::pasteFromClipboard, e, &AbstractTextEditor::pasteFromClipboard);
    connect(e, &AbstractTextReader::exportBytesToTextFile, this, &View::exportBytesToTextFile);
    connect(e, &AbstractTextReader::exportBytesToPdfFile, this, &View::exportBytesToPdfFile);
    connect(e, &AbstractTextReader::printBytes, this, &View::printBytes);
    connect(e, &AbstractTextReader::copyBytesToClipboard, this, &View::copyBytesToClipboard);
    connect(e, &AbstractTextEditor::cutBytesToClipboard, this, &View::cutBytesToClipboard);
    connect(e, &AbstractTextEditor::pasteBytesFromClipboard, this, &View::pasteBytesFromClipboard);
}

void DocumentEditorView::initializeEditMenu()
{
    DORVANEL_TRACE();
    TextEditorView<DocumentEditor>::initializeEditMenu();
}

void DocumentEditorView::initializeFormattingToolBar()
{
    TextEditorView<DocumentEditor>::initializeFormattingToolBar();
}

void DocumentEditorView::initializeIconToolBar()
{
    TextEditorView<DocumentEditor>::initializeIconToolBar();
}

void DocumentEditorView::initializeViewMenu()
{
    DORVANEL_TRACE();
    TextEditorView<DocumentEditor>::initializeViewMenu();
    // These are Qt's own toggle actions, so a check mark follows its bar or dock however that was
    // shown or hidden. They are also the actions that setDockWidgetsEnabled switches off.
    const struct
    {
        QAction *toggle;
        const char *statusTipId;
    } toggles[] = {
        {standardToolBar()->toggleViewAction(), "ViewStandardToolBarStatusTip"},
        {formattingToolBar()->toggleViewAction(), "ViewFormattingToolBarStatusTip"},
        {iconToolBar()->toggleViewAction(), "ViewIconToolBarStatusTip"},
        {m_urlDockWidget->toggleViewAction(), "ViewUrlAttachmentsDockWidgetStatusTip"},
        {m_revisionHistoryDockWidget->toggleViewAction(), "ViewRevisionHistoryDockWidgetStatusTip"},
    };
    for (const auto &entry : toggles) {
        entry.toggle->setStatusTip(tr(entry.statusTipId));
        viewMenu()->addAction(entry.toggle);
    }
}

void DocumentEditorView::initializeDocumentEditor()
{
    DORVANEL_TRACE();
    // The live document goes into the pane before the body is shown, so that the text lands in it.
    m_editor->setDocument(m_liveTextDocument);
    m_editor->showHtml(bodyText(m_document.document_body()));
    // Loading is not an edit: with the flag left set, the caption would carry its mark and closing
    // would ask about changes the user never made.
    m_liveTextDocument->setModified(false);
    m_editor->setFocus();
    // Connected after the reset above, and to the live document only, so text loaded into the
    // revision document never marks the caption.
    connect(m_liveTextDocument, &QTextDocument::modificationChanged, this, &View::modificationChanged);
}

void DocumentEditorView::initializeUrlAttachmentsDockWidget()
{
    DORVANEL_TRACE();
    m_urlDockWidget->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_urlDockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::BottomDockWidgetArea, m_urlDockWidget);
    // The toggle going on is what fills the list: toggleUrlAttachments reads the attachments then,
    // and nothing else does. It has to be connected before the dock is first shown.
    connect(m_urlDockWidget->toggleViewAction(), &QAction::toggled, this, &View::toggleUrlAttachments);
    connect(m_urlDockWidget, qOverload<const Url &>(&UrlDockWidget::loadUrl), this, &View::loadUrl);
    connect(m_urlDockWidget, &UrlDockWidget::newUrl, this, &View::newUrl);
    connect(m_urlDockWidget, qOverload<const Url &>(&UrlDockWidget::editUrl), this, &View::editUrl);
    connect(m_urlDockWidget, qOverload<QListWidgetItem *>(&UrlDockWidget::removeUrl), this,
            &View::removeUrl);
    connect(this, &View::addUrl, m_urlDockWidget, qOverload<const Url &>(&UrlDockWidget::addUrl));
}

void DocumentEditorView::initializeRevisionHistoryDockWidget()
{
    DORVANEL_TRACE();
    m_revisionHistoryDockWidget->setWidget(m_revisionListWidget);
    m_revisionHistoryDockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::LeftDockWidgetArea, m_revisionHistoryDockWidget);
    connect(m_revisionHistoryDockWidget->toggleViewAction(), &QAction::toggled, this,
            &View::toggleRevisionHistory);
    // The revision shown follows the highlighted one however it was chosen (a click, the arrow
    // keys, a keyboard search).
    connect(m_revisionListWidget, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the list, or letting go of a highlight, also ends here, with nothing selected;
        // that must not start a read.
        const QList<QListWidgetItem *> selected = m_revisionListWidget->selectedItems();
        if (selected.size() == 1)
            revisionClicked(selected.front());
    });
}

void DocumentEditorView::initializeRevisionTextSecurityDescriptor()
{
    // A descriptor built on this side for looking at old text: it can be read and copied, but not
    // changed, exported or printed. Each bit is written, the refused ones too, so nothing depends
    // on how an unset bit reads. The session duration stays unset, which has no effect because the
    // countdown has already started from the gate.
    yvex::data::SecurityDescriptor descriptor;
    PermissionWriter writer(&descriptor);
    writer.setPermission(Permission::View, true);
    writer.setPermission(Permission::CopyToClipboard, true);
    for (const Permission::Bit bit :
         {Permission::Update, Permission::CopyFromClipboard, Permission::ExportToTextFile,
          Permission::ExportToPdfFile, Permission::Print})
        writer.setPermission(bit, false);
    m_revisionTextSecurityDescriptor = descriptor;
}

// ---------------------------------------------------------------------------------------------
// Security, options and caption.

void DocumentEditorView::setSecurity(const yvex::data::SecurityDescriptor &descriptor)
{
    // Called at construction with the gate, then with the revision descriptor when the history
    // opens and with the gate again when it closes. It has to work in both directions, which is
    // why it sets everything anew instead of adding to what was there.
    DORVANEL_TRACE();
    const PermissionReader grants(&descriptor);
    if (grants.hasPermission(Permission::View)) {
        m_editor->show();
        if (grants.hasPermission(Permission::Update)) {
            // In Qt, setReadOnly chooses interaction flags of its own, so the flags have to be set
            // after it, here and in the branch below.
            m_editor->setReadOnly(false);
            m_editor->setTextInteractionFlags(Qt::TextEditorInteraction);
        } else {
            m_editor->setReadOnly(true);
            // Without the copy permission the text cannot even be selected, as a selection is the
            // first step of a copy.
            m_editor->setTextInteractionFlags(grants.hasPermission(Permission::CopyToClipboard)
                                                  ? Qt::TextSelectableByMouse
                                                  : Qt::NoTextInteraction);
        }
    } else {
        m_editor->hide();
    }
    // Each group is first switched off as a whole and then switched on where the descriptor grants
    // it. Otherwise an action granted by the previous descriptor would stay usable under a
    // stricter one.
    setToolBarsEnabled(false);
    enableToolBars(descriptor);
    setDockWidgetsEnabled(false);
    enableDockWidgets(descriptor);
    setActionsEnabled(false);
    enableActions(descriptor);
    // Kept for saveDocument. It is false while a revision is shown, so no save can start from that
    // view.
    m_updateGranted = grants.hasPermission(Permission::Update);
    // Started once in the window's life. The history can be opened and closed at will, and each
    // time brings a call here; restarting the countdown would give the user fresh time.
    if (!m_countdownStarted) {
        m_countdownStarted = true;
        m_sessionDuration->initializeStatus(descriptor.session_duration());
    }
}

void DocumentEditorView::enableToolBars(const yvex::data::SecurityDescriptor &descriptor)
{
    const PermissionReader grants(&descriptor);
    // The bars serve editing, so a window that can only be read leaves them disabled, as
    // setSecurity just made them.
    if (!grants.hasPermission(Permission::View) || !grants.hasPermission(Permission::Update))
        return;
    const struct
    {
        QToolBar *bar;
        Options::Option display;
    } bars[] = {{standardToolBar(), Options::StandardToolBarDisplay},
                {formattingToolBar(), Options::FormattingToolBarDisplay},
                {iconToolBar(), Options::IconToolBarDisplay}};
    for (const auto &entry : bars) {
        entry.bar->setEnabled(true);
        // A tool bar that the options leave out of the window is never shown loose.
        entry.bar->setVisible(toolBarArea(entry.bar) != Qt::NoToolBarArea && Options::flag(entry.display));
    }
}

void DocumentEditorView::setDockWidgetsEnabled(bool enabled)
{
    for (QDockWidget *dock : {static_cast<QDockWidget *>(m_urlDockWidget), m_revisionHistoryDockWidget}) {
        dock->setEnabled(enabled);
        // The toggle has a state of its own: with only the dock disabled, the View menu could
        // still open it.
        dock->toggleViewAction()->setEnabled(enabled);
    }
}

void DocumentEditorView::enableDockWidgets(const yvex::data::SecurityDescriptor &descriptor)
{
    // The two docks follow different rules. The history is for the owner alone, whatever the
    // descriptor grants. The attachments are shown to whoever may view the document, but only the
    // owner can change them.
    const bool owner = isOwner();
    m_revisionHistoryDockWidget->setEnabled(owner);
    m_revisionHistoryDockWidget->toggleViewAction()->setEnabled(owner);
    m_urlDockWidget->setReadOnly(!owner);
    const bool view = PermissionReader(&descriptor).hasPermission(Permission::View);
    m_urlDockWidget->setEnabled(view);
    m_urlDockWidget->toggleViewAction()->setEnabled(view);
    // Applied at each change of descriptor, so opening or closing the history also puts this dock
    // back to what the option says.
    m_urlDockWidget->setVisible(view && Options::flag(Options::UrlAttachmentsDockWidgetDisplay));
}

void DocumentEditorView::enableActions(const yvex::data::SecurityDescriptor &descriptor)
{
    const PermissionReader grants(&descriptor);
    // Set before the return below, since it depends on ownership and not on a permission to view.
    m_optionsAction->setEnabled(isOwner());
    if (!grants.hasPermission(Permission::View))
        return;
    const bool update = grants.hasPermission(Permission::Update);
    findAction()->setEnabled(true);
    // Cutting both copies and changes the text, so it takes two permissions: with copy but no
    // update, Copy is enabled and Cut stays disabled. Pasting likewise needs update as well as its
    // own permission.
    if (grants.hasPermission(Permission::CopyToClipboard)) {
        selectAllAction()->setEnabled(true);
        copyAction()->setEnabled(true);
        cutAction()->setEnabled(update);
    }
    pasteAction()->setEnabled(update && grants.hasPermission(Permission::CopyFromClipboard));
    exportToTextFileAction()->setEnabled(grants.hasPermission(Permission::ExportToTextFile));
    exportToPdfFileAction()->setEnabled(grants.hasPermission(Permission::ExportToPdfFile));
    printAction()->setEnabled(grants.hasPermission(Permission::Print));
    // A preview falls under the print permission, having none of its own.
    printPreviewAction()->setEnabled(grants.hasPermission(Permission::Print));
    // What follows changes the text or saves it, and stays disabled without the update permission.
    if (!update)
        return;
    for (QAction *action :
         {saveAction(), undoAction(), redoAction(), replaceAction(), insertHorizontalRulerAction(),
          insertPictureAction(), insertTableAction(), insertTextListCircleAction(),
          insertTextListDiscAction(), insertTextListSquareAction(), insertTextListDecimalAction(),
          insertTextListUpperAlphaAction(), insertTextListLowerAlphaAction(),
          insertTextListUpperRomanAction(), insertTextListLowerRomanAction(), boldAction(),
          italicAction(), underlineAction(), alignLeftAction(), alignCenterAction(),
          alignRightAction(), alignJustifyAction(), noTextListAction(), textListCircleAction(),
          textListDiscAction(), textListSquareAction(), textListDecimalAction(),
          textListUpperAlphaAction(), textListLowerAlphaAction(), textListUpperRomanAction(),
          textListLowerRomanAction(), checkSpellingAction()})
        action->setEnabled(true);
    for (QWidget *box : {static_cast<QWidget *>(fontComboBox()), static_cast<QWidget *>(fontSizeComboBox()),
                         static_cast<QWidget *>(fontColorComboBox()),
                         static_cast<QWidget *>(iconGroupComboBox()),
                         static_cast<QWidget *>(iconSizeComboBox()),
                         static_cast<QWidget *>(iconSelectionToolButton())})
        box->setEnabled(true);
    setIconMemoryToolButtonsEnabled(true);
}

void DocumentEditorView::updateOptions()
{
    DORVANEL_TRACE();
    const struct
    {
        QToolBar *bar;
        Options::Option area;
        Options::Option brk;
        Options::Option display;
    } bars[] = {
        {standardToolBar(), Options::StandardToolBarArea, Options::StandardToolBarBreak,
         Options::StandardToolBarDisplay},
        {formattingToolBar(), Options::FormattingToolBarArea, Options::FormattingToolBarBreak,
         Options::FormattingToolBarDisplay},
        {iconToolBar(), Options::IconToolBarArea, Options::IconToolBarBreak, Options::IconToolBarDisplay},
    };
    // The values are Qt's single areas (left 1, right 2, top 4, bottom 8), the same numbers for
    // tool bars and docks. A stored 0, or a mixture such as 3, names no single place and leaves
    // the bar or dock out of the window.
    const auto placeable = [](int area) { return area == 1 || area == 2 || area == 4 || area == 8; };
    // Everything is taken out before anything is put back, so the result depends on the options
    // alone and not on the earlier layout. A bar whose new area is not placeable would otherwise
    // stay where it was.
    for (const auto &entry : bars)
        removeToolBar(entry.bar);
    removeDockWidget(m_urlDockWidget);
    // Removing a dock hides it. If the history is open, its toggle then goes off and
    // toggleRevisionHistory brings back the live text and the gate.
    removeDockWidget(m_revisionHistoryDockWidget);
    for (const auto &entry : bars) {
        const int area = Options::area(entry.area);
        if (!placeable(area))
            continue;
        addToolBar(static_cast<Qt::ToolBarArea>(area), entry.bar);
        // The break comes after the bar, so the next bar added to the same area starts a new line.
        if (Options::flag(entry.brk))
            addToolBarBreak(static_cast<Qt::ToolBarArea>(area));
    }
    const struct
    {
        QDockWidget *dock;
        Options::Option area;
    } docks[] = {{m_urlDockWidget, Options::UrlAttachmentsDockWidgetArea},
                 {m_revisionHistoryDockWidget, Options::RevisionHistoryDockWidgetArea}};
    for (const auto &entry : docks) {
        const int area = Options::area(entry.area);
        if (placeable(area))
            addDockWidget(static_cast<Qt::DockWidgetArea>(area), entry.dock);
    }
    // Removal hid the bars, so their visibility is set once they are all in place; one without a
    // valid area stays hidden.
    for (const auto &entry : bars)
        entry.bar->setVisible(placeable(Options::area(entry.area)) && Options::flag(entry.display));
    m_urlDockWidget->setVisible(Options::flag(Options::UrlAttachmentsDockWidgetDisplay));
    // No option opens the history: opening it swaps the text in the pane and reads the revisions
    // from the server.
    m_revisionHistoryDockWidget->hide();
}

void DocumentEditorView::setCaption(bool modified)
{
    const QString name = QString::fromStdString(m_document.document_name());
    // Both values go in with one call of arg, so a document name that contains %2 is not mistaken
    // for a placeholder. A document named Plan shows as Plan* while it has unsaved changes.
    const QString title = modified ? QStringLiteral("%1%2").arg(name, QStringLiteral("*")) : name;
    setWindowCaption(title, QString::fromStdString(network::ServerTransaction::serverName()), QString());
}

void DocumentEditorView::setDockTitles()
{
    // The titles carry the document's name, so a rename has to call this again.
    const QString name = QString::fromStdString(m_document.document_name());
    menutext::setDockTitle(*m_urlDockWidget,
                           QStringLiteral("%1 %2 %3").arg(tr("UrlAttachments"), tr("for"), name));
    menutext::setDockTitle(*m_revisionHistoryDockWidget,
                           QStringLiteral("%1 %2 %3").arg(tr("RevisionHistory"), tr("for"), name));
}

void DocumentEditorView::modificationChanged(bool changed)
{
    setCaption(changed);
}

void DocumentEditorView::options()
{
    DORVANEL_TRACE();
    // Each exec below runs an event loop in which the window can be closed and destroyed, and its
    // child dialogs with it. The window and the dialog are therefore held by guarded pointers and
    // tested before further use; deleting a null pointer does nothing.
    const QPointer<DocumentEditorView> self(this);
    const QPointer<DocumentEditorOptionsDialog> dialog = new DocumentEditorOptionsDialog(this);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr;
    delete dialog.data();
    if (!accepted || self == nullptr)
        return;
    const QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, windowTitle(),
                                                      tr("ApplyUpdatedOptions?"),
                                                      QMessageBox::Yes | QMessageBox::No, this);
    box->setDefaultButton(QMessageBox::No);
    const int answer = box->exec();
    delete box.data();
    if (self == nullptr || answer != QMessageBox::Yes)
        return;
    // Nothing is applied here. The document editor manager turns this request into an event, and
    // updateOptions runs when that event comes back to the windows, this one included.
    emit deliverRequest(opcode::DocumentEditorOptions, plain, std::string());
}

// ---------------------------------------------------------------------------------------------
// Bus traffic.

bool DocumentEditorView::send(common::Opcode major, common::Opcode minor,
                              const google::protobuf::MessageLite &request)
{
    // A request that cannot be serialized returns false just as a vanished window does: in both
    // cases the caller must stop, and m_change says nothing about this request.
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return false;
    // Sends can nest, as a reply handler in one window may cause another to send. The previous
    // sender is put back afterwards, so the outer send still recognises its own reply.
    const QPointer<DocumentEditorView> before = s_sender;
    const QPointer<DocumentEditorView> self(this);
    s_sender = this;
    // Cleared first, so that a failure found after the send belongs to this request and not to an
    // earlier one.
    m_change.reset();
    emit deliverRequest(major, minor, bytes);
    // Runs even if this window was destroyed during the emit, which works because the pointer is
    // static; members must not be touched from here on until self has been tested.
    s_sender = before;
    return self != nullptr;
}

void DocumentEditorView::warn(const char *textId)
{
    showWarningBox(this, tr(textId));
}

void DocumentEditorView::warnFailedChange(const common::FailureTexts &texts)
{
    // The callers give their three texts in the order refused, unanswered, unreadable, and the
    // recorded outcome picks one.
    warn(m_change.text(texts));
}

void DocumentEditorView::receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode,
                                      const std::string &event)
{
    Q_UNUSED(minorEvcode);
    Q_UNUSED(event);
    if (majorEvcode == common::evcode::UpdateDocumentEditorOptions) {
        // The options are the owner's, so a window on someone else's document keeps its layout.
        if (isOwner())
            updateOptions();
    } else if (majorEvcode == common::evcode::Timeout) {
        m_sessionDuration->timeoutEventHandler();
    }
}

void DocumentEditorView::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request, common::Ercode majorErcode,
                                      common::Ercode minorErcode, const std::string &reply)
{
    // Handled whoever sent it: a rename or a move made in another window also has to reach the
    // record held here.
    if (majorOpcode == opcode::UpdateDocument) {
        updateDocumentReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        return;
    }
    // The attachments' changes: a refusal of this window's own is said by the sender.
    const bool attachment = majorOpcode == opcode::InsertDocumentWebpage ||
                            majorOpcode == opcode::UpdateDocumentWebpage ||
                            majorOpcode == opcode::DeleteDocumentWebpage;
    // Recorded only while this window is sending; without the test, another editor's refused
    // change could be reported here.
    if (attachment && s_sender == this)
        m_change.record(attachmentChangeResult(majorOpcode, majorErcode, minorErcode, reply));
}

// Logs an operation with the record held here, which is the document as last opened or saved and
// not the text being edited, together with the editor's count. It goes out without send, so it
// leaves m_change and the sender mark alone, and its failure is not reported to the user.
template <class Request> void DocumentEditorView::audit(common::Opcode code, unsigned int count)
{
    Request request;
    *request.mutable_document() = m_document;
    request.set_size(static_cast<std::int32_t>(count));
    std::string bytes;
    if (request.SerializeToString(&bytes))
        emit deliverRequest(code, plain, bytes);
}

void DocumentEditorView::exportDocumentToTextFile()
{
    emit exportToTextFile(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::exportDocumentToPdfFile()
{
    emit exportToPdfFile(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::printDocument()
{
    emit print(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::printPreviewDocument()
{
    emit printPreview(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::cutDocumentToClipboard()
{
    emit cutToClipboard();
}

void DocumentEditorView::copyDocumentToClipboard()
{
    emit copyToClipboard();
}

void DocumentEditorView::pasteDocumentFromClipboard()
{
    emit pasteFromClipboard();
}

void DocumentEditorView::exportBytesToTextFile(unsigned int count)
{
    audit<yvex::data::LogEventExportDocumentToTextFileRequest>(opcode::LogEventExportDocumentToTextFile,
                                                               count);
}

void DocumentEditorView::exportBytesToPdfFile(unsigned int count)
{
    audit<yvex::data::LogEventExportDocumentToPdfFileRequest>(opcode::LogEventExportDocumentToPdfFile,
                                                              count);
}

void DocumentEditorView::printBytes(unsigned int count)
{
    audit<yvex::data::LogEventPrintDocumentRequest>(opcode::LogEventPrintDocument, count);
}

// Logged as a copy, because a cut puts the text on the clipboard in the same way.
void DocumentEditorView::cutBytesToClipboard(unsigned int count)
{
    audit<yvex::data::LogEventCopyDocumentToClipboardRequest>(opcode::LogEventCopyDocumentToClipboard,
                                                              count);
}

void DocumentEditorView::copyBytesToClipboard(unsigned int count)
{
    audit<yvex::data::LogEventCopyDocumentToClipboardRequest>(opcode::LogEventCopyDocumentToClipboard,
                                                              count);
}

void DocumentEditorView::pasteBytesFromClipboard(unsigned int count)
{
    audit<yvex::data::LogEventPasteDocumentFromClipboardRequest>(
        opcode::LogEventPasteDocumentFromClipboard, count);
}

// ---------------------------------------------------------------------------------------------
// Saving.

void DocumentEditorView::saveDocument(int minorOpcode)
{
    // Returning early leaves the modified flag as it is, and closeEvent relies on that: a text
    // still modified after this call was not saved. An unmodified text sends nothing.
    DORVANEL_TRACE();
    // A body the pane does not show as written is not the user's edit: the stored one stays.
    if (!m_editor->document()->isModified() || !m_updateGranted || !m_editor->showsAsWritten())
        return;
    const std::string html = m_editor->toHtml().toStdString();
    // The limit is on bytes of UTF-8 markup, not on the characters seen: an é counts as two, and
    // tags count too. The cast to a signed type keeps the subtraction in the message signed.
    const auto size = static_cast<long long>(html.size());
    if (size > maximumDocumentBytes) {
        const QPointer<QMessageBox> box = new QMessageBox(
            QMessageBox::Warning, QString(),
            tr("DocumentContainsExcessCharacters").arg(size - maximumDocumentBytes), QMessageBox::Ok,
            this);
        box->exec();
        delete box.data();
        return;
    }
    // The text goes onto the document as the server holds it now, so that what another client
    // changed meanwhile (a name, a place, a descriptor) stays. The close and the countdown must
    // know the outcome before they go on, so the read blocks, as the save does; made at once, the
    // save overtakes a rename or a move of the document that a browser is checking meanwhile,
    // which then reads the document again and keeps this text.
    const std::int32_t documentId = m_document.document_id();
    WriteChecks::instance().now(
        this, {WriteChecks::record<yvex::data::Document>(documentId)},
        [this, documentId, html, minorOpcode] {
            // Work in two steps: this function reads, and the function it returns writes, using
            // what was read. The markup is copied into both, so what gets saved is the text as it
            // stood when the save was asked for.
            const RecordRead<yvex::data::Document> read = documentreads::readDocument(documentId);
            return [this, read, html, minorOpcode] { takeSaveRead(read, html, minorOpcode); };
        });
}

void DocumentEditorView::takeSaveRead(const RecordRead<yvex::data::Document> &read,
                                      const std::string &html, int minorOpcode)
{
    // Without a record nothing is sent. Writing the copy held in m_document instead could bring
    // back an old name or folder, or a document that has been deleted.
    if (!read.record) {
        // The text stays here; the document leaves the browsers that still list it.
        if (read.gone())
            gonerecords::tell<yvex::data::Document>(m_document.document_id());
        warn(read.notWritten(
            {"SaveDocumentReadRefused", "SaveDocumentUnanswered", "SaveDocumentUnreadable"},
            "SaveDocumentGone"));
        return;
    }
    yvex::data::UpdateDocumentRequest request;
    *request.mutable_document() = *read.record;
    // Only the body is replaced. If another client renamed the document from A to B since it was
    // opened, the record sent carries B along with this window's text.
    request.mutable_document()->set_document_body(html);
    const QPointer<DocumentEditorView> self(this);
    // On success the reply handler has already run by the time send returns: it has stored the
    // record, cleared the modified flag and, for a save on close, called close. Only a failure is
    // left to report here.
    if (!send(opcode::UpdateDocument, minorOpcode, request) || self == nullptr)
        return;
    if (m_change.failed())
        warnFailedChange(
            {"SaveDocumentRefused", "SaveDocumentUnanswered", "SaveDocumentUnreadable"});
}

void DocumentEditorView::updateDocumentReplyHandler(common::Opcode majorOpcode,
                                                    common::Opcode minorOpcode,
                                                    const std::string &request,
                                                    common::Ercode majorErcode,
                                                    common::Ercode minorErcode,
                                                    const std::string &reply)
{
    if (majorOpcode != opcode::UpdateDocument)
        return;
    yvex::data::UpdateDocumentRequest updated;
    const common::ChangeResult result =
        common::readChangeReply<yvex::data::UpdateDocumentReply>(majorErcode, minorErcode, reply);
    // The update's data comes from the request, since that is where the written record is; the
    // reply serves to tell whether the server made the change.
    const bool took = result == common::ChangeResult::Made && updated.ParseFromString(request);
    const bool ownSave = minorOpcode == plain || minorOpcode == saveOnClose;
    // Recorded before the return below, because a refused save also ends there and its sender
    // still has to learn of it.
    if (ownSave && s_sender == this)
        m_change.record(result);
    if (!took || updated.document().document_id() != m_document.document_id())
        return;
    if (ownSave) {
        // The record saved, with its text, is the document's now.
        m_document = updated.document();
        // Needs the new m_document, as the caption takes its name from there, and the save may
        // have picked up a name changed elsewhere.
        setCaption(false);
        // Has to precede the close below. With the flag still set, closeEvent would ask about
        // changes that were just saved.
        m_editor->document()->setModified(false);
        if (minorOpcode == saveOnClose)
            close();
        return;
    }
    const common::Opcode rename = variant::UpdateDocument::Rename;
    const common::Opcode move = variant::UpdateDocument::Move;
    // Of a rename or a move only the name and the folder are taken over. The request holds a whole
    // record, but its body is not this window's text, and unsaved edits here must survive.
    if (minorOpcode != rename && minorOpcode != move)
        return;
    // Another window renamed or moved the document: the next save must not undo it.
    m_document.set_document_name(updated.document().document_name());
    m_document.set_document_folder_id(updated.document().document_folder_id());
    // The mark in the caption follows the live text, even while a revision fills the pane.
    setCaption(m_liveTextDocument->isModified());
    setDockTitles();
}

void DocumentEditorView::closeEvent(QCloseEvent *event)
{
    DORVANEL_TRACE();
    // Asks the live document and not the one in the pane, so unsaved edits are also noticed while
    // a revision is shown.
    if (!m_liveTextDocument->isModified()) {
        event->accept();
        return;
    }
    const QPointer<DocumentEditorView> self(this);
    const QString question = QStringLiteral("%1 %2%3").arg(
        tr("DoYouWantToSaveChangesYouMadeTo"), QString::fromStdString(m_document.document_name()),
        Linguist::tr("QuestionMark"));
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, QApplication::applicationName(), question,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    // Keeps a document name that looks like markup from being rendered as such.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Save);
    const int answer = box->exec();
    delete box.data();
    if (self == nullptr)
        return;
    if (answer == QMessageBox::Discard) {
        event->accept();
        return;
    }
    // Cancel, and dismissing the box with Escape, keep the window open.
    if (answer != QMessageBox::Save) {
        event->ignore();
        return;
    }
    // The live text is what is saved, also from the revision view.
    if (isRevisionView())
        m_revisionHistoryDockWidget->hide();
    // Works from the revision view only because hiding the history has just run
    // toggleRevisionHistory, which put back the live text and, through the gate, the update
    // permission that saveDocument checks.
    saveDocument(saveOnClose);
    if (self == nullptr)
        return;
    // The flag is the outcome of the save. It is still set if the text was too long, the update
    // was not permitted, or the server refused or did not answer; the window then stays open with
    // the text in it.
    if (m_liveTextDocument->isModified())
        event->ignore();
    else
        event->accept();
}

// ---------------------------------------------------------------------------------------------
// Revisions.

void DocumentEditorView::showReadState(bool failed)
{
    // A successful read passes an empty text, which replaces the notice of an earlier failure.
    setReadFailureNotice(failed ? Linguist::tr("ServerReadFailed") : QString());
}

void DocumentEditorView::toggleRevisionHistory(bool checked)
{
    DORVANEL_TRACE();
    if (!checked) {
        // The toggle can go off when no revision view was ever entered, for instance when
        // updateOptions hides the dock; there is nothing to undo then.
        if (!isRevisionView())
            return;
        // The live document was only set aside while a revision was shown, so its unsaved edits
        // come back with it.
        m_editor->setDocument(m_liveTextDocument);
        setSecurity(m_gate);
        // Emptied on closing, because opening only appends: otherwise the revisions would be
        // listed twice the next time.
        m_revisionListWidget->clear();
        m_revisionTextDocument->clear();
        return;
    }
    // The stricter descriptor takes effect before the old text comes in, so the revision is never
    // editable.
    setSecurity(m_revisionTextSecurityDescriptor);
    m_editor->setDocument(m_revisionTextDocument);
    m_revisionHistoryDockWidget->activateWindow();
    m_revisionHistoryDockWidget->raise();
    yvex::data::SelectDocumentRequest request;
    request.set_document_id(m_document.document_id());
    // A period from the earliest to the latest bound asks for all revisions; revisionClicked
    // narrows the same request to one.
    request.mutable_sys_period()->set_from(earliest);
    request.mutable_sys_period()->set_to(latest);
    ServerReads reads(nullptr);
    yvex::data::SelectDocumentReply reply;
    const QPointer<DocumentEditorView> self(this);
    const bool parsed = reads.read(opcode::SelectDocument, request, reply,
                                   variant::SelectDocument::RevisionHistory);
    // The read may have outlasted the window; no member is used before this test.
    if (self == nullptr)
        return;
    if (parsed)
        selectDocumentRevisionsHandler(reply.SerializeAsString());
    showReadState(reads.failed());
}

void DocumentEditorView::selectDocumentRevisionsHandler(const std::string &replyBytes)
{
    yvex::data::SelectDocumentReply reply;
    if (!reply.ParseFromString(replyBytes))
        return;
    const QString name = QString::fromStdString(m_document.document_name());
    for (const yvex::data::Document &revision : reply.document()) {
        const std::string from = revision.sys_period().from();
        boost::posix_time::ptime time;
        try {
            time = parseTimestamp(from);
        } catch (const std::exception &) {
            // A revision whose time does not parse, or lies outside the range, is left out, and
            // the remaining ones are still listed.
            continue;
        }
        if (!withinRange(time))
            continue;
        const QString local = QString::fromStdString(formatLocalTimestamp(time));
        auto *item =
            new QListWidgetItem(sharedIcon(":icons/32x32/document_empty_clock_back.png"),
                                QStringLiteral("%1 %2 %3").arg(name, tr("revised"), local));
        // The item keeps the server's own text of the timestamp beside the local time it displays.
        // revisionClicked sends this text back unchanged, which the reformatted local time would
        // not allow.
        item->setData(Qt::UserRole, QString::fromStdString(from));
        m_revisionListWidget->addItem(item);
    }
    if (m_revisionListWidget->count() > 0)
        m_revisionListWidget->scrollToTop();
}

void DocumentEditorView::revisionClicked(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item == nullptr)
        return;
    // Copied out before the read, so the list item is not needed afterwards. The period sent
    // starts and ends at this one instant, which picks out a single revision.
    const std::string from = item->data(Qt::UserRole).toString().toStdString();
    yvex::data::SelectDocumentRequest request;
    request.set_document_id(m_document.document_id());
    request.mutable_sys_period()->set_from(from);
    request.mutable_sys_period()->set_to(from);
    ServerReads reads(nullptr);
    yvex::data::SelectDocumentReply reply;
    const QPointer<DocumentEditorView> self(this);
    const bool parsed =
        reads.read(opcode::SelectDocument, request, reply, variant::SelectDocument::RevisionText);
    if (self == nullptr)
        return;
    // Emptied before the answer is examined, so the previous revision's text never stands under
    // the newly highlighted entry.
    m_editor->document()->clear();
    // An answer that holds a revision of another document, or several, is no answer to the read:
    // nothing of it is shown.
    const bool strange =
        parsed && reply.document_size() > 0 &&
        (reply.document_size() != 1 || reply.document(0).document_id() != m_document.document_id());
    // An answer with no document at all is not counted as strange: the handler finds nothing to
    // show and the view stays empty.
    if (parsed && !strange)
        displayDocumentRevisionHandler(reply.SerializeAsString());
    const bool failed = reads.failed() || strange;
    showReadState(failed);
    // A revision that could not be read does not stay highlighted over an empty view, so that a
    // click on it reads it again; let go once the event that chose it is done.
    if (failed && m_editor->document()->isEmpty())
        QMetaObject::invokeMethod(m_revisionListWidget, &QListWidget::clearSelection,
                                  Qt::QueuedConnection);
}

void DocumentEditorView::displayDocumentRevisionHandler(const std::string &replyBytes)
{
    m_editor->document()->clear();
    yvex::data::SelectDocumentReply reply;
    // Exactly one document is expected; with none or several the pane stays empty, as cleared
    // above.
    if (!reply.ParseFromString(replyBytes) || reply.document_size() != 1)
        return;
    m_editor->showHtml(bodyText(reply.document(0).document_body()));
}

// ---------------------------------------------------------------------------------------------
// Attachments.

void DocumentEditorView::toggleUrlAttachments(bool checked)
{
    DORVANEL_TRACE();
    // Hiding the dock needs no work, since the pane and the permissions do not depend on it.
    if (!checked)
        return;
    yvex::data::SelectDocumentWebpageRequest request;
    request.set_document_webpage_document_id(m_document.document_id());
    ServerReads reads(nullptr);
    yvex::data::SelectDocumentWebpageReply reply;
    const QPointer<DocumentEditorView> self(this);
    const bool parsed = reads.read(opcode::SelectDocumentWebpage, request, reply);
    if (self == nullptr)
        return;
    if (parsed)
        selectDocumentUrlsHandler(reply.SerializeAsString());
    showReadState(reads.failed());
}

void DocumentEditorView::selectDocumentUrlsHandler(const std::string &replyBytes)
{
    yvex::data::SelectDocumentWebpageReply reply;
    if (!reply.ParseFromString(replyBytes))
        return;
    for (const yvex::data::DocumentWebpage &page : reply.document_webpage()) {
        Url url(QString::fromStdString(page.document_webpage_url()));
        // An address that does not pass isSecure is left out of the list without a message.
        // loadUrl and newUrl apply the same test before they send.
        if (!url.isSecure())
            continue;
        // The id set here is the document's. A page has no number of its own in these requests;
        // its address hash tells it apart from the document's other pages.
        url.setId(page.document_webpage_document_id());
        url.setDescription(QString::fromStdString(page.document_webpage_description()));
        emit addUrl(url);
    }
}

void DocumentEditorView::loadUrl(const Url &url)
{
    DORVANEL_TRACE();
    // Goes out directly and not through send, as no outcome of it is shown here.
    if (url.isSecure())
        emit deliverRequest(opcode::LoadUrl, plain, url.toStdString());
}

void DocumentEditorView::newUrl(const Url &url)
{
    DORVANEL_TRACE();
    if (!url.isSecure())
        return;
    yvex::data::InsertDocumentWebpageRequest request;
    yvex::data::DocumentWebpage *page = request.mutable_document_webpage();
    page->set_document_webpage_document_id(m_document.document_id());
    page->set_document_webpage_url(url.toStdString());
    // The edit and delete requests name a page by the document's id and this hash, without its
    // address. A change to how the hash is computed would therefore leave stored pages
    // unreachable.
    page->set_document_webpage_url_hash(url.hash());
    page->set_document_webpage_description(url.description().toStdString());
    page->set_document_webpage_properties(0);
    const QPointer<DocumentEditorView> self(this);
    if (!send(opcode::InsertDocumentWebpage, plain, request) || self == nullptr)
        return;
    // The dock started this change and hears back only when it failed; a success needs no further
    // call from here.
    if (m_change.failed()) {
        m_urlDockWidget->refuseChange();
        warnFailedChange({"InsertUrlRefused", "InsertUrlUnanswered", "InsertUrlUnreadable"});
    }
}

void DocumentEditorView::editUrl(const Url &url)
{
    DORVANEL_TRACE();
    if (url.isEmpty())
        return;
    yvex::data::UpdateDocumentWebpageRequest request;
    yvex::data::DocumentWebpage *page = request.mutable_document_webpage();
    page->set_document_webpage_document_id(m_document.document_id());
    // Finds the page to change; the description is the only thing that changes. As the address
    // itself is not sent, it cannot be edited this way.
    page->set_document_webpage_url_hash(url.hash());
    page->set_document_webpage_description(url.description().toStdString());
    const QPointer<DocumentEditorView> self(this);
    if (!send(opcode::UpdateDocumentWebpage, plain, request) || self == nullptr)
        return;
    if (m_change.failed()) {
        m_urlDockWidget->refuseChange();
        warnFailedChange({"UpdateUrlRefused", "UpdateUrlUnanswered", "UpdateUrlUnreadable"});
    }
}

void DocumentEditorView::removeUrl(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item == nullptr)
        return;
    const Url url(item->text());
    if (url.isEmpty())
        return;
    const QPointer<DocumentEditorView> self(this);
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, QString(), tr("DeleteWebpageConfirmationWindowTitle"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
    // The address is escaped into rich text, so characters in it such as < or & are shown
    // literally and not read as markup.
    box->setInformativeText(Qt::convertFromPlainText(
        tr("DeleteWebpageConfirmation").arg(url.toDisplayString()), Qt::WhiteSpaceNormal));
    box->setDefaultButton(QMessageBox::Cancel);
    const int answer = box->exec();
    delete box.data();
    if (self == nullptr || answer != QMessageBox::Ok)
        return;
    yvex::data::DeleteDocumentWebpageRequest request;
    request.set_document_webpage_document_id(m_document.document_id());
    // The id sent is that of the signed-in user, not of the document's owner on record.
    request.set_document_webpage_user_id(Registry::instance().user().user_id());
    request.set_document_webpage_url_hash(url.hash());
    // Copied before sending: the reply is handled during the send, and the list may have changed
    // by the time it returns, so the item is not used again.
    const QString text = item->text();
    if (!send(opcode::DeleteDocumentWebpage, plain, request) || self == nullptr)
        return;
    // After a failure the row stays, since the page may still be attached on the server.
    if (m_change.failed()) {
        warnFailedChange({"DeleteUrlRefused", "DeleteUrlUnanswered", "DeleteUrlUnreadable"});
        return;
    }
    // The row goes only after the server has deleted the page, and is looked up again by its text.
    // Deleting a list item also takes it out of its list.
    delete m_urlDockWidget->listWidget()->findUrl(text);
}
