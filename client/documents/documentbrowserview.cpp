#include "client/documents/documentbrowserview.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>

#include "library/common/evcode.h"
#include "library/common/trace.h"
#include "library/gui/itemtypes.h"
#include "library/gui/linguist.h"
#include "library/gui/sessionduration.h"
#include "library/gui/settings.h"
#include "library/network/servertransaction.h"
#include "library/records/folderkeyreader.h"
#include "schema/recordmetatypes.h"

namespace {

using View = DocumentBrowserView;
using State = View::State;

constexpr State on = State::On;
constexpr State off = State::Off;
constexpr State keep = State::Keep;
constexpr State clip = State::Clip;
constexpr State search = State::Search;
constexpr int searchPermission = 6;

// An action of the table: text, icon, status and tool tip ids (context DocumentBrowserView).
struct ActionText
{
    const char *textId;
    const char *icon;
    const char *statusTipId;
    const char *toolTipId;
};

const std::array<ActionText, View::ActionColumnCount> actionTexts = {{
    {"NewFolder", ":icons/32x32/folder_add.png", "NewFolderStatusTip", "NewFolderToolTip"},
    {"NewDocument", ":icons/32x32/document_empty_add.png", "NewDocumentStatusTip", "NewDocumentToolTip"},
    {"OpenItem", nullptr, "OpenItemStatusTip", nullptr},
    {"CopyItem", ":icons/32x32/copy.png", "CopyItemStatusTip", "CopyItemToolTip"},
    {"PasteItem", ":icons/32x32/clipboard_paste.png", "PasteItemStatusTip", "PasteItemToolTip"},
    {"DeleteItem", ":icons/32x32/folder_document_delete.png", "DeleteItemStatusTip", "DeleteItemToolTip"},
    {"RenameItem", ":icons/32x32/folder_document_edit.png", "RenameItemStatusTip", "RenameItemToolTip"},
    {"OpenItemKeyring", ":icons/32x32/keys.png", "OpenItemKeyringStatusTip", "OpenItemKeyringToolTip"},
    {"FolderDocumentSearchItem", ":icons/32x32/magnifying_glass.png", "FolderDocumentSearchStatusTip",
     "FolderDocumentSearchToolTip"},
}};

bool clipboardHoldsDocument()
{
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data != nullptr && data->hasFormat(QString::fromLatin1(schema::documentMimeType));
}

bool grantsSearch(const yvex::data::FolderKey &key)
{
    return FolderKeyReader(&key).hasPermission(searchPermission);
}

} // namespace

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
    : AbstractBrowserView(parent), m_newMenu(new QMenu(Linguist::tr("New"), this)),
      m_closeAction(new QAction(Linguist::tr("Close"), this)),
      m_aboutAction(new QAction(Linguist::tr("AboutYVEX"), this))
{
    DORVANEL_TRACE();
    for (std::size_t column = 0; column < actionTexts.size(); ++column) {
        const ActionText &text = actionTexts[column];
        auto *action = new QAction(tr(text.textId), this);
        if (text.icon != nullptr)
            action->setIcon(QIcon(QString::fromLatin1(text.icon)));
        // The pane's empty-area menu finds the window's actions by these names.
        action->setObjectName(QString::fromLatin1(text.textId));
        m_actions[column] = action;
    }
    fileMenu()->addMenu(m_newMenu);
    m_newMenu->addAction(m_actions[NewFolderColumn]);
    m_newMenu->addAction(m_actions[NewDocumentColumn]);
    fileMenu()->addAction(m_actions[OpenItemColumn]);
    fileMenu()->addAction(m_closeAction);
    for (const ActionColumn column : {CopyItemColumn, PasteItemColumn, DeleteItemColumn,
                                      RenameItemColumn, OpenItemKeyringColumn,
                                      FolderDocumentSearchColumn})
        editMenu()->addAction(m_actions[column]);
    helpMenu()->addAction(m_aboutAction);
    m_sessionDuration = std::make_unique<SessionDuration>(this);

    initializeWindow();
    initializeSidePane();
    initializeMainPane();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeHelpMenu();
    initializeStandardToolBar();
}

