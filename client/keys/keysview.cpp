/*
 * Forms the common window around a pane of keys: the constructor builds the actions, menus and
 * tool bar and wires the view toggles to the pane. A click on a toggle travels from the action
 * through the window's own signal to the pane's slot. refresh empties the pane and lets the
 * concrete window's readKeys refill it within one batch, while dropKeys removes single rows
 * between reads.
 */
#include "client/keys/keysview.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

#include "client/keys/keyspanetreewidget.h"
#include "library/common/trace.h"
#include "library/services/settings.h"
#include "library/network/servertransaction.h"

namespace {

const QSize defaultSize(640, 480);
const QPoint defaultPosition(64, 48);

} // namespace

// No keys are read here, because readKeys is still pure virtual while this constructor runs;
// refresh has to be called once the concrete window is constructed.
KeysView::KeysView(const Texts &texts, KeysPaneTreeWidget *pane, QWidget *parent)
    : AbstractViewWindow(parent), m_pane(pane), m_readFailed(texts.readFailed)
{
    DORVANEL_TRACE();
    using namespace actionflag;
    const char *const own = texts.context;
    const char *const view = texts.viewContext;
    // The three view rows name no slot, as their actions are connected to signals further down.
    // openKey is given as a pointer to a virtual method, so the concrete window's version runs.
    const ActionRow<KeysView> rows[] = {
        {&KeysView::m_openAction,
         {FileMenu, texts.open, "keyhole.png", texts.openStatusTip, texts.openToolTip, IconInMenu},
         &KeysView::openKey},
        {&KeysView::m_refreshAction,
         {ViewMenu, {"Linguist", "Refresh"}, "refresh.png", {own, "RefreshStatusTip"},
          {own, "RefreshToolTip"}, IconInMenu},
         &KeysView::refresh},
        {&KeysView::m_viewMonthsAction,
         {ViewMenu, {view, "ViewMonths"}, "calendar.png", {own, "ViewMonthsStatusTip"},
          {own, "ViewMonthsToolTip"}, SeparatorBefore | Checkable | IconInMenu}},
        {&KeysView::m_viewDaysAction,
         {ViewMenu, {view, "ViewDays"}, "calendar_7.png", {own, "ViewDaysStatusTip"},
          {own, "ViewDaysToolTip"}, Checkable | IconInMenu}},
        {&KeysView::m_viewPermissionsAction,
         {ViewMenu, {view, "ViewPermissions"}, "checkbox.png", {own, "ViewPermissionsStatusTip"},
          {own, "ViewPermissionsToolTip"}, SeparatorBefore | Checkable | IconInMenu}},
        {&KeysView::m_aboutAction, {HelpMenu, {"Linguist", "AboutYVEX"}}, &KeysView::helpAbout},
    };
    actionBuilder(this).build(*this, rows);
    setWindowCaption(texts.title,
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/") + QLatin1String(texts.windowIcon)));
    setCentralWidget(pane);

    editMenu()->menuAction()->setVisible(false);
    toolsMenu()->menuAction()->setVisible(false);

    initializeStandardToolBar();
    ActionBuilder::addInOrder(standardToolBar(),
                              {m_openAction, nullptr, m_refreshAction, nullptr, m_viewMonthsAction,
                               m_viewDaysAction, m_viewPermissionsAction});

    connect(m_viewMonthsAction, &QAction::triggered, this, &KeysView::viewMonthsToggled);
    connect(m_viewDaysAction, &QAction::triggered, this, &KeysView::viewDaysToggled);
    connect(m_viewPermissionsAction, &QAction::triggered, this, &KeysView::viewPermissionsToggled);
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
    // setChecked does not emit triggered, to which the view signals are connected, so the pane's
    // slots do not run; the rows that were expanded are deleted by clear() anyway.
    for (QAction *action : {m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction})
        action->setChecked(false);
    m_pane->clear();
    // The rows come with their flags (a key row selectable and enabled, the rows under it
    // enabled only), so no walk over the filled list is needed. The batch ends however the read
    // ends.
    bool read = false;
    {
        // The inner block ends the batch before the notice is set. Rows that readKeys added before
        // failing still enter the tree and are shown along with the notice.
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

// followGone is a template in the header, where the pane's class is only declared, so the call
// into the pane is made here.
void KeysView::dropKeys(const std::function<bool(const QVariant &)> &gone)
{
    m_pane->removeKeys(gone);
}

QTreeWidgetItem *KeysView::currentKeyItem() const
{
    QTreeWidgetItem *item = m_pane->currentItem();
    // Climbs from a leaf such as Monday to its Days node and on to the key row; a key row is
    // returned as it is.
    while (item != nullptr && item->parent() != nullptr)
        item = item->parent();
    return item;
}
