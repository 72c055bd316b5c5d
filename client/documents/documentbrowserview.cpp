/*
 * Runs the two-pane document browser: the side pane names the current place and the main pane
 * lists what the server returns for it. User actions become requests that send emits, and
 * receiveReply puts the answers into the panes. During that emit s_sender names the asking window,
 * by which a window tells its own answers from those it merely hears. Renames and moves first pass
 * through WriteChecks, which reads the record again, while deletes go at once. Dialogs run event
 * loops in which the window may be destroyed, hence the QPointer checks after them.
 */
#include "client/documents/documentbrowserview.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTextDocument>
#include <QTime>
#include <QToolBar>

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"

#include "client/documents/browseritems.h"
#include "client/documents/createitemdialog.h"
#include "client/documents/editoropen.h"
#include "client/keys/documentkeynewmark.h"
#include "client/keys/documentkeyopen.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/gui/search/documentsearchdialog.h"
#include "library/gui/gonerecords.h"
#include "library/gui/keyopencheck.h"
#include "library/services/timezonedatabase.h"
#include "library/gui/waitcursor.h"
#include "library/gui/warningbox.h"
#include "library/gui/windowteardown.h"
#include "library/gui/writechecks.h"
#include "library/records/documentkeyreader.h"
#include "library/records/documentkeyvalidator.h"
#include "library/records/documentwriter.h"
#include "library/records/folderkeyvalidator.h"
#include "library/records/groupkeyreader.h"
#include "library/records/permissions.h"
#include "library/records/recordchanges.h"
#include "library/records/recordchecks.h"
#include "library/records/securitydescriptorwriter.h"
#include "library/records/utcclock.h"

#include "library/common/evcode.h"
#include "library/common/ercode.h"
#include "library/common/replyreading.h"
#include "library/common/trace.h"
#include "library/gui/itemtypes.h"
#include "library/services/linguist.h"
#include "library/gui/sessionduration.h"
#include "library/services/settings.h"
#include "library/network/servertransaction.h"
#include "library/records/folderkeyreader.h"
#include "schema/recordmetatypes.h"

namespace {

namespace variant = common::opcode::variant;
// The minor codes of the requests the browser sends and acts on.
constexpr common::Opcode openFolderMinor = variant::SelectFolder::FillDocumentBrowserFolder;
constexpr common::Opcode listFolderKeysMinor = variant::SelectFolderKey::ListInDocumentBrowser;
constexpr common::Opcode listDocumentKeysMinor = variant::SelectDocumentKey::ListInDocumentBrowser;
constexpr common::Opcode openDocumentKeyMinor = variant::SelectDocumentKey::OpenDocumentEditor;
constexpr common::Opcode clearNewKeyMinor = variant::UpdateDocumentKey::ClearNewKeyBit;
constexpr common::Opcode renameDocumentMinor = variant::UpdateDocument::Rename;
constexpr common::Opcode renameFolderMinor = variant::UpdateFolder::Rename;
constexpr common::Opcode moveDocumentMinor = variant::UpdateDocument::Move;
constexpr common::Opcode moveFolderMinor = variant::UpdateFolder::Move;
// openFolder sends one minor code with both its folder and its document request, and receiveReply
// tests both answers against it. The two constants must therefore stay equal; if they part, the
// build stops here.
static_assert(openFolderMinor == variant::SelectDocument::FillDocumentBrowserFolder);

using View = DocumentBrowserView;
using State = View::State;

constexpr State on = State::On;
constexpr State off = State::Off;
constexpr State keep = State::Keep;
// Settled when a row is applied: the action is enabled if the clipboard holds a document at that
// moment.
constexpr State clip = State::Clip;
// Settled by the caller of applyActionStates, who passes on what the folder key in hand permits.
constexpr State search = State::Search;

// Looks at the format's name and not at the bytes, so Paste can be enabled for data that pasteItem
// then cannot parse and drops. A clipboard that hands out no data object counts as holding no
// document.
bool clipboardHoldsDocument()
{
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data != nullptr && data->hasFormat(QString::fromLatin1(schema::documentMimeType));
}

// The right to search is read from the key itself, without a request to the server.
bool grantsSearch(const yvex::data::FolderKey &key)
{
    return FolderKeyReader(&key).hasPermission(records::FolderPermission::Search);
}

} // namespace

// One row for each ActionEvent and one cell for each ActionColumn, both in the order of their
// enumerations. Nothing but that order ties a row to its event, since the names beside the rows
// are comments, so a new event or column must take the same place here. As an example, selecting a
// document turns on Open, Copy, Delete, Rename and Keyring, turns off Paste and Search, and leaves
// the two New actions as they were.
const std::array<std::array<State, View::ActionColumnCount>, View::ActionEventCount> &
DocumentBrowserView::actionStates()
{
    //                 NewFolder NewDoc Open  Copy  Paste  Delete Rename Keyring Search
    static const std::array<std::array<State, ActionColumnCount>, ActionEventCount> table = {{
        /* Construction */               {off, off, off, off, off, off, off, off, off},
        /* NoItemWithCurrentFolder */    {keep, keep, off, off, clip, off, off, off, on},
        /* NoItemWithoutCurrentFolder */ {keep, keep, off, off, off, off, off, off, off},
        /* FolderItemSelected */         {on, on, on, off, off, on, on, on, off},
        /* DocumentItemSelected */       {keep, keep, on, on, off, on, on, on, off},
        /* FolderKeyItemSelected */      {off, off, on, off, off, off, off, off, search},
        /* OtherItemSelected */          {off, off, on, off, off, off, off, off, off},
        /* FolderShortcutSelected */     {on, on, off, off, clip, off, off, off, on},
        /* FolderKeyShortcutSelected */  {off, off, off, off, off, off, off, off, search},
        /* HomeFolderOpened */           {on, on, off, keep, keep, off, off, off, keep},
        /* HomeGroupsOpened */           {off, off, off, keep, keep, off, off, off, keep},
        /* FolderKeyAccepted */          {keep, keep, keep, keep, keep, keep, keep, keep, search},
        /* ClipboardChanged */           {keep, keep, keep, keep, clip, keep, keep, keep, keep},
    }};
    return table;
}

DocumentBrowserView::DocumentBrowserView(QWidget *parent)
    : AbstractBrowserView(parent), m_newMenu(new QMenu(Linguist::tr("New"), this))
{
    DORVANEL_TRACE();
    // The actions come first: initializeMainPane connects them, applyActionStates switches them
    // and the tool bar shows them, all through m_actions, which is filled here.
    initializeActions();
    m_sessionDuration = std::make_unique<SessionDuration>(this);

    initializeWindow();
    initializeSidePane();
    initializeMainPane();
    // This row disables every column; later selections and opened places turn on what applies to
    // them.
    applyActionStates(Construction);
    initializeStandardToolBar();
}

