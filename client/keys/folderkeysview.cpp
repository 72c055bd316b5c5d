/*
 * Lists the folder keys of the signed-in user and opens the chosen folder in a document browser.
 * Keys read from the server go one by one through the addFolderKey signal to the pane. Opening
 * packs the whole key of the current row into a request and emits it, without waiting for a reply.
 */
#include "client/keys/folderkeysview.h"

#include <QTreeWidgetItem>

#include "folder3.pb.h"
#include "openfolderkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "client/keys/folderkeyspanetreewidget.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/reads/serverreads.h"
#include "schema/recordmetatypes.h"

// The base constructor receives the new pane, and m_pane is then taken from the central widget, so
// the cast holds as long as the base class puts that pane there.
FolderKeysView::FolderKeysView(QWidget *parent)
    : KeysView(texts(), new FolderKeysPaneTreeWidget, parent),
      m_pane(static_cast<FolderKeysPaneTreeWidget *>(centralWidget()))
{
    DORVANEL_TRACE();
    loadWindowGeometry();
    connectSignals();
    followGone<yvex::data::FolderKey, yvex::data::Folder>(
        [](const yvex::data::FolderKey &key) { return key.folder_key_folder().folder_id(); });
    // The signal must be connected by now, or the keys that readKeys emits would be lost.
    refresh();
}

FolderKeysView::~FolderKeysView()
{
    DORVANEL_TRACE();
    storeWindowGeometry();
}

KeysView::Texts FolderKeysView::texts()
{
    Texts texts;
    texts.title = tr("FolderKeysViewTitle");
    texts.readFailed = tr("KeysReadFailed");
    texts.windowIcon = "folder_document_lock.png";
    texts.context = staticMetaObject.className();
    texts.open = {texts.context, "OpenFolder"};
    texts.openStatusTip = {texts.context, "OpenFolderStatusTip"};
    texts.openToolTip = {texts.context, "OpenFolderToolTip"};
    texts.viewContext = staticMetaObject.className();
    return texts;
}

void FolderKeysView::connectSignals()
{
    DORVANEL_TRACE();
    connect(this, &FolderKeysView::addFolderKey, m_pane, &FolderKeysPaneTreeWidget::addFolderKey);
}

bool FolderKeysView::readKeys()
{
    DORVANEL_TRACE();
    yvex::data::SelectFolderKeyRequest request;
    request.set_folder_key_user_id(Registry::instance().user().user_id());
    yvex::data::SelectFolderKeyReply reply;
    ServerReads reads(nullptr);
    if (reads.read(common::opcode::SelectFolderKey, request, reply,
                   common::opcode::variant::SelectFolderKey::FolderKeysWindow)) {
        for (const yvex::data::FolderKey &key : reply.folder_key())
            emit addFolderKey(key);
    }
    // Only a failed read gives false; a user without keys is a success with an empty pane.
    return !reads.failed();
}

void FolderKeysView::openKey()
{
    openFolder();
}

void FolderKeysView::openFolder()
{
    DORVANEL_TRACE();
    const QTreeWidgetItem *item = currentKeyItem();
    if (item == nullptr)
        return;
    // The request can carry several keys, and here it gets exactly one, copied from the data
    // stored in column 0 of the row.
    yvex::data::OpenFolderKeyRequest request;
    *request.add_folder_key() =
        qvariant_cast<yvex::data::FolderKey>(item->data(0, KeysPaneTreeWidget::KeyRole));
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return;
    // Nothing of this window is used after the emit, so it does not matter here whether a receiver
    // closes it.
    emit deliverRequest(common::opcode::NewDocumentBrowser,
                        common::opcode::variant::NewDocumentBrowser::OpenFolderKeys, bytes);
}