DocumentBrowserView::~DocumentBrowserView()
{
    DORVANEL_TRACE();
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

void DocumentBrowserView::initializeWindow()
{
    DORVANEL_TRACE();
    setWindowCaption(tr("DocumentBrowserWindowTitle"),
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/folder_document.png")));
    connect(QApplication::clipboard(), &QClipboard::changed, this, &View::clipboardChanged);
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
    connect(m_actions[NewFolderColumn], &QAction::triggered, this, &View::newFolder);
    connect(m_actions[NewDocumentColumn], &QAction::triggered, this, &View::newDocument);
    connect(m_actions[PasteItemColumn], &QAction::triggered, this, &View::pasteItem);
    connect(m_actions[FolderDocumentSearchColumn], &QAction::triggered, this,
            &View::folderDocumentSearch);
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractViewWindow::helpAbout);
}

void DocumentBrowserView::initializeFileMenu()
{
    DORVANEL_TRACE();
    for (const ActionColumn column : {NewFolderColumn, NewDocumentColumn})
        m_actions[column]->setIconVisibleInMenu(true);
    for (const ActionColumn column : {NewFolderColumn, NewDocumentColumn, OpenItemColumn})
        m_actions[column]->setStatusTip(tr(actionTexts[column].statusTipId));
    m_closeAction->setStatusTip(tr("CloseStatusTip"));
    fileMenu()->insertSeparator(m_actions[OpenItemColumn]);
    fileMenu()->insertSeparator(m_closeAction);
}

void DocumentBrowserView::initializeEditMenu()
{
    DORVANEL_TRACE();
    for (const ActionColumn column : {CopyItemColumn, PasteItemColumn, DeleteItemColumn,
                                      RenameItemColumn, OpenItemKeyringColumn,
                                      FolderDocumentSearchColumn}) {
        m_actions[column]->setIconVisibleInMenu(true);
        m_actions[column]->setStatusTip(tr(actionTexts[column].statusTipId));
    }
    for (const ActionColumn column :
         {DeleteItemColumn, RenameItemColumn, OpenItemKeyringColumn, FolderDocumentSearchColumn})
        editMenu()->insertSeparator(m_actions[column]);
    applyActionStates(Construction);
}

void DocumentBrowserView::initializeViewMenu()
{
    DORVANEL_TRACE();
    viewMenu()->menuAction()->setVisible(false);
}

void DocumentBrowserView::initializeToolsMenu()
{
    DORVANEL_TRACE();
    toolsMenu()->menuAction()->setVisible(false);
}

void DocumentBrowserView::initializeHelpMenu()
{
    DORVANEL_TRACE();
}

void DocumentBrowserView::initializeStandardToolBar()
{
    DORVANEL_TRACE();
    AbstractViewWindow::initializeStandardToolBar();
    QToolBar *bar = standardToolBar();
    for (std::size_t column = 0; column < actionTexts.size(); ++column)
        if (actionTexts[column].toolTipId != nullptr)
            m_actions[column]->setToolTip(tr(actionTexts[column].toolTipId));
    bar->addAction(m_actions[NewFolderColumn]);
    bar->addAction(m_actions[NewDocumentColumn]);
    bar->addSeparator();
    bar->addAction(m_actions[CopyItemColumn]);
    bar->addAction(m_actions[PasteItemColumn]);
    for (const ActionColumn column :
         {DeleteItemColumn, RenameItemColumn, OpenItemKeyringColumn, FolderDocumentSearchColumn}) {
        bar->addSeparator();
        bar->addAction(m_actions[column]);
    }
}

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

void DocumentBrowserView::reset()
{
    DORVANEL_TRACE();
    m_sessionDuration->reset();
    m_mainPane->hide();
    m_mainPane->clear();
    m_mainPane->show();
}

void DocumentBrowserView::receiveEvent(common::Evcode majorEvcode, common::Evcode, const std::string &)
{
    DORVANEL_TRACE();
    if (majorEvcode == common::evcode::Timeout)
        m_sessionDuration->timeoutEventHandler();
}

void DocumentBrowserView::receiveReply(common::Opcode, common::Opcode, const std::string &,
                                       common::Ercode, common::Ercode, const std::string &)
{
    DORVANEL_TRACE();
}

void DocumentBrowserView::receiveRequest(common::Opcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
}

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
    if (mode == QClipboard::Clipboard)
        applyActionStates(ClipboardChanged);
}

// The operations below send the requests of the document browser; their bodies come with the
// browser's operations. Until then they only trace.
void DocumentBrowserView::openHomeFolder() { DORVANEL_TRACE(); }
void DocumentBrowserView::openHomeGroups() { DORVANEL_TRACE(); }
void DocumentBrowserView::newFolder() { DORVANEL_TRACE(); }
void DocumentBrowserView::newDocument() { DORVANEL_TRACE(); }
void DocumentBrowserView::pasteItem() { DORVANEL_TRACE(); }
void DocumentBrowserView::folderDocumentSearch() { DORVANEL_TRACE(); }
void DocumentBrowserView::openFolder(const yvex::data::Folder &) { DORVANEL_TRACE(); }
void DocumentBrowserView::deleteFolder(const yvex::data::Folder &) { DORVANEL_TRACE(); }
void DocumentBrowserView::renameFolder(const yvex::data::Folder &) { DORVANEL_TRACE(); }
void DocumentBrowserView::openFolderKeyring(const yvex::data::Folder &) { DORVANEL_TRACE(); }
void DocumentBrowserView::moveFolder(const yvex::data::Folder &) { DORVANEL_TRACE(); }
void DocumentBrowserView::moveFolder(const yvex::data::Folder &, int) { DORVANEL_TRACE(); }
void DocumentBrowserView::openDocument(const yvex::data::Document &) { DORVANEL_TRACE(); }
void DocumentBrowserView::copyDocument(const yvex::data::Document &) { DORVANEL_TRACE(); }
void DocumentBrowserView::deleteDocument(const yvex::data::Document &) { DORVANEL_TRACE(); }
void DocumentBrowserView::renameDocument(const yvex::data::Document &) { DORVANEL_TRACE(); }
void DocumentBrowserView::openDocumentKeyring(const yvex::data::Document &) { DORVANEL_TRACE(); }
void DocumentBrowserView::moveDocument(const yvex::data::Document &) { DORVANEL_TRACE(); }
void DocumentBrowserView::moveDocument(const yvex::data::Document &, int) { DORVANEL_TRACE(); }
void DocumentBrowserView::openGroupKey(const yvex::data::GroupKey &) { DORVANEL_TRACE(); }
void DocumentBrowserView::openUser(const yvex::data::User &) { DORVANEL_TRACE(); }
void DocumentBrowserView::openFolderKey(const yvex::data::FolderKey &) { DORVANEL_TRACE(); }
void DocumentBrowserView::openDocumentKey(const yvex::data::DocumentKey &) { DORVANEL_TRACE(); }
