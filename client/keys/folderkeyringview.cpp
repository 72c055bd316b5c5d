/*
 * Shows and edits the keys of one folder in a window. The constructor builds the New action,
 * places it in the toolbar and connects four typed signals to the pane. Changes arrive at the emit
 * overrides as QVariant, are unwrapped to a FolderKey and go out through those signals, so this
 * class does not touch the rows itself.
 */
#include "client/keys/folderkeyringview.h"

#include <QAction>
#include <QToolBar>

#include "client/keys/createfolderkeywizard.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/keyringwindow.h"
#include "library/common/trace.h"
#include "schema/recordmetatypes.h"

FolderKeyringView::FolderKeyringView(int folderId, const QString &folderName, QWidget *parent)
    : KeyringView(folderId, folderName, folderKeyringKind(), false, parent),
      m_pane(new FolderKeyringPaneTreeWidget(this))
{
    DORVANEL_TRACE();
    using View = FolderKeyringView;
    using namespace actionflag;
    constexpr char own[] = "FolderKeyringView";
    // New heads the File menu.
    const ActionRow<View> rows[] = {
        {&View::m_newAction,
         {FileMenu, {own, "New"}, "key_add.png", {own, "NewStatusTip"}, {own, "NewToolTip"},
          First | SeparatorAfter | IconInMenu | NamedById},
         &View::newKey},
    };
    // Fills m_newAction, which is null until then and is needed by the toolbar lines below.
    actionBuilder(this).build(*this, rows);
    keyringwindow::setUp(*this, tr("%1 Folder Keyring").arg(folderName), m_pane);
    // New is put directly before Save and the separator then between the two.
    standardToolBar()->insertAction(saveAction(), m_newAction);
    standardToolBar()->insertSeparator(saveAction());

    connect(this, &FolderKeyringView::addFolderKey, m_pane, &FolderKeyringPaneTreeWidget::addFolderKey);
    connect(this, &FolderKeyringView::updateFolderKey, m_pane,
            &FolderKeyringPaneTreeWidget::updateFolderKey);
    connect(this, &FolderKeyringView::revertFolderKey, m_pane,
            &FolderKeyringPaneTreeWidget::revertFolderKey);
    connect(this, &FolderKeyringView::deleteFolderKey, m_pane,
            &FolderKeyringPaneTreeWidget::deleteFolderKey);
    keyringwindow::connectViews(*this, *m_pane);
}

FolderKeyringView::~FolderKeyringView()
{
    DORVANEL_TRACE();
    keyringwindow::saveGeometry(*this);
}

void FolderKeyringView::newKey()
{
    DORVANEL_TRACE();
    // The member pointer tells the helper how to get the finished keys from the wizard, which may
    // hold several.
    insertFromWizard(new CreateFolderKeyWizard(folderId(), keyObjectName(), this),
                     &CreateFolderKeyWizard::folderKeys);
}

KeyringPaneTreeWidget *FolderKeyringView::keyringPane() const
{
    return m_pane;
}

void FolderKeyringView::emitAddKey(const QVariant &key)
{
    // A variant that holds some other type would yield an empty FolderKey instead of an error, so
    // the caller must pass a wrapped FolderKey.
    emit addFolderKey(key.value<yvex::data::FolderKey>());
}

void FolderKeyringView::emitUpdateKey(const QVariant &key)
{
    emit updateFolderKey(key.value<yvex::data::FolderKey>());
}

void FolderKeyringView::emitRevertKey(const QVariant &keyBase)
{
    emit revertFolderKey(keyBase.value<yvex::data::FolderKey>());
}

void FolderKeyringView::emitDeleteKey(int userId)
{
    // No folder id is sent along, since the window and its pane belong to a single folder.
    emit deleteFolderKey(userId);
}

QString FolderKeyringView::deleteTitle() const
{
    return tr("DeleteFolderKeyConfirmationWindowTitle");
}

QString FolderKeyringView::deleteText(const QString &userName) const
{
    // The user name replaces the place marker in the translated text; the source string itself has
    // none.
    return tr("DeleteFolderKeyConfirmation").arg(userName);
}
