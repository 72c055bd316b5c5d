#include "client/keys/folderkeyringview.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

#include "client/keys/createfolderkeywizard.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/keyringwindow.h"
#include "library/common/trace.h"
#include "schema/recordmetatypes.h"

FolderKeyringView::FolderKeyringView(int folderId, const QString &folderName, QWidget *parent)
    : KeyringView(folderId, folderName, folderKeyringKind(), false, parent),
      m_pane(new FolderKeyringPaneTreeWidget(this)),
      m_newAction(new QAction(QIcon(QStringLiteral(":icons/32x32/key_add.png")), tr("New"), this))
{
    DORVANEL_TRACE();
    m_newAction->setObjectName(QStringLiteral("New"));
    keyringwindow::setUp(*this, tr("%1 Folder Keyring").arg(folderName), m_pane);

    initializeFileMenu();
    keyringwindow::putFirst(*fileMenu(), m_newAction, tr("NewToolTip"), tr("NewStatusTip"), true);
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    standardToolBar()->insertAction(saveAction(), m_newAction);
    standardToolBar()->insertSeparator(saveAction());

    connect(m_newAction, &QAction::triggered, this, &FolderKeyringView::newKey);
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
    insertFromWizard(new CreateFolderKeyWizard(folderId(), keyObjectName(), this),
                     &CreateFolderKeyWizard::folderKeys);
}

KeyringPaneTreeWidget *FolderKeyringView::keyringPane() const
{
    return m_pane;
}

void FolderKeyringView::emitAddKey(const QVariant &key)
{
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
    emit deleteFolderKey(userId);
}

QString FolderKeyringView::deleteTitle() const
{
    return tr("DeleteFolderKeyConfirmationWindowTitle");
}

QString FolderKeyringView::deleteText(const QString &userName) const
{
    return tr("DeleteFolderKeyConfirmation").arg(userName);
}