DocumentBrowserView::~DocumentBrowserView()
{
    DORVANEL_TRACE();
    // Stored under the same key from which initializeWindow restores, so a new browser takes up
    // the geometry of the last one destroyed.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// Builds the actions from a table and keeps the column actions in m_actions. Rows without a slot
// are connected by hand: Close further down, and Open, Copy, Delete, Rename and Keyring in
// initializeMainPane.
void DocumentBrowserView::initializeActions()
{
    DORVANEL_TRACE();
    using namespace actionflag;
    constexpr char own[] = "DocumentBrowserView";
    constexpr char shared[] = "Linguist";
    // Stands for the window's own New menu, the one menu in the list handed to actionBuilder
    // below.
    enum : int { NewMenu = OwnPlace };
    // The pane's empty-area menu finds the column actions by their names, their text ids.
    constexpr unsigned column = NamedById;
    // The column actions in the order of ActionColumn, then Close and About.
    const ActionRow<View> rows[] = {
        {nullptr,
         {NewMenu, {own, "NewFolder"}, "folder_add.png", {own, "NewFolderStatusTip"},
          {own, "NewFolderToolTip"}, column | IconInMenu},
         &View::newFolder},
        {nullptr,
         {NewMenu, {own, "NewDocument"}, "document_empty_add.png", {own, "NewDocumentStatusTip"},
          {own, "NewDocumentToolTip"}, column | IconInMenu},
         &View::newDocument},
        {nullptr,
         {FileMenu, {own, "OpenItem"}, nullptr, {own, "OpenItemStatusTip"}, {},
          column | SeparatorBefore}},
        {nullptr,
         {EditMenu, {own, "CopyItem"}, "copy.png", {own, "CopyItemStatusTip"},
          {own, "CopyItemToolTip"}, column | IconInMenu}},
        {nullptr,
         {EditMenu, {own, "PasteItem"}, "clipboard_paste.png", {own, "PasteItemStatusTip"},
          {own, "PasteItemToolTip"}, column | IconInMenu},
         &View::pasteItem},
        {nullptr,
         {EditMenu, {own, "DeleteItem"}, "folder_document_delete.png",
          {own, "DeleteItemStatusTip"}, {own, "DeleteItemToolTip"},
          column | SeparatorBefore | IconInMenu}},
        {nullptr,
         {EditMenu, {own, "RenameItem"}, "folder_document_edit.png", {own, "RenameItemStatusTip"},
          {own, "RenameItemToolTip"}, column | SeparatorBefore | IconInMenu}},
        {nullptr,
         {EditMenu, {own, "OpenItemKeyring"}, "keys.png", {own, "OpenItemKeyringStatusTip"},
          {own, "OpenItemKeyringToolTip"}, column | SeparatorBefore | IconInMenu}},
        {nullptr,
         {EditMenu, {own, "FolderDocumentSearchItem"}, "magnifying_glass.png",
          {own, "FolderDocumentSearchStatusTip"}, {own, "FolderDocumentSearchToolTip"},
          column | SeparatorBefore | IconInMenu},
         &View::folderDocumentSearch},
        {&View::m_closeAction,
         {FileMenu, {shared, "Close"}, nullptr, {own, "CloseStatusTip"}, {}, SeparatorBefore}},
        {&View::m_aboutAction, {HelpMenu, {shared, "AboutYVEX"}}, &View::helpAbout},
    };
    // Added before the rows are built, so that New stands above the Open and Close entries, which
    // go into the same menu.
    fileMenu()->addMenu(m_newMenu);
    const auto actions = actionBuilder(this, {m_newMenu}).build(*this, rows);
    // The results follow the order of the rows, so the first ActionColumnCount of them line up
    // with the cells of actionStates. A row inserted out of order would make the table switch the
    // wrong action.
    std::copy_n(actions.begin(), ActionColumnCount, m_actions.begin());
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    // No row above goes into the View or Tools menu, so both titles are taken off the menu bar.
    viewMenu()->menuAction()->setVisible(false);
    toolsMenu()->menuAction()->setVisible(false);
}

void DocumentBrowserView::initializeWindow()
{
    DORVANEL_TRACE();
    setWindowCaption(tr("DocumentBrowserWindowTitle"),
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/folder_document.png")));
    // The clipboard belongs to the whole desktop session, so a copy made in another browser window
    // reaches this one too and its Paste action follows.
    connect(QApplication::clipboard(), &QClipboard::changed, this, &View::clipboardChanged);
    // The window's own signals are the way into the panes: the reply code emits them and need not
    // know which pane keeps the item. DocumentBrowserManager uses the same way to add a folder
    // key's shortcut from outside.
    connect(this, &View::addFolderItem, m_mainPane, &MainPaneListWidget::addFolderItem);
    connect(this, &View::renameFolderItem, m_mainPane, &MainPaneListWidget::renameFolderItem);
    connect(this, &View::removeFolderItem, m_mainPane, &MainPaneListWidget::removeFolderItem);
    connect(this, &View::addDocumentItem, m_mainPane, &MainPaneListWidget::addDocumentItem);
    connect(this, &View::updateDocumentItem, m_mainPane, &MainPaneListWidget::updateDocumentItem);
    connect(this, &View::removeDocumentItem, m_mainPane, &MainPaneListWidget::removeDocumentItem);
    connect(this, &View::addGroupKeyItem, m_mainPane, &MainPaneListWidget::addGroupKeyItem);
    connect(this, &View::addUserItem, m_mainPane, &MainPaneListWidget::addUserItem);
    connect(this, &View::addFolderKeyItem, m_mainPane, &MainPaneListWidget::addFolderKeyItem);
    connect(this, &View::addDocumentKeyItem, m_mainPane, &MainPaneListWidget::addDocumentKeyItem);
    connect(this, &View::updateDocumentKeyItem, m_mainPane,
            &MainPaneListWidget::updateDocumentKeyItem);
    connect(this, &View::addFolderKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::addFolderKeyShortcutItem);
    connect(this, &View::updateFolderKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::updateFolderKeyShortcutItem);
    // A folder or document that any window learned gone leaves this one, as a delete would take it,
    // and so does the signed-in user's key to either, or the folder's key gone with its folder.
    gonerecords::follow<yvex::data::Folder>(this, [this](std::int32_t id) {
        dropFolderKey(id);
        dropFolder(id);
    });
    gonerecords::follow<yvex::data::FolderKey>(this,
                                               [this](std::int32_t id) { dropFolderKey(id); });
    gonerecords::follow<yvex::data::Document>(
        this, [this](std::int32_t id) { emit removeDocumentItem(id); });
    gonerecords::follow<yvex::data::DocumentKey>(
        this, [this](std::int32_t documentId) { m_mainPane->removeDocumentKeyItem(documentId); });
    m_checkNotice = new QLabel(tr("ChangeBeingChecked"), windowStatusBar());
    m_checkNotice->setObjectName(QStringLiteral("ChangeCheckNotice"));
    windowStatusBar()->addPermanentWidget(m_checkNotice);
    // Hidden at the start, when this window has asked for no check yet; showCheckState decides
    // from then on.
    m_checkNotice->hide();
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480),
                                             QPoint(64, 48));
}

void DocumentBrowserView::initializeSidePane()
{
    DORVANEL_TRACE();
    using Side = SidePaneListWidget;
    connect(m_sidePane, &Side::folderShortcutItemSelected, this, &View::folderShortcutItemSelected);
    connect(m_sidePane, &Side::folderKeyShortcutItemSelected, this,
            &View::folderKeyShortcutItemSelected);
    connect(m_sidePane, &Side::groupKeyItemSelected, this, &View::groupKeyItemSelected);
    connect(m_sidePane, &Side::userItemSelected, this, &View::userItemSelected);
    connect(m_sidePane, &Side::openHomeFolder, this, &View::openHomeFolder);
    connect(m_sidePane, &Side::openHomeGroups, this, &View::openHomeGroups);
    connect(m_sidePane, &Side::openGroupKey, this, &View::openGroupKey);
    connect(m_sidePane, &Side::openFolder, this, &View::openFolder);
    connect(m_sidePane, &Side::openUser, this, &View::openUser);
    connect(m_sidePane, &Side::openFolderKey, this, &View::openFolderKey);
    // A drop on the side pane names the folder it landed on, so the overload with a folder id is
    // chosen here; the one without would take the current folder.
    connect(m_sidePane, &Side::moveDocument, this,
            qOverload<const yvex::data::Document &, int>(&View::moveDocument));
    connect(m_sidePane, &Side::moveFolder, this,
            qOverload<const yvex::data::Folder &, int>(&View::moveFolder));
}

void DocumentBrowserView::initializeMainPane()
{
    DORVANEL_TRACE();
    using Main = MainPaneListWidget;
    using Side = SidePaneListWidget;
    const Main *main = m_mainPane;
    connect(main, &Main::noItemSelected, this, &View::noItemSelected);
    connect(main, &Main::folderItemSelected, this, &View::folderItemSelected);
    connect(main, &Main::documentItemSelected, this, &View::documentItemSelected);
    connect(main, &Main::groupKeyItemSelected, this, &View::groupKeyItemSelected);
    connect(main, &Main::userItemSelected, this, &View::userItemSelected);
    connect(main, &Main::folderKeyItemSelected, this, &View::folderKeyItemSelected);
    connect(main, &Main::documentKeyItemSelected, this, &View::documentKeyItemSelected);
    connect(main, &Main::renameFolder, this, &View::renameFolder);
    // Both overloads are connected: the record alone means a move into the current folder, and the
    // record with an id means a move into that folder, such as the one under the drop.
    connect(main, qOverload<const yvex::data::Folder &>(&Main::moveFolder), this,
            qOverload<const yvex::data::Folder &>(&View::moveFolder));
    connect(main, qOverload<const yvex::data::Folder &, int>(&Main::moveFolder), this,
            qOverload<const yvex::data::Folder &, int>(&View::moveFolder));
    connect(main, &Main::openFolder, this, &View::openFolder);
    connect(main, &Main::openFolderKeyring, this, &View::openFolderKeyring);
    connect(main, &Main::openDocumentKeyring, this, &View::openDocumentKeyring);
    connect(main, &Main::deleteFolder, this, &View::deleteFolder);
    connect(main, &Main::openDocument, this, &View::openDocument);
    connect(main, &Main::copyDocument, this, &View::copyDocument);
    connect(main, &Main::deleteDocument, this, &View::deleteDocument);
    connect(main, &Main::renameDocument, this, &View::renameDocument);
    connect(main, qOverload<const yvex::data::Document &>(&Main::moveDocument), this,
            qOverload<const yvex::data::Document &>(&View::moveDocument));
    connect(main, qOverload<const yvex::data::Document &, int>(&Main::moveDocument), this,
            qOverload<const yvex::data::Document &, int>(&View::moveDocument));
    connect(main, &Main::openGroupKey, this, &View::openGroupKey);
    connect(main, &Main::openUser, this, &View::openUser);
    connect(main, &Main::openFolderKey, this, &View::openFolderKey);
    connect(main, &Main::openDocumentKey, this, &View::openDocumentKey);
    // The shortcuts go straight to the side pane.
    connect(main, &Main::addFolderShortcutItem, m_sidePane, &Side::addFolderShortcutItem);
    connect(main, &Main::addGroupKeyShortcutItem, m_sidePane, &Side::addGroupKeyShortcutItem);
    connect(main, &Main::addUserShortcutItem, m_sidePane, &Side::addUserShortcutItem);
    connect(main, &Main::addFolderKeyShortcutItem, m_sidePane, &Side::addFolderKeyShortcutItem);
    connect(main, &Main::renameFolderShortcutItem, m_sidePane, &Side::renameFolderShortcutItem);
    connect(main, &Main::removeFolderShortcutItem, m_sidePane, &Side::removeFolderShortcutItem);
    // The actions that act on the main pane's selection.
    connect(m_actions[OpenItemColumn], &QAction::triggered, m_mainPane, qOverload<>(&Main::openItem));
    connect(m_actions[CopyItemColumn], &QAction::triggered, m_mainPane, qOverload<>(&Main::copyItem));
    connect(m_actions[DeleteItemColumn], &QAction::triggered, m_mainPane,
            qOverload<>(&Main::deleteItem));
    connect(m_actions[RenameItemColumn], &QAction::triggered, m_mainPane,
            qOverload<>(&Main::renameItem));
    connect(m_actions[OpenItemKeyringColumn], &QAction::triggered, m_mainPane,
            qOverload<>(&Main::openItemKeyring));
}

void DocumentBrowserView::initializeStandardToolBar()
{
    DORVANEL_TRACE();
    AbstractViewWindow::initializeStandardToolBar();
    // The nulls part the actions into groups. Open has no button here.
    ActionBuilder::addInOrder(
        standardToolBar(),
        {m_actions[NewFolderColumn], m_actions[NewDocumentColumn], nullptr,
         m_actions[CopyItemColumn], m_actions[PasteItemColumn], nullptr,
         m_actions[DeleteItemColumn], nullptr, m_actions[RenameItemColumn], nullptr,
         m_actions[OpenItemKeyringColumn], nullptr, m_actions[FolderDocumentSearchColumn]});
}

