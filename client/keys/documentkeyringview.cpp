/*
 * Shows and edits the keys of one document in a window. The constructor builds the two actions
 * this class adds, places them in the toolbar and connects four typed signals to the pane. The
 * emit overrides take a key as a QVariant, unwrap the DocumentKey and raise the matching signal,
 * which is how a change reaches the pane. New and Set Revision each hand a wizard to a helper,
 * together with the means to take the result from it.
 */
#include "client/keys/documentkeyringview.h"

#include <QAction>
#include <QToolBar>

#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/documentkeyringpanetreewidget.h"
#include "client/keys/keyringwindow.h"
#include "client/keys/setrevisionwizard.h"
#include "library/common/trace.h"
#include "library/records/documentkeyreader.h"
#include "library/records/documentkeywriter.h"
#include "schema/recordmetatypes.h"

namespace {

// Stored as the revision of a key when the wizard's current choice is on, in place of the start
// time of one chosen revision.
constexpr const char *currentRevision = "9999-12-31 00:00:00";

} // namespace

DocumentKeyringView::DocumentKeyringView(int documentId, const QString &documentName,
                                         QWidget *parent)
    : KeyringView(documentId, documentName, documentKeyringKind(), true, parent),
      m_pane(new DocumentKeyringPaneTreeWidget(this))
{
    DORVANEL_TRACE();
    using View = DocumentKeyringView;
    using namespace actionflag;
    constexpr char own[] = "DocumentKeyringView";
    // New heads the File menu, Set Revision the Edit menu.
    const ActionRow<View> rows[] = {
        {&View::m_newAction,
         {FileMenu, {own, "New"}, "key_add.png", {own, "NewStatusTip"}, {own, "NewToolTip"},
          First | SeparatorAfter | IconInMenu | NamedById},
         &View::newKey},
        {&View::m_setRevisionAction,
         {EditMenu, {own, "SetRevision"}, "document_empty_clock_back.png",
          {own, "SetRevisionStatusTip"}, {own, "SetRevisionToolTip"},
          First | IconInMenu | NamedById},
         &View::setRevision},
    };
    // The rows name the action members by pointer, and both members are still null here. The
    // toolbar lines below use them, so the build has to come first.
    actionBuilder(this).build(*this, rows);
    keyringwindow::setUp(*this, tr("%1 Document Keyring").arg(documentName), m_pane);
    standardToolBar()->insertAction(setActiveHoursAction(), m_setRevisionAction);
    // Each insert goes directly in front of Save, so the order of calls gives New, separator,
    // Save. With the two swapped, the separator would stand before New.
    standardToolBar()->insertAction(saveAction(), m_newAction);
    standardToolBar()->insertSeparator(saveAction());

    connect(this, &DocumentKeyringView::addDocumentKey, m_pane,
            &DocumentKeyringPaneTreeWidget::addDocumentKey);
    connect(this, &DocumentKeyringView::updateDocumentKey, m_pane,
            &DocumentKeyringPaneTreeWidget::updateDocumentKey);
    connect(this, &DocumentKeyringView::revertDocumentKey, m_pane,
            &DocumentKeyringPaneTreeWidget::revertDocumentKey);
    connect(this, &DocumentKeyringView::deleteDocumentKey, m_pane,
            &DocumentKeyringPaneTreeWidget::deleteDocumentKey);
    keyringwindow::connectViews(*this, *m_pane);
}

DocumentKeyringView::~DocumentKeyringView()
{
    DORVANEL_TRACE();
    // Done here and not in a base destructor, because the object is still a complete
    // DocumentKeyringView at this point.
    keyringwindow::saveGeometry(*this);
}

void DocumentKeyringView::newKey()
{
    DORVANEL_TRACE();
    insertFromWizard(new CreateDocumentKeyWizard(documentId(), keyObjectName(), this),
                     &CreateDocumentKeyWizard::documentKeys);
}

void DocumentKeyringView::setRevision()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = selectedKeyRow();
    if (row == nullptr)
        return;
    const auto key = editedKeyOf(row).value<yvex::data::DocumentKey>();
    // The reader works on the address of key, so key has to stay alive as long as the reader is
    // used.
    const DocumentKeyReader reader(&key);
    runSetWizard<SetRevisionWizard>(
        row,
        new SetRevisionWizard(QString::fromStdString(reader.getDocumentName()),
                              QString::fromStdString(reader.getUserFullName()), this,
                              reader.getDocumentId()),
        [](SetRevisionWizard &wizard, QVariant &edited) {
            // Runs on the key being edited: the current choice gives the fixed string, otherwise
            // the start time from the wizard is used.
            const std::string revision =
                wizard.currentRevision() ? std::string(currentRevision) : wizard.revisionSysStart();
            // A key is never given an empty revision.
            if (revision.empty())
                return false;
            // value() returns a copy, so the changed key must be wrapped again and assigned back.
            // An early return of false leaves edited as it was.
            auto value = edited.value<yvex::data::DocumentKey>();
            DocumentKeyWriter(&value).setDocumentRevision(revision);
            edited = QVariant::fromValue(value);
            return true;
        });
}

KeyringPaneTreeWidget *DocumentKeyringView::keyringPane() const
{
    return m_pane;
}

void DocumentKeyringView::emitAddKey(const QVariant &key)
{
    emit addDocumentKey(key.value<yvex::data::DocumentKey>());
}

void DocumentKeyringView::emitUpdateKey(const QVariant &key)
{
    emit updateDocumentKey(key.value<yvex::data::DocumentKey>());
}

void DocumentKeyringView::emitRevertKey(const QVariant &keyBase)
{
    emit revertDocumentKey(keyBase.value<yvex::data::DocumentKey>());
}

// The user id is enough to name the key, since the document is fixed for the whole window.
void DocumentKeyringView::emitDeleteKey(int userId)
{
    emit deleteDocumentKey(userId);
}

QString DocumentKeyringView::deleteTitle() const
{
    return tr("DeleteDocumentKeyConfirmationWindowTitle");
}

// The name shows only if the translated text holds a place marker such as %1, because the source
// string has none.
QString DocumentKeyringView::deleteText(const QString &userName) const
{
    return tr("DeleteDocumentKeyConfirmation").arg(userName);
}
