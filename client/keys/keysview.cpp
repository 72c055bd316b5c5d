#include "client/keys/keysview.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

#include "client/keys/keyspanetreewidget.h"
#include "library/common/trace.h"
#include "library/gui/linguist.h"
#include "library/gui/settings.h"
#include "library/network/servertransaction.h"

namespace {

const QSize defaultSize(640, 480);
const QPoint defaultPosition(64, 48);

QAction *makeAction(QObject *parent, const char *icon, const QString &text,
                    const QString &statusTip, const QString &toolTip)
{
    auto *action =
        new QAction(QIcon(QStringLiteral(":icons/32x32/") + QLatin1String(icon)), text, parent);
    action->setStatusTip(statusTip);
    action->setToolTip(toolTip);
    action->setIconVisibleInMenu(true);
    return action;
}

} // namespace

KeysView::KeysView(const Texts &texts, KeysPaneTreeWidget *pane, QWidget *parent)
    : AbstractViewWindow(parent),
      m_openAction(makeAction(this, "keyhole.png", texts.open, texts.openStatusTip,
                              texts.openToolTip)),
      m_refreshAction(makeAction(this, "refresh.png", texts.refresh, texts.refreshStatusTip,
                                 texts.refreshToolTip)),
      m_viewMonthsAction(makeAction(this, "calendar.png", texts.viewMonths,
                                    texts.viewMonthsStatusTip, texts.viewMonthsToolTip)),
      m_viewDaysAction(makeAction(this, "calendar_7.png", texts.viewDays, texts.viewDaysStatusTip,
                                  texts.viewDaysToolTip)),
      m_viewPermissionsAction(makeAction(this, "checkbox.png", texts.viewPermissions,
                                         texts.viewPermissionsStatusTip,
                                         texts.viewPermissionsToolTip)),
      m_aboutAction(new QAction(Linguist::tr("AboutYVEX"), this)), m_pane(pane),
      m_readFailed(texts.readFailed)
{
    DORVANEL_TRACE();
    setWindowCaption(texts.title,
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/") + QLatin1String(texts.windowIcon)));
    setCentralWidget(pane);

    fileMenu()->addAction(m_openAction);
    editMenu()->menuAction()->setVisible(false);
    toolsMenu()->menuAction()->setVisible(false);
    viewMenu()->addAction(m_refreshAction);
    viewMenu()->addSeparator();
    viewMenu()->addAction(m_viewMonthsAction);
    viewMenu()->addAction(m_viewDaysAction);
    viewMenu()->addSeparator();
    viewMenu()->addAction(m_viewPermissionsAction);
    helpMenu()->addAction(m_aboutAction);
    for (QAction *action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction})
        action->setCheckable(true);

    initializeStandardToolBar();
    QToolBar *toolBar = standardToolBar();
    toolBar->addAction(m_openAction);
    toolBar->addSeparator();
    toolBar->addAction(m_refreshAction);
    toolBar->addSeparator();
    toolBar->addAction(m_viewMonthsAction);
    toolBar->addAction(m_viewDaysAction);
    toolBar->addAction(m_viewPermissionsAction);

    connect(m_openAction, &QAction::triggered, this, [this] { openKey(); });
    connect(m_refreshAction, &QAction::triggered, this, &KeysView::refresh);
    connect(m_viewMonthsAction, &QAction::triggered, this, &KeysView::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::triggered, this, &KeysView::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::triggered, this, &KeysView::viewPermissionsToggled);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractViewWindow::helpAbout);
    connect(this, &KeysView::viewPermissionsToggled, pane,
            &KeysPaneTreeWidget::viewPermissionsToggled);
    connect(this, &KeysView::viewDaysToggled, pane, &KeysPaneTreeWidget::viewDaysToggled);
    connect(this, &KeysView::viewMonthsToggled, pane, &KeysPaneTreeWidget::viewMonthsToggled);
}

KeysView::~KeysView()
{
    DORVANEL_TRACE();
}

void KeysView::loadWindowGeometry()
{
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, defaultSize,
                                             defaultPosition);
}

void KeysView::storeWindowGeometry()
{
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

void KeysView::refresh()
{
    DORVANEL_TRACE();
    for (QAction *action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction})
        action->setChecked(false);
    m_pane->clear();
    // The rows come with their flags (a key row selectable and enabled, the rows under it
    // enabled only), so no walk over the filled list is needed. The batch ends however the read
    // ends.
    bool read = false;
    {
        const struct BatchFill
        {
            explicit BatchFill(KeysPaneTreeWidget *pane) : pane(pane) { pane->beginBatchFill(); }
            ~BatchFill() { pane->endBatchFill(); }
            KeysPaneTreeWidget *pane;
        } batch(m_pane);
        read = readKeys();
    }
    // A failed read must not read as "no keys granted to you".
    setReadFailureNotice(read ? QString() : m_readFailed);
}

QTreeWidgetItem *KeysView::currentKeyItem() const
{
    QTreeWidgetItem *item = m_pane->currentItem();
    while (item != nullptr && item->parent() != nullptr)
        item = item->parent();
    return item;
}