// Applies one row of the table, column by column. The flag searchAllowed counts just for the three
// rows with a Search cell, those of a folder key selected, a folder key's shortcut selected and a
// folder key accepted. Selecting a key without the search right in the main pane thus leaves Open
// enabled and the other columns disabled.
void DocumentBrowserView::applyActionStates(ActionEvent event, bool searchAllowed)
{
    const auto &row = actionStates()[event];
    for (std::size_t column = 0; column < row.size(); ++column) {
        switch (row[column]) {
        case State::On:
            m_actions[column]->setEnabled(true);
            break;
        case State::Off:
            m_actions[column]->setEnabled(false);
            break;
        case State::Clip:
            m_actions[column]->setEnabled(clipboardHoldsDocument());
            break;
        case State::Search:
            m_actions[column]->setEnabled(searchAllowed);
            break;
        case State::Keep:
            break;
        }
    }
}

// The folder that new records, pastes and moves without a named target go to. It comes from the
// side pane's selected entry, so with a group, a user, a folder key or nothing selected there is
// none, and the methods for New, Paste and such moves then do nothing. An entry whose record
// cannot be read back counts as an empty record, with id 0.
std::optional<int> DocumentBrowserView::currentFolderId() const
{
    const QListWidgetItem *item = m_sidePane->getSelectedListWidgetItem();
    if (item == nullptr ||
        (item->type() != itemtype::HomeFolderItemType && item->type() != itemtype::FolderItemType))
        return std::nullopt;
    return itemtype::recordOf<yvex::data::Folder>(item->data(itemtype::FolderRecordRole))
        .value_or(yvex::data::Folder())
        .folder_id();
}

// The methods that fill the main pane start here, so the items of the former place cannot mix with
// those the next answers add. The session time that an earlier folder key may have started is
// reset as well.
void DocumentBrowserView::reset()
{
    DORVANEL_TRACE();
    m_sessionDuration->reset();
    // Hiding the pane around the clearing keeps the steps in between off the screen.
    m_mainPane->hide();
    m_mainPane->clear();
    m_mainPane->show();
}

void DocumentBrowserView::receiveEvent(common::Evcode majorEvcode, common::Evcode, const std::string &)
{
    DORVANEL_TRACE();
    // Timeout is the one event acted on; it moves on the session time that openFolderKey set.
    if (majorEvcode == common::evcode::Timeout)
        m_sessionDuration->timeoutEventHandler();
}


// The window sends requests and acts on replies; a request that reaches it is ignored.
void DocumentBrowserView::receiveRequest(common::Opcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
}

// With nothing selected in the main pane the side pane decides. If its entry is a folder, Search
// is enabled and Paste follows the clipboard; otherwise both are disabled.
void DocumentBrowserView::noItemSelected()
{
    DORVANEL_TRACE();
    applyActionStates(currentFolderId() ? NoItemWithCurrentFolder : NoItemWithoutCurrentFolder);
}

void DocumentBrowserView::folderItemSelected(const yvex::data::Folder &)
{
    DORVANEL_TRACE();
    applyActionStates(FolderItemSelected);
}

void DocumentBrowserView::folderShortcutItemSelected(const yvex::data::Folder &)
{
    DORVANEL_TRACE();
    applyActionStates(FolderShortcutSelected);
}

// A folder key's shortcut can enable Search and nothing else. New and Paste stay off because
// currentFolderId gives no folder for a key.
void DocumentBrowserView::folderKeyShortcutItemSelected(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    applyActionStates(FolderKeyShortcutSelected, grantsSearch(folderKey));
}

void DocumentBrowserView::documentItemSelected(const yvex::data::Document &)
{
    DORVANEL_TRACE();
    applyActionStates(DocumentItemSelected);
}

void DocumentBrowserView::groupKeyItemSelected(const yvex::data::GroupKey &)
{
    DORVANEL_TRACE();
    applyActionStates(OtherItemSelected);
}

void DocumentBrowserView::userItemSelected(const yvex::data::User &)
{
    DORVANEL_TRACE();
    applyActionStates(OtherItemSelected);
}

void DocumentBrowserView::folderKeyItemSelected(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    applyActionStates(FolderKeyItemSelected, grantsSearch(folderKey));
}

void DocumentBrowserView::documentKeyItemSelected(const yvex::data::DocumentKey &)
{
    DORVANEL_TRACE();
    applyActionStates(OtherItemSelected);
}

void DocumentBrowserView::clipboardChanged(QClipboard::Mode mode)
{
    DORVANEL_TRACE();
    // Some platforms report a separate mouse selection through the same signal. Since pasteItem
    // reads the ordinary clipboard, a change of that one alone may touch Paste.
    if (mode == QClipboard::Clipboard)
        applyActionStates(ClipboardChanged);
}

// --- Operations: what the user asks for, as requests on the bus ---

namespace {

std::int32_t me()
{
    return Registry::instance().user().user_id();
}

std::int32_t myHomeFolder()
{
    return Registry::instance().user().user_folder_id();
}

// The present moment in UTC as text, as the date fields of new records hold it.
std::string now()
{
    return formatTimestamp(UtcClock::now());
}

// The record as the server holds it now; blocks, so a window runs it off its thread.
RecordRead<yvex::data::Document> readAgain(const yvex::data::Document &document)
{
    return documentreads::readDocument(document.document_id());
}

RecordRead<yvex::data::Folder> readAgain(const yvex::data::Folder &folder)
{
    return documentreads::readFolder(folder.folder_id());
}

// The record a change writes, for the checks that order this client's writes.
WriteChecks::Record written(const yvex::data::Document &document)
{
    return WriteChecks::record<yvex::data::Document>(document.document_id());
}

WriteChecks::Record written(const yvex::data::Folder &folder)
{
    return WriteChecks::record<yvex::data::Folder>(folder.folder_id());
}

// The folder a change places a record in: a delete of it by this window overtakes the change,
// which then reads it again and finds it gone.
WriteChecks::Record placedIn(std::int32_t folderId)
{
    return WriteChecks::record<yvex::data::Folder>(folderId);
}

} // namespace

// Shared by all browser windows: the one whose request is being delivered, or null when none is. A
// QPointer, so that a window destroyed during its own delivery is not compared by a dangling
// address.
QPointer<DocumentBrowserView> DocumentBrowserView::s_sender;

// Delivers a request, and this window's answers come back to receiveReply while the signal is
// being emitted. The result is false if the request could not be serialized or if the window was
// destroyed meanwhile; a caller that gets false must return without touching a member.
bool DocumentBrowserView::send(common::Opcode major, common::Opcode minor,
                               const google::protobuf::MessageLite &request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return false;
    // The replies to this window's own requests are its to act on.
    const QPointer<DocumentBrowserView> before = s_sender;
    const QPointer<DocumentBrowserView> self(this);
    s_sender = this;
    // Drops the outcome of the previous change, so that sendChange judges by what receiveReply
    // records during this delivery.
    m_change.reset();
    emit deliverRequest(major, minor, bytes);
    // Restored and not cleared, because deliveries can nest: if window A's delivery opens a box
    // and window B sends from inside it, A must again count as the sender once B is done. The
    // variable is static, so this line holds even when this window is gone.
    s_sender = before;
    return self != nullptr;
}

bool DocumentBrowserView::warn(const QString &title, const QString &text)
{
    return showWarningBox(this, title, text);
}

// Fills the main pane with two requests, first the subfolders and then the documents, so folders
// are added ahead of documents. Just the folder's id is used; openHomeFolder relies on that and
// passes a record with nothing else in it.
void DocumentBrowserView::openFolder(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    reset();
    // Cleared once for both requests: a failure of either sets the flag, and showReadState reports
    // it after the second.
    m_readFailed = false;
    yvex::data::SelectFolderRequest folders;
    folders.set_folder_parent_id(folder.folder_id());
    if (!send(common::opcode::SelectFolder, openFolderMinor, folders))
        return;
    yvex::data::SelectDocumentRequest documents;
    documents.set_document_folder_id(folder.folder_id());
    if (!send(common::opcode::SelectDocument, openFolderMinor, documents))
        return;
    showReadState();
}

void DocumentBrowserView::openHomeFolder()
{
    DORVANEL_TRACE();
    yvex::data::Folder home;
    home.set_folder_id(myHomeFolder());
    // openFolder does not say whether the window outlived its requests, so this is checked here
    // before the actions are switched.
    const QPointer<DocumentBrowserView> self(this);
    openFolder(home);
    if (self != nullptr)
        applyActionStates(HomeFolderOpened);
}

// Lists the signed-in user's group keys. Their folder-related actions are switched off by the
// HomeGroupsOpened row, but not before the list was read, since send may report the window gone.
void DocumentBrowserView::openHomeGroups()
{
    DORVANEL_TRACE();
    reset();
    m_readFailed = false;
    yvex::data::SelectGroupKeyRequest request;
    request.set_group_key_user_id(me());
    if (!send(common::opcode::SelectGroupKey, common::opcode::variant::Plain, request))
        return;
    showReadState();
    applyActionStates(HomeGroupsOpened);
}

// Lists the users that belong to the key's group. The group's id is taken from the key, and the
// answer arrives as a SelectUser reply with the plain minor code.
void DocumentBrowserView::openGroupKey(const yvex::data::GroupKey &groupKey)
{
    DORVANEL_TRACE();
    reset();
    m_readFailed = false;
    yvex::data::SelectUserRequest request;
    request.set_user_group_id(GroupKeyReader(&groupKey).getGroupId());
    if (send(common::opcode::SelectUser, common::opcode::variant::Plain, request))
        showReadState();
}

