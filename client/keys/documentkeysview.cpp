/*
 * Lists the document keys of the signed-in user and opens the document of the chosen one. Keys
 * read from the server travel one by one through the addDocumentKey signal to the pane. Opening
 * first checks the key, then sends a select through deliverRequest; receiveReply hands incoming
 * replies to m_openRead, which is started before the send and finished after it.
 */
#include "client/keys/documentkeysview.h"

#include <QTreeWidgetItem>

#include "document3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

#include "client/keys/documentkeyopen.h"
#include "client/keys/documentkeyspanetreewidget.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/keyopencheck.h"
#include "library/services/linguist.h"
#include "library/gui/reads/serverreads.h"
#include "library/services/timezonedatabase.h"
#include "library/records/documentkeyvalidator.h"
#include "schema/recordmetatypes.h"

// The pane is created as an argument of the base constructor, before m_pane exists, and is fetched
// back as the central widget; the cast relies on that being the same object. texts() can be called
// this early because it is static.
DocumentKeysView::DocumentKeysView(QWidget *parent)
    : KeysView(texts(), new DocumentKeysPaneTreeWidget, parent),
      m_pane(static_cast<DocumentKeysPaneTreeWidget *>(centralWidget()))
{
    DORVANEL_TRACE();
    loadWindowGeometry();
    connectSignals();
    followGone<yvex::data::DocumentKey, yvex::data::Document>(
        [](const yvex::data::DocumentKey &key) {
            return key.document_key_document().document_id();
        });
    // Comes last because keys emitted by readKeys reach the pane only once connectSignals has run.
    refresh();
}

DocumentKeysView::~DocumentKeysView()
{
    DORVANEL_TRACE();
    storeWindowGeometry();
}

KeysView::Texts DocumentKeysView::texts()
{
    Texts texts;
    texts.title = tr("DocumentKeysViewTitle");
    texts.readFailed = tr("KeysReadFailed");
    texts.windowIcon = "document_text_lock.png";
    texts.context = staticMetaObject.className();
    texts.open = {texts.context, "OpenDocument"};
    texts.openStatusTip = {texts.context, "OpenDocumentStatusTip"};
    texts.openToolTip = {texts.context, "OpenDocumentToolTip"};
    texts.viewContext = "Linguist";
    return texts;
}

void DocumentKeysView::connectSignals()
{
    DORVANEL_TRACE();
    connect(this, &DocumentKeysView::addDocumentKey, m_pane,
            &DocumentKeysPaneTreeWidget::addDocumentKey);
}

bool DocumentKeysView::readKeys()
{
    DORVANEL_TRACE();
    yvex::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(Registry::instance().user().user_id());
    yvex::data::SelectDocumentKeyReply reply;
    ServerReads reads(nullptr);
    if (reads.read(common::opcode::SelectDocumentKey, request, reply,
                   common::opcode::variant::SelectDocumentKey::DocumentKeysWindow)) {
        for (const yvex::data::DocumentKey &key : reply.document_key())
            emit addDocumentKey(key);
    }
    // The result of read() and failed() are asked separately, so a read that returns false without
    // having failed still counts as a success that adds no keys.
    return !reads.failed();
}

void DocumentKeysView::openKey()
{
    openDocument();
}

void DocumentKeysView::openDocument()
{
    DORVANEL_TRACE();
    const QTreeWidgetItem *item = currentKeyItem();
    if (item == nullptr)
        return;
    // A copy of the key, so the steps below do not depend on the row staying in the tree.
    const auto key =
        qvariant_cast<yvex::data::DocumentKey>(item->data(0, KeysPaneTreeWidget::KeyRole));
    // Turns null if the window is destroyed during the check or the send, both of which run code
    // outside this class.
    const QPointer<DocumentKeysView> self(this);
    const int conditions =
        DocumentKeyValidator(key, TimeZoneDatabase::instance()->zoneMap()).getConditions();
    // The order matters: self is tested after mayOpen has returned, so a window that went away
    // meanwhile is not used further.
    if (!keyopencheck::mayOpen(this, conditions, DocumentKeyReader(&key).getPasscode()) || !self)
        return;
    std::string bytes;
    if (!openDocumentKeyRequest(key).SerializeToString(&bytes))
        return;
    constexpr common::Opcode openEditor = common::opcode::variant::SelectDocumentKey::OpenDocumentEditor;
    // Started before the emit, because a directly connected receiver can bring the reply to
    // receiveReply while the emit is still running.
    m_openRead.start(common::opcode::SelectDocumentKey, openEditor);
    emit deliverRequest(common::opcode::SelectDocumentKey, openEditor, bytes);
    if (self != nullptr)
        m_openRead.finish(this);
}

void DocumentKeysView::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                    const std::string &request, common::Ercode majorErcode,
                                    common::Ercode minorErcode, const std::string &reply)
{
    // The open read takes the reply first, and the base class then gets it as well, whatever its
    // opcode.
    m_openRead.take(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    KeysView::receiveReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}