// Shows what another user shares with the signed-in one: of the folders and documents directly in
// that user's home folder, those to which the signed-in user holds a key. The second list is not
// asked for when the first send reports the window gone.
void DocumentBrowserView::openUser(const yvex::data::User &user)
{
    DORVANEL_TRACE();
    reset();
    m_readFailed = false;
    if (selectFolderKey(user.user_folder_id()) && selectDocumentKey(user.user_folder_id()))
        showReadState();
}

// Asks for the signed-in user's keys to the folders that lie directly in folderId. Both conditions
// go in one request, so folders without such a key do not appear.
bool DocumentBrowserView::selectFolderKey(std::int32_t folderId)
{
    yvex::data::SelectFolderKeyRequest request;
    request.set_folder_parent_id(folderId);
    request.set_folder_key_user_id(me());
    return send(common::opcode::SelectFolderKey, listFolderKeysMinor, request);
}

// The counterpart for documents: the signed-in user's keys to the documents in folderId.
bool DocumentBrowserView::selectDocumentKey(std::int32_t folderId)
{
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(me());
    request.set_document_folder_id(folderId);
    return send(common::opcode::SelectDocumentKey, listDocumentKeysMinor, request);
}

// Opens a folder through a key to it. The key's conditions and passcode are checked first, then
// Search is set by the key's right, and then the keys to the folder's contents are listed. The
// contents appear as folder keys and document keys and not as plain records, since the folder is
// reached by way of a key.
void DocumentBrowserView::openFolderKey(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    reset();
    const FolderKeyValidator validator(folderKey, TimeZoneDatabase::instance()->zoneMap());
    const FolderKeyReader reader(&folderKey);
    // The pane was emptied before this check, so a refused key leaves it empty and not showing the
    // former place.
    if (!keyopencheck::mayOpen(this, validator.getConditions(), reader.getPasscode(), "Linguist"))
        return;
    applyActionStates(FolderKeyAccepted, grantsSearch(folderKey));
    m_readFailed = false;
    const std::int32_t folderId = reader.getFolderId();
    if (!selectFolderKey(folderId) || !selectDocumentKey(folderId))
        return;
    showReadState();
    // The session time starts after both lists have been read, and not at all if the window went
    // during one of them.
    m_sessionDuration->initializeStatus(
        static_cast<std::int32_t>(folderKey.folder_key_security_descriptor().session_duration()));
}

// Sends a request whose answer opens another window and reports an answer that could not be read.
// The read must be started before send, because receiveReply hands it the answer while send is
// still running. Its finish is skipped when send returns false, as the window may be gone by then.
bool DocumentBrowserView::sendOpen(common::Opcode major, common::Opcode minor,
                                   const google::protobuf::MessageLite &request)
{
    m_openRead.start(major, minor);
    return send(major, minor, request) && m_openRead.finish(this);
}

// Opens the document behind a key: checks the key, asks the server for it and then clears its new
// mark. The result is false if the key was refused, the open failed or the window went.
bool DocumentBrowserView::openKey(const yvex::data::DocumentKey &documentKey)
{
    // Forgets the key of an earlier open, so that clearNewMark does not write back an outdated
    // copy if this open brings no answer.
    m_openedKey.reset();
    const DocumentKeyValidator validator(documentKey, TimeZoneDatabase::instance()->zoneMap());
    const DocumentKeyReader reader(&documentKey);
    if (!keyopencheck::mayOpen(this, validator.getConditions(), reader.getPasscode(),
                               "DocumentBrowserView"))
        return false;
    if (!sendOpen(common::opcode::SelectDocumentKey, openDocumentKeyMinor,
                  openDocumentKeyRequest(documentKey)))
        return false;
    return clearNewMark(documentKey);
}

// Sends an update that takes the new mark off a key, if it has one. The result says whether the
// caller may go on using the window and not whether the mark was cleared: it is true when there
// was nothing to do and when the read failed but the window stands.
bool DocumentBrowserView::clearNewMark(const yvex::data::DocumentKey &documentKey)
{
    if (!clearNewMarkRequest(documentKey))
        return true;
    // The key is written back whole, as the server holds it, since the listed one may be stale
    // (its owner may have changed it since): as the server answered its open where it did, and
    // read again otherwise. A read that fails or finds no key sends nothing. A key is the
    // signed-in user's to one document: the checks know it by the document.
    const std::int32_t documentId = documentKey.document_key_document().document_id();
    // The user's id and the opened key are fetched here and captured by value, so that the reading
    // lambda needs nothing from the window.
    const std::int32_t userId = me();
    const std::optional<yvex::data::DocumentKey> opened =
        m_openedKey && m_openedKey->document_key_document().document_id() == documentId
            ? m_openedKey
            : std::nullopt;
    const QPointer<DocumentBrowserView> self(this);
    // The outer lambda gets the key, from the open or from the server, and the one it returns acts
    // on the window. A key that the open already brought is wrapped as a successful read, so
    // takeKeyRead has one path for both.
    const bool ran = WriteChecks::instance().now(
        this, {WriteChecks::record<yvex::data::DocumentKey>(documentId)},
        [this, opened, userId, documentId] {
            const RecordRead<yvex::data::DocumentKey> read =
                opened ? RecordRead<yvex::data::DocumentKey>{opened, common::ChangeResult::Made}
                       : documentreads::readDocumentKey(userId, documentId);
            return [this, read, documentId] { takeKeyRead(read, documentId); };
        });
    // The pointer is checked as well as the result, since takeKeyRead may show a box, and the
    // window may be destroyed inside it.
    return ran && self != nullptr;
}

// Takes the freshly read key. Without a record nothing is written: the user gets the text for the
// kind of failure, and if the key is gone the windows that follow such records are told first, so
// that their rows have left before the box opens.
void DocumentBrowserView::takeKeyRead(const RecordRead<yvex::data::DocumentKey> &read,
                                      std::int32_t documentId)
{
    if (!read.record) {
        if (read.gone())
            gonerecords::tell<yvex::data::DocumentKey>(documentId);
        warn(Linguist::tr("Warning"),
             tr(read.notWritten({"NewMarkReadRefused", "NewMarkNotMade", "NewMarkUnreadable"},
                                "NewMarkGone")));
        return;
    }
    // The request is built anew from the server's record and not from the listed key. If the mark
    // was cleared elsewhere in the meantime there is no request, and nothing is sent.
    if (const auto update = clearNewMarkRequest(*read.record))
        send(common::opcode::UpdateDocumentKey, clearNewKeyMinor, *update);
}

void DocumentBrowserView::openDocumentKey(const yvex::data::DocumentKey &documentKey)
{
    DORVANEL_TRACE();
    openKey(documentKey);
}

// The minor code differs from openFolderMinor, so receiveReply does not list this answer in the
// pane; for this window it just goes to m_openRead, which checks it.
void DocumentBrowserView::openDocument(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentRequest request;
    request.set_document_id(document.document_id());
    sendOpen(common::opcode::SelectDocument,
             common::opcode::variant::SelectDocument::OpenDocumentEditors, request);
}

void DocumentBrowserView::openDocumentKeyring(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_key_document_id(document.document_id());
    request.set_document_key_document_name(document.document_name());
    sendOpen(common::opcode::SelectDocumentKey,
             common::opcode::variant::SelectDocumentKey::OpenDocumentKeyring, request);
}

void DocumentBrowserView::openFolderKeyring(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    yvex::data::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(folder.folder_id());
    request.set_folder_key_folder_name(folder.folder_name());
    sendOpen(common::opcode::SelectFolderKey,
             common::opcode::variant::SelectFolderKey::OpenFolderKeyring, request);
}

// Asks for a name and a description and sends a new folder to be placed in the current one. A
// dialog left by Cancel, a window destroyed while the dialog ran and a name that is not accepted
// all end it before anything is sent.
void DocumentBrowserView::newFolder()
{
    DORVANEL_TRACE();
    // Taken before the dialog runs, so the folder goes where the user was when asking for it.
    const auto folderId = currentFolderId();
    if (!folderId)
        return;
    const QPointer<DocumentBrowserView> self(this);
    // The dialog is a child of the window and is destroyed with it, so after exec both pointers
    // are checked before either is used.
    const QPointer<CreateFolderDialog> dialog = new CreateFolderDialog(this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (self == nullptr || dialog == nullptr)
        return;
    const QString name = dialog->getFolderName();
    const QString description = dialog->getFolderDescription();
    // The texts are copied out first, and the dialog is deleted before the answer is looked at, so
    // that Cancel frees it too.
    delete dialog.data();
    if (!accepted)
        return;
    if (!records::nameAccepted(records::Named::Folder, name)) {
        warn(tr("NewFolder"), tr("FolderNameIsEmptyWarning"));
        return;
    }
    yvex::data::InsertFolderRequest request;
    yvex::data::Folder *folder = request.mutable_folder();
    folder->set_folder_user_id(me());
    folder->set_folder_parent_id(*folderId);
    folder->set_folder_name(name.toStdString());
    folder->set_folder_description(description.toStdString());
    folder->set_folder_properties(0);
    folder->set_folder_creation_date(now());
    writeNewFolderDescriptor(folder->mutable_folder_security_descriptor());
    sendInsert(*folderId, common::opcode::InsertFolder, request, Change::NewFolder);
}

void DocumentBrowserView::newDocument()
{
    DORVANEL_TRACE();
    const auto folderId = currentFolderId();
    if (!folderId)
        return;
    const QPointer<DocumentBrowserView> self(this);
    const QPointer<CreateDocumentDialog> dialog = new CreateDocumentDialog(this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (self == nullptr || dialog == nullptr)
        return;
    const QString name = dialog->getDocumentName();
    const QString description = dialog->getDocumentDescription();
    delete dialog.data();
    if (!accepted)
        return;
    if (!records::nameAccepted(records::Named::Document, name)) {
        warn(tr("NewDocument"), tr("DocumentNameIsEmptyWarning"));
        return;
    }
    yvex::data::InsertDocumentRequest request;
    yvex::data::Document *document = request.mutable_document();
    // A temporary that works on the document in its constructor. It stands before the setters, so
    // that the values set below win over whatever it puts into the same fields.
    DocumentWriter(document, 1);
    document->set_document_user_id(me());
    document->set_document_folder_id(*folderId);
    document->set_document_name(name.toStdString());
    document->set_document_description(description.toStdString());
    sendInsert(*folderId, common::opcode::InsertDocument, request, Change::NewDocument);
}

void DocumentBrowserView::copyDocument(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    // The clipboard takes ownership of the data object, so it is not deleted here. The whole
    // record is stored as bytes, and pasteItem therefore needs no read of the original, which may
    // have changed or gone by then.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(schema::documentMimeType),
                  QByteArray::fromStdString(document.SerializeAsString()));
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// Inserts a copy of the clipboard's document into the current folder under a new name. Data of
// another format, bytes that do not parse and a side pane without a current folder end it without
// a message.
void DocumentBrowserView::pasteItem()
{
    DORVANEL_TRACE();
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    const QString format = QString::fromLatin1(schema::documentMimeType);
    if (data == nullptr || !data->hasFormat(format))
        return;
    const QByteArray bytes = data->data(format);
    yvex::data::Document copied;
    if (bytes.isEmpty() || !copied.ParseFromString(bytes.toStdString()))
        return;
    const auto folderId = currentFolderId();
    if (!folderId || *folderId == INT_MIN)
        return;
    // The fraction of the second counts microseconds in Boost's usual clock resolution, so
    // dividing by 1000 gives the milliseconds QTime wants: 123456 becomes 123.
    const boost::posix_time::time_duration time = UtcClock::localNow().time_of_day();
    const QTime localTime(static_cast<int>(time.hours()), static_cast<int>(time.minutes()),
                          static_cast<int>(time.seconds()),
                          static_cast<int>(time.fractional_seconds() / 1000));
    // A document named Plan, pasted shortly after five past two, becomes "Plan - Copy
    // (14:05:09.123)". The time makes repeated pastes differ in name. Both values are filled in by
    // one call, so a "%2" within the document's own name is not replaced.
    const QString name = QStringLiteral("%1 - Copy (%2)")
                             .arg(QString::fromStdString(copied.document_name()),
                                  localTime.toString(QStringLiteral("hh:mm:ss.zzz")));
    // The suffix takes 22 characters, so an original name of 233 gives 255 and is pasted, while
    // one of 234 gives 256 and is dropped without a message.
    if (name.size() >= 256)
        return;
    yvex::data::InsertDocumentRequest request;
    yvex::data::Document *document = request.mutable_document();
    // The copy is the signed-in user's, whoever owned the original.
    document->set_document_user_id(me());
    document->set_document_folder_id(*folderId);
    document->set_document_name(name.toStdString());
    document->set_document_description(copied.document_description());
    document->set_document_properties(copied.document_properties());
    document->set_document_body(copied.document_body());
    document->set_document_body_format(copied.document_body_format());
    document->set_document_creation_date(now());
    document->set_document_modification_date(now());
    // The descriptor is copied field by field, so a field added to it later is not carried over to
    // copies until it is added here.
    const yvex::data::SecurityDescriptor &from = copied.document_security_descriptor();
    yvex::data::SecurityDescriptor *to = document->mutable_document_security_descriptor();
    to->set_active(from.active());
    to->set_active_region(from.active_region());
    to->set_active_from(from.active_from());
    to->set_active_to(from.active_to());
    to->set_audits(from.audits());
    to->set_password(from.password());
    to->set_permissions(from.permissions());
    to->set_session_duration(from.session_duration());
    to->set_expiration_date(from.expiration_date());
    to->set_expiration_action(from.expiration_action());
    sendInsert(*folderId, common::opcode::InsertDocument, request, Change::Paste);
}

// Sends an insert after making sure that the folder it goes into still exists. The request is
// captured by value because the check outlives the caller, whose request is a local variable. The
// change is passed along to choose the texts if something fails.
template <class Request>
void DocumentBrowserView::sendInsert(std::int32_t folderId, common::Opcode major,
                                     const Request &request, Change change)
{
    // The folder shown may have been deleted by another client since it was opened: a record
    // inserted into it would belong to no folder. The home folder stays.
    const std::int32_t homeId = myHomeFolder();
    // The home folder skips the check, so an insert into it is sent before this method returns.
    if (folderId == homeId) {
        sendChange(major, common::opcode::variant::Plain, request, change);
        return;
    }
    WriteChecks::instance().check(this, {placedIn(folderId)},
                                  [this, folderId, homeId, major, request, change] {
        // This part blocks on the server and uses captured values alone; the lambda it returns is
        // the part that works on the window.
        const documentreads::Target target = documentreads::targetOf(folderId, homeId);
        return [this, folderId, target, major, request, change] {
            // Comes before the tests, so that the notice no longer counts this check while a
            // warning box is open.
            showCheckState();
            if (target != documentreads::Target::There) {
                tellTargetMissing(folderId, target, change);
                return;
            }
            sendChange(major, common::opcode::variant::Plain, request, change);
        };
    });
    showCheckState();
}

// Tells why a change with a target folder was not sent, with one text for a folder that is gone
// and another for one that could not be read. A change that has no row here, such as a rename or a
// delete, places nothing in a folder and is passed over.
void DocumentBrowserView::tellTargetMissing(std::int32_t folderId, documentreads::Target target,
                                            Change change)
{
    struct Texts
    {
        Change change;
        const char *gone;
        const char *notRead;
    };
    // Context DocumentBrowserView.
    static constexpr Texts texts[] = {
        {Change::NewFolder, "NewFolderPlaceGone", "NewFolderPlaceNotRead"},
        {Change::NewDocument, "NewDocumentPlaceGone", "NewDocumentPlaceNotRead"},
        {Change::Paste, "PastePlaceGone", "PastePlaceNotRead"},
        {Change::Move, "MovePlaceGone", "MovePlaceNotRead"},
    };
    const auto found = std::find_if(std::begin(texts), std::end(texts),
                                    [change](const Texts &row) { return row.change == change; });
    if (found == std::end(texts))
        return;
    // Just a folder known to be gone is announced to the windows. After a failed read it may well
    // exist, and its rows must stay.
    const bool gone = target == documentreads::Target::Gone;
    if (gone)
        gonerecords::tell<yvex::data::Folder>(folderId);
    warn(Linguist::tr("Warning"), tr(gone ? found->gone : found->notRead));
}

// Unlike currentFolderId this leaves out the Home Folder entry, so dropFolder does not take the
// home entry for a shortcut that is about to go.
std::optional<yvex::data::Folder> DocumentBrowserView::shownFolder() const
{
    const QListWidgetItem *item = m_sidePane->getSelectedListWidgetItem();
    if (item == nullptr || item->type() != itemtype::FolderItemType)
        return std::nullopt;
    return itemtype::recordOf<yvex::data::Folder>(item->data(itemtype::FolderRecordRole));
}

// Takes a folder that no longer exists out of both panes. If the window was showing it, the window
// moves to the parent, or to the home folder when the parent is home, is not known or cannot be
// read. For example, with folder 12 in folder 7 and 12 gone, the window shows 7 if it can still be
// read, and home otherwise.
void DocumentBrowserView::dropFolder(std::int32_t folderId)
{
    DORVANEL_TRACE();
    const std::optional<yvex::data::Folder> shown = shownFolder();
    // Settled before the removal below, which takes away the entry it looks at; shown is a copy of
    // the record and remains valid afterwards.
    const bool wasShown = shown && shown->folder_id() == folderId;
    // Its shortcut leaves no other entry current in its place, which would show nothing it names.
    if (wasShown)
        m_sidePane->setCurrentItem(nullptr);
    emit removeFolderItem(folderId);
    if (!wasShown)
        return;
    // The window showed the folder: it shows the folder above it instead, once read, since that
    // one may have gone as well; a window left on a shortcut that is no more would show nothing
    // and offer actions that act on nothing.
    yvex::data::Folder nearest;
    // Home is the answer that needs no read, so it is set first and replaced just when the
    // parent's record arrives.
    nearest.set_folder_id(myHomeFolder());
    const std::int32_t parentId = shown->folder_parent_id();
    if (parentId != myHomeFolder() && parentId != 0) {
        const QPointer<DocumentBrowserView> self(this);
        RecordRead<yvex::data::Folder> parent;
        {
            // This read runs on the window's own thread and holds it up, unlike those given to
            // WriteChecks, hence the wait cursor. The inner block ends the cursor before anything
            // else happens.
            const WaitCursor wait(true);
            parent = documentreads::readFolder(parentId);
        }
        if (windowteardown::gone(self))
            return;
        if (parent.gone())
            gonerecords::tell<yvex::data::Folder>(parentId);
        if (parent.record)
            nearest = *parent.record;
    }
    m_sidePane->showFolder(nearest);
}

// Takes the key to a folder out of both panes, whether or not the window shows it. If it did, the
// window goes to the home folder; a key's folder has no parent lookup here, as dropFolder has for
// a plain folder.
void DocumentBrowserView::dropFolderKey(std::int32_t folderId)
{
    DORVANEL_TRACE();
    const QListWidgetItem *entry = m_sidePane->getSelectedListWidgetItem();
    // The type is compared first because ids are unique within one kind only: a plain folder's
    // shortcut with the same id must not count as the key's.
    const bool wasShown = entry != nullptr && entry->type() == itemtype::FolderKeyItemType &&
                          browseritems::identity(*entry) == folderId;
    if (wasShown)
        m_sidePane->setCurrentItem(nullptr);
    m_mainPane->removeFolderKeyItem(folderId);
    m_sidePane->removeFolderKeyShortcutItem(folderId);
    if (!wasShown)
        return;
    yvex::data::Folder home;
    home.set_folder_id(myHomeFolder());
    m_sidePane->showFolder(home);
}

// Asks for one line of text, starting from the current name. No value means that the user
// cancelled or the window went, and the caller must simply return. An accepted but empty name does
// come back as a value, so that the caller can warn about it.
std::optional<QString> DocumentBrowserView::askName(const QString &title, const QString &label,
                                                    const QString &current)
{
    const QPointer<DocumentBrowserView> self(this);
    const QPointer<QInputDialog> dialog = new QInputDialog(this);
    dialog->setWindowTitle(title);
    dialog->setWindowIcon(QIcon(QStringLiteral(":icons/32x32/edit.png")));
    dialog->setLabelText(label);
    dialog->setTextEchoMode(QLineEdit::Normal);
    dialog->setTextValue(current);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (self == nullptr || dialog == nullptr)
        return std::nullopt;
    const QString name = dialog->textValue().trimmed();
    delete dialog.data();
    if (!accepted)
        return std::nullopt;
    return name;
}

void DocumentBrowserView::renameDocument(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    const auto name = askName(tr("RenameDocumentDialogWindowTitle"), tr("NewDocumentName:"),
                              QString::fromStdString(document.document_name()));
    if (!name)
        return;
    if (!records::nameAccepted(records::Named::Document, *name)) {
        warn(tr("RenameDocument"), tr("DocumentNameIsEmptyWarning"));
        return;
    }
    // The listed record stays as it is beside the changed copy, because takeReadAgain finds what
    // the user changed by comparing the two.
    yvex::data::Document renamed = document;
    renamed.set_document_name(name->toStdString());
    writeChange(document, renamed, renameDocumentMinor, Change::Rename);
}

void DocumentBrowserView::renameFolder(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    const auto name = askName(tr("RenameFolderDialogWindowTitle"), tr("NewFolderName:"),
                              QString::fromStdString(folder.folder_name()));
    if (!name)
        return;
    if (!records::nameAccepted(records::Named::Folder, *name)) {
        warn(tr("RenameFolder"), tr("FolderNameIsEmptyWarning"));
        return;
    }
    yvex::data::Folder renamed = folder;
    renamed.set_folder_name(name->toStdString());
    writeChange(folder, renamed, renameFolderMinor, Change::Rename);
}

// The move without a named target: the document goes into the side pane's current folder, and
// nowhere when there is none.
void DocumentBrowserView::moveDocument(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    if (const auto folderId = currentFolderId())
        moveDocument(document, *folderId);
}

void DocumentBrowserView::moveDocument(const yvex::data::Document &document, int folderId)
{
    DORVANEL_TRACE();
    // The target may have been deleted by another client since the window listed it: a document
    // moved into it would belong to no folder. It is read off this thread, and then the document
    // itself; the move is sent once both were read, onto the document as the server holds it.
    yvex::data::Document moved = document;
    moved.set_document_folder_id(folderId);
    const std::int32_t homeId = myHomeFolder();
    // The check names two records, the document and its new folder, so that it is ordered against
    // this client's other writes of either.
    WriteChecks::instance().check(this, {written(document), placedIn(folderId)},
                                  [this, document, moved, folderId, homeId] {
        const documentreads::Target target = documentreads::targetOf(folderId, homeId);
        // The document is read just when the target is there. In the other cases an empty result
        // is passed, which takeDocumentMove returns without looking at.
        const RecordRead<yvex::data::Document> read =
            target == documentreads::Target::There ? readAgain(document)
                                                   : RecordRead<yvex::data::Document>();
        return [this, document, moved, target, read] {
            takeDocumentMove(document, moved, target, read);
        };
    });
    showCheckState();
}

void DocumentBrowserView::takeDocumentMove(const yvex::data::Document &document,
                                           const yvex::data::Document &moved,
                                           documentreads::Target target,
                                           const RecordRead<yvex::data::Document> &read)
{
    DORVANEL_TRACE();
    // The notice is refreshed here for this path alone; on the other one takeReadAgain does it.
    if (target != documentreads::Target::There) {
        showCheckState();
        tellTargetMissing(moved.document_folder_id(), target, Change::Move);
        return;
    }
    takeReadAgain(document, moved, read, moveDocumentMinor, Change::Move);
}

void DocumentBrowserView::moveFolder(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    if (const auto folderId = currentFolderId())
        moveFolder(folder, *folderId);
}

void DocumentBrowserView::moveFolder(const yvex::data::Folder &folder, int folderId)
{
    DORVANEL_TRACE();
    // A folder dropped onto itself (its own item, its own shortcut, or the empty area while it is
    // the current folder) stays where it is: moved into itself it could no longer be reached.
    if (folder.folder_id() == folderId)
        return;
    // Nor does it go into a folder below it, which the server would cut off from the tree along
    // with it. The target's parents are read from the server up to the home folder or the top,
    // off this thread, and then the folder itself; the move is sent once they were read, onto the
    // folder as the server holds it, and not at all when they could not be or when the window
    // went meanwhile.
    yvex::data::Folder moved = folder;
    moved.set_folder_parent_id(folderId);
    const std::int32_t homeId = myHomeFolder();
    WriteChecks::instance().check(this, {written(folder), placedIn(folderId)},
                                  [this, folder, moved, homeId] {
        // The way up from the target decides. If folder 9 lies in 8 and 8 lies in 5, moving 5 into
        // 9 meets 5 on the way, and the answer is Within. If the way ends at the home folder or
        // the top without meeting it, the answer is Elsewhere.
        const documentreads::Placement place =
            documentreads::placeOf(moved.folder_parent_id(), folder.folder_id(), homeId);
        const RecordRead<yvex::data::Folder> read =
            place == documentreads::Placement::Elsewhere ? readAgain(folder)
                                                       : RecordRead<yvex::data::Folder>();
        return [this, folder, moved, place, read] { takeMoveCheck(folder, moved, place, read); };
    });
    showCheckState();
}

// Sorts the outcomes of the parent check. Elsewhere is the one that lets the move go on; the other
// three each warn and end it, and the record in read is empty for them.
void DocumentBrowserView::takeMoveCheck(const yvex::data::Folder &folder,
                                        const yvex::data::Folder &moved,
                                        documentreads::Placement place,
                                        const RecordRead<yvex::data::Folder> &read)
{
    DORVANEL_TRACE();
    switch (place) {
    case documentreads::Placement::Within:
        showCheckState();
        warn(Linguist::tr("Warning"), tr("FolderMovedBelowItself"));
        return;
    case documentreads::Placement::Unknown:
        showCheckState();
        warn(Linguist::tr("Warning"), tr("FolderPlaceNotRead"));
        return;
    case documentreads::Placement::Gone:
        showCheckState();
        // The placement speaks of the target folder, so it is the new parent and not the moved
        // folder that is reported as gone.
        tellTargetMissing(moved.folder_parent_id(), documentreads::Target::Gone, Change::Move);
        return;
    case documentreads::Placement::Elsewhere:
        break;
    }
    takeReadAgain(folder, moved, read, moveFolderMinor, Change::Move);
}

// Starts a rename: the record is read again off the window's thread, and the change is then
// applied to what the server holds. The listed and the changed record both travel with the check,
// as the difference between them is what the user asked for.
template <class Record>
void DocumentBrowserView::writeChange(const Record &listed, const Record &changed,
                                      common::Opcode minor, Change change)
{
    WriteChecks::instance().check(this, {written(listed)}, [this, listed, changed, minor, change] {
        const RecordRead<Record> read = readAgain(listed);
        return [this, listed, changed, read, minor, change] {
            takeReadAgain(listed, changed, read, minor, change);
        };
    });
    showCheckState();
}

// Finishes a rename or a move with three versions of the record: as listed, as changed by the user
// and as the server holds it now. When the last is missing, the change is given up with a text for
// the reason.
template <class Record>
void DocumentBrowserView::takeReadAgain(const Record &listed, const Record &changed,
                                        const RecordRead<Record> &read, common::Opcode minor,
                                        Change change)
{
    DORVANEL_TRACE();
    showCheckState();
    if (!read.record) {
        // The server holds the record no more: its rows go, wherever they are listed.
        if (read.gone()) {
            if constexpr (std::is_same_v<Record, yvex::data::Document>)
                gonerecords::tell<Record>(listed.document_id());
            else
                gonerecords::tell<Record>(listed.folder_id());
        }
        // A read that went unanswered or could not be read stops the change for the reason a
        // failed write would give; a refused read and a record gone say so.
        const bool rename = change == Change::Rename;
        const common::FailureTexts failedRead =
            rename ? common::FailureTexts{"RenameReadRefused", "RenameNotMade", "RenameUnreadable"}
                   : common::FailureTexts{"MoveReadRefused", "MoveNotMade", "MoveUnreadable"};
        warn(Linguist::tr("Warning"),
             tr(read.notWritten(failedRead, rename ? "RenameGone" : "MoveGone")));
        return;
    }
    Record written = *read.record;
    // Carries over what differs between listed and changed and keeps the server's other values. If
    // a document was listed as Plan in folder 3, the user renamed it to Draft and another client
    // has moved it to folder 7, then Draft in folder 7 is written.
    recordchanges::apply(listed, changed, written);
    sendUpdate(written, minor, change);
}

void DocumentBrowserView::sendUpdate(const yvex::data::Document &document, common::Opcode minor,
                                     Change change)
{
    yvex::data::UpdateDocumentRequest request;
    *request.mutable_document() = document;
    sendChange(common::opcode::UpdateDocument, minor, request, change);
}

void DocumentBrowserView::sendUpdate(const yvex::data::Folder &folder, common::Opcode minor,
                                     Change change)
{
    yvex::data::UpdateFolderRequest request;
    *request.mutable_folder() = folder;
    sendChange(common::opcode::UpdateFolder, minor, request, change);
}

// Asks for visibility relative to this window, so the answer is right even while the window itself
// is not shown. An empty text means that no notice is up.
QString DocumentBrowserView::checkNotice() const
{
    return m_checkNotice->isVisibleTo(this) ? m_checkNotice->text() : QString();
}

// Asks WriteChecks anew each time, since a window can have several checks waiting and the end of
// one must not hide the notice for the others. It is called after a check is queued and again when
// its result comes in.
void DocumentBrowserView::showCheckState()
{
    m_checkNotice->setVisible(WriteChecks::instance().pending(this));
}

// Asks before a delete. The result is true just when Ok was pressed and the window still exists,
// so a caller that gets false must not touch the window.
bool DocumentBrowserView::confirmDelete(const QString &title, const char *icon, const QString &text,
                                        const std::string &name)
{
    const QPointer<DocumentBrowserView> self(this);
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setWindowIcon(QIcon(QString::fromLatin1(icon)));
    // Pressing Enter without choosing a button thus deletes nothing.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setTextFormat(Qt::PlainText);
    // The name is shown as it stands, never as markup.
    box->setInformativeText(Qt::convertFromPlainText(QString::fromStdString(name)));
    const int answer = box->exec();
    // If the window was destroyed during exec, it took the box with it and the pointer is null,
    // which delete accepts.
    delete box.data();
    return self != nullptr && answer == QMessageBox::Ok;
}

void DocumentBrowserView::deleteDocument(const yvex::data::Document &document)
{
    DORVANEL_TRACE();
    if (!confirmDelete(tr("DeleteDocumentWindowTitle"), ":icons/32x32/document_empty_delete.png",
                       tr("DeleteDocumentConfirmation"), document.document_name()))
        return;
    yvex::data::DeleteDocumentRequest request;
    request.set_document_id(document.document_id());
    request.set_document_name(document.document_name());
    sendDelete(written(document), common::opcode::DeleteDocument, request);
}

void DocumentBrowserView::deleteFolder(const yvex::data::Folder &folder)
{
    DORVANEL_TRACE();
    if (!confirmDelete(tr("DeleteFolderWindowTitle"), ":icons/32x32/folder3_delete.png",
                       tr("DeleteFolderConfirmation"), folder.folder_name()))
        return;
    yvex::data::DeleteFolderRequest request;
    request.set_folder_id(folder.folder_id());
    request.set_folder_name(folder.folder_name());
    sendDelete(written(folder), common::opcode::DeleteFolder, request);
}

void DocumentBrowserView::sendDelete(const WriteChecks::Record &deleted, common::Opcode major,
                                     const google::protobuf::MessageLite &request)
{
    // No read decides a delete; it goes at once, ahead of a queued change of the record or one
    // that places a record in the folder, which then reads again and finds it gone.
    WriteChecks::instance().now(this, {deleted}, [this, major, &request] {
        return [this, major, &request] {
            sendChange(major, common::opcode::variant::Plain, request, Change::Delete);
        };
    });
}

// Searches the place selected in the side pane. A folder key leads to a search through that key, a
// folder or the home entry to a search of documents, and any other entry to nothing. The chosen
// documents are opened one after another.
void DocumentBrowserView::folderDocumentSearch()
{
    DORVANEL_TRACE();
    const QListWidgetItem *item = m_sidePane->getSelectedListWidgetItem();
    if (item == nullptr)
        return;
    if (item->type() == itemtype::FolderKeyItemType) {
        folderKeyDocumentSearch(browseritems::recordOf<yvex::data::FolderKey>(*item));
        return;
    }
    if (item->type() != itemtype::HomeFolderItemType && item->type() != itemtype::FolderItemType)
        return;
    const QPointer<DocumentBrowserView> self(this);
    // The dialog keeps a reference to the folder: it lives here while the dialog runs.
    const auto folder = browseritems::recordOf<yvex::data::Folder>(*item);
    const QPointer<FolderDocumentSearchDialog> dialog = new FolderDocumentSearchDialog(folder, this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (self == nullptr || dialog == nullptr)
        return;
    // A copy, taken before the dialog that holds the selection is deleted.
    const yvex::data::Documents chosen = dialog->selectedDocuments();
    delete dialog.data();
    if (!accepted)
        return;
    for (const yvex::data::Document &document : chosen.document()) {
        // An open that could not be read is said in a box, inside which the window may go.
        if (windowteardown::gone(self))
            return;
        openDocument(document);
    }
}

// The search through a folder key yields document keys, so each result is opened by openKey, with
// its own conditions and passcode checked. A key that is refused does not stop the loop; the next
// one is tried.
void DocumentBrowserView::folderKeyDocumentSearch(const yvex::data::FolderKey &folderKey)
{
    DORVANEL_TRACE();
    const QPointer<DocumentBrowserView> self(this);
    const QPointer<FolderKeyDocumentSearchDialog> dialog =
        new FolderKeyDocumentSearchDialog(folderKey, this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (self == nullptr || dialog == nullptr)
        return;
    const yvex::data::DocumentKeys chosen = dialog->selectedDocumentKeys();
    delete dialog.data();
    if (!accepted)
        return;
    for (const yvex::data::DocumentKey &key : chosen.document_key()) {
        // Each key may ask for its passcode, inside which the window may go or be closed.
        if (windowteardown::gone(self))
            return;
        openKey(key);
        // Whatever came of the open, a new key is no longer new.
        if (self == nullptr || !clearNewMark(key))
            return;
    }
}

// --- Replies: what the server answered, in the panes ---

namespace {

// The reason a refused insert, update or delete gives.
constexpr std::int32_t nameTaken = 0x50050C2;
// Compared by refusedFor with the reason in a DeleteFolder reply; takeChange then says that the
// folder is not empty.
constexpr std::int32_t folderNotEmpty = 0x30050C2;

// Both parts must hold: the return code marks the reply as a refusal, and the diagnostic record
// names the reason. The template serves the replies of inserts, updates and deletes alike.
template <class Reply> bool refusedFor(const Reply &reply, std::int32_t reason)
{
    return reply.return_code() == 0 && reply.sql_diag_rec().sqlc() == reason;
}

} // namespace

// Called after the last request of an open. An empty text takes down the notice that an earlier
// failure may have left.
void DocumentBrowserView::showReadState()
{
    setReadFailureNotice(m_readFailed ? Linguist::tr("ServerReadFailed") : QString());
}

// Shows a plain message and waits for Ok. The window may be destroyed meanwhile, so the caller
// must check before it uses a member again.
void DocumentBrowserView::inform(const QString &text)
{
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, QApplication::applicationName(), QString(),
                        QMessageBox::Ok, this);
    // A name from the server is shown as it stands.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->exec();
    delete box.data();
}

// Shows the precise reason for a refusal and then reports Made although nothing was changed. That
// is deliberate: any other result would be recorded in m_change as a failure, and sendChange would
// open a second, general box. When another window sent the request nothing is shown, as that
// window tells its own user.
common::ChangeResult DocumentBrowserView::tellReason(const QString &text, bool mine)
{
    if (mine)
        inform(text);
    return common::ChangeResult::Made;
}

// Takes a list answer in one of three ways. One that could not be read sets m_readFailed for
// showReadState, a successful one is handed to add, and anything else is passed over. The test for
// failure must come first, since it is also what parses the bytes into reply.
template <class Reply, class Add>
void DocumentBrowserView::takeSelect(common::Ercode majorErcode, common::Ercode minorErcode,
                                     const std::string &replyBytes, Add add)
{
    Reply reply;
    if (common::readFailed(majorErcode, minorErcode, replyBytes, reply))
        m_readFailed = true;
    else if (common::succeeded(majorErcode, minorErcode))
        add(reply);
}

// Receives the answers to this window's requests and to those of others. Lists are taken from its
// own requests alone, since another window's list would be added to the wrong place. Changes are
// taken from anyone, so that all browsers showing a record follow it.
void DocumentBrowserView::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                       const std::string &request, common::Ercode majorErcode,
                                       common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    using namespace common::opcode;
    // True while this window's own send is emitting. It is settled before anything below opens a
    // box, inside which another window may send.
    const bool mine = s_sender == this;
    const bool answered = common::succeeded(majorErcode, minorErcode);
    // An answer that holds another record than the open asked for opens nothing, and could not
    // be read.
    if (mine)
        m_openRead.take(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    switch (majorOpcode) {
    case SelectDocumentKey:
        // Kept for clearNewMark, which runs as soon as the open has returned and can then do
        // without a read of its own.
        if (mine && minorOpcode == openDocumentKeyMinor && answered)
            takeOpenedKey(request, reply);
        if (mine && minorOpcode == listDocumentKeysMinor)
            takeSelect<yvex::data::SelectDocumentKeyReply>(
                majorErcode, minorErcode, reply, [this](const auto &keys) {
                    for (const auto &key : keys.document_key())
                        emit addDocumentKeyItem(key);
                });
        break;
    case SelectDocument:
        if (mine && minorOpcode == openFolderMinor)
            takeSelect<yvex::data::SelectDocumentReply>(
                majorErcode, minorErcode, reply, [this](const auto &documents) {
                    for (const auto &document : documents.document())
                        emit addDocumentItem(document);
                });
        break;
    case SelectFolderKey:
        if (mine && minorOpcode == listFolderKeysMinor)
            takeSelect<yvex::data::SelectFolderKeyReply>(
                majorErcode, minorErcode, reply, [this](const auto &keys) {
                    for (const auto &key : keys.folder_key()) {
                        emit addFolderKeyItem(key);
                        // The key has just come from the server, so a shortcut to it in the side
                        // pane, which may hold an older copy, is brought up to date as well.
                        emit updateFolderKeyShortcutItem(key);
                    }
                });
        break;
    case SelectFolder:
        if (mine && minorOpcode == openFolderMinor)
            takeSelect<yvex::data::SelectFolderReply>(
                majorErcode, minorErcode, reply, [this](const auto &folders) {
                    for (const auto &folder : folders.folder())
                        emit addFolderItem(folder);
                });
        break;
    case SelectGroupKey:
        if (mine && minorOpcode == variant::Plain)
            takeSelect<yvex::data::SelectGroupKeyReply>(
                majorErcode, minorErcode, reply, [this](const auto &keys) {
                    for (const auto &key : keys.group_key())
                        emit addGroupKeyItem(key);
                });
        break;
    case SelectUser:
        if (mine && minorOpcode == variant::Plain)
            takeSelect<yvex::data::SelectUserReply>(majorErcode, minorErcode, reply,
                                                    [this](const auto &users) {
                                                        for (const auto &user : users.user())
                                                            emit addUserItem(user);
                                                    });
        break;
    case UpdateDocumentKey:
        // Taken from any window, so that the mark disappears in each browser listing the key. The
        // key shown is the one in the request, that is, as it was written.
        if (minorOpcode == clearNewKeyMinor && answered) {
            yvex::data::UpdateDocumentKeyRequest update;
            if (update.ParseFromString(request))
                emit updateDocumentKeyItem(update.document_key());
        }
        break;
    case DeleteDocument:
    case DeleteFolder:
    case InsertDocument:
    case InsertFolder:
    case UpdateDocument:
    case UpdateFolder: {
        // Only a document's plain delete is the browser's; other windows send the rest.
        const bool taken = answered && (majorOpcode != DeleteDocument || minorOpcode == variant::Plain);
        // The reason a refusal gives is said in a box, inside which the window may go.
        const QPointer<DocumentBrowserView> self(this);
        // An answered change is read in full by takeChange; one without a successful answer is
        // classed by its pair of codes alone, and the panes stay as they are.
        const common::ChangeResult result =
            taken ? takeChange(majorOpcode, minorOpcode, request, reply, mine)
                  : common::resultOfPair(majorErcode, minorErcode);
        // Other windows' outcomes are not recorded, as sendChange would report them as this
        // window's failure. The pointer is checked because m_change is a member.
        if (mine && self != nullptr)
            m_change.record(result);
        break;
    }
    default:
        break;
    }
}

void DocumentBrowserView::takeOpenedKey(const std::string &requestBytes,
                                        const std::string &replyBytes)
{
    m_openedKey = editoropen::key(requestBytes, replyBytes);
}

// Brings the panes in line with an answered change and returns its outcome. The reply tells
// whether the change was made, and the request tells what was changed, since a reply holds little
// more than a new id or a reason. Refusals with a known reason go through tellReason and so count
// as dealt with.
common::ChangeResult DocumentBrowserView::takeChange(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     const std::string &requestBytes,
                                                     const std::string &replyBytes, bool mine)
{
    using namespace common::opcode;
    using common::ChangeResult;
    // Read once, before dropFolder can move the window to another place.
    const auto current = currentFolderId();
    // A request that does not parse names nothing to show; this window's own always parses.
    if (majorOpcode == DeleteDocument) {
        yvex::data::DeleteDocumentRequest request;
        yvex::data::DeleteDocumentReply reply;
        const ChangeResult result = common::readChangeAnswer(replyBytes, reply);
        if (result == ChangeResult::Made && request.ParseFromString(requestBytes))
            emit removeDocumentItem(request.document_id());
        return result;
    }
    if (majorOpcode == DeleteFolder) {
        yvex::data::DeleteFolderRequest request;
        yvex::data::DeleteFolderReply reply;
        const ChangeResult result = common::readChangeAnswer(replyBytes, reply);
        if (!request.ParseFromString(requestBytes))
            return result;
        if (result == ChangeResult::Made)
            dropFolder(request.folder_id());
        else if (result == ChangeResult::Refused && refusedFor(reply, folderNotEmpty))
            return tellReason(tr("CannotDeleteNonEmptyFolder"), mine);
        return result;
    }
    if (majorOpcode == InsertDocument) {
        yvex::data::InsertDocumentRequest request;
        yvex::data::InsertDocumentReply reply;
        const ChangeResult result = common::readChangeAnswer(replyBytes, reply);
        if (!request.ParseFromString(requestBytes))
            return result;
        if (result == ChangeResult::Refused && refusedFor(reply, nameTaken))
            return tellReason(tr("DocumentAlreadyExists")
                                  .arg(QString::fromStdString(request.document().document_name())),
                              mine);
        // The new document is listed just when this window shows the folder it went into. A window
        // on another folder, or on a key or group, ignores it.
        if (result == ChangeResult::Made && current &&
            request.document().document_folder_id() == *current) {
            yvex::data::Document document = request.document();
            // The request was written before the document had an id, so the one the server gave is
            // put into the copy; without it the new item could not be found again by identity.
            document.set_document_id(reply.document_id());
            emit addDocumentItem(document);
        }
        return result;
    }
    if (majorOpcode == InsertFolder) {
        yvex::data::InsertFolderRequest request;
        yvex::data::InsertFolderReply reply;
        const ChangeResult result = common::readChangeAnswer(replyBytes, reply);
        if (!request.ParseFromString(requestBytes))
            return result;
        if (result == ChangeResult::Refused && refusedFor(reply, nameTaken))
            return tellReason(
                tr("FolderAlreadyExists").arg(QString::fromStdString(request.folder().folder_name())),
                mine);
        // As with a document: listed if its parent is the folder shown, with the id taken from the
        // reply.
        if (result == ChangeResult::Made && current &&
            request.folder().folder_parent_id() == *current) {
            yvex::data::Folder folder = request.folder();
            folder.set_folder_id(reply.folder_id());
            emit addFolderItem(folder);
        }
        return result;
    }
    if (majorOpcode == UpdateDocument) {
        yvex::data::UpdateDocumentRequest request;
        yvex::data::UpdateDocumentReply reply;
        const ChangeResult result = common::readChangeAnswer(replyBytes, reply);
        if (!request.ParseFromString(requestBytes))
            return result;
        const yvex::data::Document &document = request.document();
        if (result == ChangeResult::Refused && refusedFor(reply, nameTaken))
            return tellReason(
                tr("DocumentAlreadyExists").arg(QString::fromStdString(document.document_name())),
                mine);
        if (result == ChangeResult::Made) {
            // The item is refreshed first, wherever it is listed; whether it still belongs in the
            // folder shown is settled next.
            emit updateDocumentItem(document);
            if (minorOpcode == moveDocumentMinor && current) {
                // Suppose a document moves from folder 3 to folder 7. A window on 7 adds it, a
                // window on 3 removes it, and a window without a current folder gets just the
                // refresh above.
                if (document.document_folder_id() == *current)
                    emit addDocumentItem(document);
                else
                    emit removeDocumentItem(document.document_id());
            } else if (current && document.has_document_folder_id() &&
                       document.document_folder_id() != *current) {
                // A rename or a save writes the record as the server held it: another client
                // may have moved it out of the folder shown meanwhile.
                emit removeDocumentItem(document.document_id());
            }
        }
        return result;
    }
    if (majorOpcode == UpdateFolder) {
        yvex::data::UpdateFolderRequest request;
        yvex::data::UpdateFolderReply reply;
        const ChangeResult result = common::readChangeAnswer(replyBytes, reply);
        if (!request.ParseFromString(requestBytes))
            return result;
        const yvex::data::Folder &folder = request.folder();
        if (result == ChangeResult::Refused && refusedFor(reply, nameTaken))
            return tellReason(
                tr("FolderAlreadyExists").arg(QString::fromStdString(folder.folder_name())), mine);
        if (result == ChangeResult::Made) {
            // True if the folder is neither the one shown nor directly in it. With folder 3 shown,
            // folder 9 in folder 7 is elsewhere, while folder 9 in folder 3 is not, and neither is
            // folder 3 itself, wherever its own parent lies.
            const bool elsewhere = current && folder.folder_id() != *current &&
                                   folder.folder_parent_id() != *current;
            if (minorOpcode == renameFolderMinor && folder.has_folder_name()) {
                emit renameFolderItem(folder);
                // Written as the server held it: another client may have moved it out of the
                // folder shown meanwhile.
                if (elsewhere && folder.has_folder_parent_id() &&
                    m_mainPane->listsFolder(folder.folder_id()))
                    emit removeFolderItem(folder.folder_id());
            } else if (minorOpcode == moveFolderMinor && current && folder.folder_id() != *current) {
                // A folder moved away leaves the list and one moved in joins it. The folder shown
                // is kept out by the condition above, as moving it changes its place and not its
                // contents.
                if (elsewhere)
                    emit removeFolderItem(folder.folder_id());
                else
                    emit addFolderItem(folder);
            }
        }
        return result;
    }
    // Not reached for the six codes that receiveReply passes on; it gives the compiler a result
    // for any other.
    return ChangeResult::Made;
}

// Sends a change and, if it failed without a reason having been told, warns with the text for that
// kind of change. The outcome is in m_change because receiveReply recorded it while send was
// running.
void DocumentBrowserView::sendChange(common::Opcode major, common::Opcode minor,
                                     const google::protobuf::MessageLite &request, Change change)
{
    // The failure texts of each change (context DocumentBrowserView), in the order of Change.
    using Texts = common::FailureTexts;
    // Indexed by the value of Change, so a new change needs its row in the same position as in the
    // enumeration. Each row holds the texts for a refusal, for a change not made and for an answer
    // that could not be read.
    static constexpr std::array<Texts, static_cast<std::size_t>(Change::Count)> texts = {{
        {"NewFolderFailed", "NewFolderNotMade", "NewFolderUnreadable"},
        {"NewDocumentFailed", "NewDocumentNotMade", "NewDocumentUnreadable"},
        {"PasteFailed", "PasteNotMade", "PasteUnreadable"},
        {"RenameFailed", "RenameNotMade", "RenameUnreadable"},
        {"MoveFailed", "MoveNotMade", "MoveUnreadable"},
        {"DeleteFailed", "DeleteNotMade", "DeleteUnreadable"},
    }};
    const QPointer<DocumentBrowserView> self(this);
    // The window may have gone inside a box that the answer opened; m_change and warn must not be
    // used then.
    if (!send(major, minor, request) || self == nullptr)
        return;
    if (m_change.failed())
        warn(Linguist::tr("Warning"), tr(m_change.text(texts[static_cast<std::size_t>(change)])));
}
