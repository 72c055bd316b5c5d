/*
 * Runs the browser window around one web page. Text from the address box, the home page setting
 * and the url property goes through go(), which emits goToUrl to the page only for an address that
 * is secure or could be made so. The page answers with signals that update the address box,
 * caption, icons and status bar, so the box follows the page even when a link, Back or Forward
 * changed it. Stored permissions are applied on construction and again on an options event, while
 * the stored zoom factor is read on construction only.
 */
#include "client/web/webbrowserview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineSettings>

#include "client/web/url.h"
#include "client/web/urltoolbutton.h"
#include "client/web/webbrowseroptionsdialog.h"
#include "client/web/webenginepage.h"
#include "client/web/webengineview.h"
#include "library/common/evcode.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/services/settings.h"
#include "library/network/servertransaction.h"

namespace {

using View = WebBrowserView;

const QString compassIcon = QStringLiteral(":icons/32x32/compass.png");
constexpr float maximumZoom = 4.9F;
constexpr float minimumZoom = 0.35F;
constexpr float zoomStep = 0.1F;

} // namespace

// The order matters: the actions are built first, the page's signals are connected next, and the
// home page is loaded last.
WebBrowserView::WebBrowserView(QWidget *parent)
    : AbstractViewWindow(parent), m_urlToolButton(new UrlToolButton(this)),
      m_urlComboBox(new QComboBox(this)), m_zoomMenu(new QMenu(tr("ZoomTo"), this)),
      m_webView(new WebEngineView(this)), m_page(new WebEnginePage(this))
{
    DORVANEL_TRACE();
    using namespace actionflag;
    constexpr char own[] = "WebBrowserView";
    constexpr char shared[] = "Linguist";
    // Each row names the member that receives the action and, where there is one, the slot it
    // triggers. Close and Go have no slot here and are connected by hand after the build.
    const ActionRow<View> rows[] = {
        {&View::m_closeAction, {FileMenu, {shared, "Close"}}},
        {&View::m_undoAction, {EditMenu, {shared, "Undo"}, "undo.png"}, &View::undoEdit},
        {&View::m_redoAction, {EditMenu, {shared, "Redo"}, "redo.png"}, &View::redoEdit},
        {&View::m_cutAction,
         {EditMenu, {shared, "Cut"}, "cut.png", {}, {}, SeparatorBefore},
         &View::cutToClipboard},
        {&View::m_copyAction, {EditMenu, {shared, "Copy"}, "copy.png"}, &View::copyToClipboard},
        {&View::m_pasteAction,
         {EditMenu, {shared, "Paste"}, "clipboard_paste.png"},
         &View::pasteFromClipboard},
        {&View::m_selectAllAction, {EditMenu, {shared, "SelectAll"}}, &View::selectAll},
        {&View::m_findAction,
         {EditMenu, {shared, "Find"}, "magnifying_glass.png", {}, {}, SeparatorBefore},
         &View::findText},
        {&View::m_backAction,
         {ViewMenu, {shared, "Back"}, "nav_left.png", {}, {own, "GoBackOnePageToolTip"}},
         &View::back},
        {&View::m_forwardAction,
         {ViewMenu, {shared, "Forward"}, "nav_right.png", {}, {own, "GoForwardOnePageToolTip"}},
         &View::forward},
        {&View::m_reloadAction,
         {ViewMenu, {shared, "Reload"}, "nav_refresh.png", {}, {own, "ReloadCurrentPageToolTip"}},
         &View::reload},
        {&View::m_homeAction,
         {ViewMenu, {shared, "Home"}, "home_blue_dark_grey.png", {}, {own, "HomePageToolTip"}},
         &View::home},
        {&View::m_goAction,
         {ViewMenu, {shared, "Go"}, "navigate_check.png", {}, {own, "GoToCurrentUrlToolTip"}}},
        {&View::m_zoomInAction,
         {ViewMenu, {own, "ZoomIn"}, "zoom_in.png", {}, {}, SeparatorBefore},
         &View::zoomIn},
        {&View::m_zoomOutAction, {ViewMenu, {own, "ZoomOut"}, "zoom_out.png"}, &View::zoomOut},
        {&View::m_resetAction, {ViewMenu, {shared, "Reset"}}, &View::reset},
        {&View::m_optionsAction, {ToolsMenu, {shared, "Options"}}, &View::options},
        {&View::m_aboutAction, {HelpMenu, {shared, "AboutYVEX"}}, &View::helpAbout},
    };
    // The action members are null until this call has filled them, so the insertions, connections
    // and tool bar below must come after it.
    actionBuilder(this).build(*this, rows);
    // The zoom levels between zoom out and reset.
    viewMenu()->insertMenu(m_resetAction, m_zoomMenu);
    // This too is inserted directly before Reset, so it lands between the zoom submenu and Reset.
    viewMenu()->insertSeparator(m_resetAction);
    // The lambda drops the checked flag of triggered, which a direct connection would hand to go()
    // as its index.
    connect(m_goAction, &QAction::triggered, this, [this] { go(); });
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);

    // An empty title gives the default caption, which stays until the page reports a title of its
    // own.
    setCaption(QString());
    setWindowIcon(QIcon(compassIcon));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);
    setCentralWidget(central);
    connect(this, &View::goToUrl, m_page, &WebEnginePage::goToUrl);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480), QPoint(64, 48));

    // The factor is read only here, so a change in the options reaches windows opened later and
    // leaves this one as it is.
    m_page->setZoomFactor(
        static_cast<double>(Settings().value(QStringLiteral("WebBrowser/Options/ZoomFactor"),
                                             QStringLiteral("1.0"))
                                .toFloat()));
    m_webView->setPage(m_page);
    m_urlComboBox->setEditable(true);
    m_urlComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this, Enter would add whatever was typed to the list. Entries come from urlChanged()
    // alone, which admits secure addresses only.
    m_urlComboBox->setInsertPolicy(QComboBox::NoInsert);
    connect(m_urlToolButton, &QToolButton::clicked, this, &View::copyLinkToClipboard);
    // Picking an entry and pressing Enter on typed text are separate signals of the box; both end
    // in go().
    connect(m_urlComboBox, qOverload<int>(&QComboBox::activated), this, &View::activated);
    connect(m_urlComboBox->lineEdit(), &QLineEdit::returnPressed, this, &View::returnPressed);
    connect(m_page, &QWebEnginePage::urlChanged, m_urlToolButton, &UrlToolButton::setUrl);
    connect(m_page, &QWebEnginePage::urlChanged, this, &View::urlChanged);
    connect(m_page, &QWebEnginePage::titleChanged, this, &View::titleChanged);
    connect(m_page, &QWebEnginePage::iconChanged, this, &View::iconChanged);
    connect(m_page, &QWebEnginePage::loadFinished, this, &View::loadFinished);
    connect(m_page, &WebEnginePage::firstPartyUrlInvalid, this, &View::firstPartyUrlInvalid);
    connect(m_page, &WebEnginePage::firstPartyUrlInvalidScheme, this, &View::firstPartyUrlInvalidScheme);
    connect(m_page, &WebEnginePage::requestUrlInvalid, this, &View::requestUrlInvalid);
    connect(m_page, &WebEnginePage::requestUrlInvalidScheme, this, &View::requestUrlInvalidScheme);
    connect(m_page, &WebEnginePage::acceptRequest, this, &View::acceptRequest);
    connect(m_page, &WebEnginePage::javaScriptErrorMessage, this, &View::javaScriptErrorMessage);

    fillZoomMenu();

    initializeStandardToolBar();
    m_urlToolButton->setToolTip(tr("CopyCurrentUrlToClipboardToolTip"));
    m_urlComboBox->setToolTip(tr("CurrentUrlToolTip"));
    QToolBar *bar = standardToolBar();
    ActionBuilder::addInOrder(bar, {m_backAction, m_forwardAction, m_reloadAction, m_homeAction,
                                    nullptr});
    bar->addWidget(m_urlToolButton);
    bar->addWidget(m_urlComboBox);
    bar->addAction(m_goAction);
    m_urlToolButton->setIcon(QIcon(compassIcon));

    // The permissions must be set before the first load, so that the home page already runs under
    // them.
    updateOptions();
    m_urlComboBox->setEditText(Settings().getHomePageUrl());
    // The load starts through the goToUrl signal, so the page has to be connected by now or the
    // request would be lost.
    go();
}

// Saves the geometry under the same name from which the constructor restores it.
WebBrowserView::~WebBrowserView()
{
    DORVANEL_TRACE();
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

// Builds one submenu per group. The first group lists its percentages; an empty list means that a
// full hundred is generated.
void WebBrowserView::fillZoomMenu()
{
    const struct
    {
        const char *titleId;
        std::vector<int> percentages;
    } groups[] = {
        {QT_TR_NOOP("zoom025_090"), {25, 30, 40, 50, 60, 70, 75, 80, 90}},
        {QT_TR_NOOP("zoom100_190"), {}},
        {QT_TR_NOOP("zoom200_290"), {}},
        {QT_TR_NOOP("zoom300_390"), {}},
        {QT_TR_NOOP("zoom400_490"), {}},
    };
    // Counts up only for generated groups: the first of them runs from 100 to 190, the last from
    // 400 to 490, which matches maximumZoom.
    int hundred = 100;
    for (const auto &group : groups) {
        QMenu *menu = m_zoomMenu->addMenu(tr(group.titleId));
        std::vector<int> percentages = group.percentages;
        if (percentages.empty()) {
            for (const int step : {0, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90})
                percentages.push_back(hundred + step);
            hundred += 100;
        }
        for (const int percent : percentages) {
            QAction *action =
                menu->addAction(Linguist::tr(QStringLiteral("%1%").arg(percent).toLatin1().constData()));
            // The factor travels with the action, 110 as 1.1 for example, so that zoomTo() need
            // not parse the translated text.
            action->setData(static_cast<float>(percent) / 100.0F);
            // Multiples of 25 stand out in bold: 100, 125, 150 and 175 in the second group, but
            // not 110.
            if (percent % 25 == 0) {
                QFont font = action->font();
                font.setWeight(QFont::Bold);
                action->setFont(font);
            }
            connect(action, &QAction::triggered, this, &View::zoomTo);
        }
    }
}

// Reads the box and not the page, so the two may differ while an address is being typed or after
// one was refused.
QUrl WebBrowserView::url() const
{
    return QUrl(m_urlComboBox->currentText());
}

void WebBrowserView::setCaption(const QString &title)
{
    setWindowCaption(title.isEmpty() ? tr("WebBrowserWindowTitle") : title,
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
}

void WebBrowserView::receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode,
                                  const std::string &event)
{
    Q_UNUSED(minorEvcode);
    Q_UNUSED(event);
    // An open window rereads its permissions only on this event; options() does not do so itself.
    if (majorEvcode == common::evcode::UpdateWebBrowserOptions)
        updateOptions();
}

// Copies the three stored permissions to this page's settings. With nothing stored, scripts may
// run and open windows but may not use the clipboard.
void WebBrowserView::updateOptions()
{
    const Settings settings;
    QWebEngineSettings *attributes = m_page->settings();
    attributes->setAttribute(
        QWebEngineSettings::JavascriptEnabled,
        settings.value(QStringLiteral("WebBrowser/Options/AllowJavaScriptProgramsToRun"), true).toBool());
    attributes->setAttribute(
        QWebEngineSettings::JavascriptCanOpenWindows,
        settings.value(QStringLiteral("WebBrowser/Options/AllowJavaScriptProgramsToOpenWindows"), true).toBool());
    attributes->setAttribute(
        QWebEngineSettings::JavascriptCanAccessClipboard,
        settings.value(QStringLiteral("WebBrowser/Options/AllowJavaScriptProgramsToReadWriteToClipboard"), false)
            .toBool());
}

// The edit commands go to the page, even when the cursor is in the address box.
void WebBrowserView::undoEdit() { m_page->triggerAction(QWebEnginePage::Undo); }
void WebBrowserView::redoEdit() { m_page->triggerAction(QWebEnginePage::Redo); }
void WebBrowserView::cutToClipboard() { m_page->triggerAction(QWebEnginePage::Cut); }
void WebBrowserView::copyToClipboard() { m_page->triggerAction(QWebEnginePage::Copy); }
void WebBrowserView::pasteFromClipboard() { m_page->triggerAction(QWebEnginePage::Paste); }
void WebBrowserView::selectAll() { m_page->triggerAction(QWebEnginePage::SelectAll); }
void WebBrowserView::back() { m_page->back(); }
void WebBrowserView::forward() { m_page->forward(); }
void WebBrowserView::reload() { m_page->reload(); }

void WebBrowserView::findText()
{
    DORVANEL_TRACE();
    m_webView->findText();
}

// The setting is read on each call, so a newly saved home page is used the next time without any
// event.
void WebBrowserView::home()
{
    m_urlComboBox->setEditText(Settings().getHomePageUrl());
    go();
}

// Judges the text of the box and either starts a load or reports a refusal; on a refusal nothing
// is emitted, so the page on show stays. The index is ignored because the text alone decides.
void WebBrowserView::go(int index)
{
    DORVANEL_TRACE();
    Q_UNUSED(index);
    const QString typed = m_urlComboBox->currentText();
    Url address(typed);
    // Kept before any rewrite, since firstPartyUrlInvalid() shows it when the engine's address has
    // no text left.
    m_typedAddress = typed;
    if (address.isSecure()) {
        emit goToUrl(address);
        return;
    }
    // Tested before the rewrite, so that a malformed address is reported as not valid rather than
    // as not secure.
    if (!address.isValid()) {
        showNotValid(address, typed);
        return;
    }
    bool changed = false;
    // The address is known to be insecure here, so success without a change is not enough to load
    // it. The box shows the rewritten address before the load starts.
    if (address.trySecure(changed) && changed) {
        m_urlComboBox->setEditText(address.toString());
        emit goToUrl(address);
        return;
    }
    showNotSecure(address);
}

void WebBrowserView::activated(int index)
{
    // Qt has already put the chosen entry into the edit text when this signal arrives, so go()
    // reads the right address.
    go(index);
}

void WebBrowserView::returnPressed()
{
    go();
}

// A write to the url property passes the same checks as typed text and can be refused in the same
// way.
void WebBrowserView::setUrl(const QUrl &url)
{
    m_urlComboBox->setEditText(url.toString());
    go();
}

void WebBrowserView::copyLinkToClipboard()
{
    const Url address(m_urlComboBox->currentText());
    // For any other address the clipboard keeps its contents.
    if (address.isSecure())
        QApplication::clipboard()->setText(address.toString());
}

void WebBrowserView::zoomIn()
{
    const auto factor = static_cast<float>(m_page->zoomFactor());
    if (factor < maximumZoom)
        m_page->setZoomFactor(static_cast<double>(factor + zoomStep));
}

// From 0.4 one step leads to 0.3, where the test stops further steps. The 25% entry of the menu
// lies below the limit as well, so nothing happens from there.
void WebBrowserView::zoomOut()
{
    const auto factor = static_cast<float>(m_page->zoomFactor());
    if (factor > minimumZoom)
        m_page->setZoomFactor(static_cast<double>(factor - zoomStep));
}

void WebBrowserView::zoomTo()
{
    // The slot serves every entry of the zoom menu and finds the chosen one through sender(),
    // which is null on a direct call; nothing happens then.
    const auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr)
        return;
    bool number = false;
    const float factor = action->data().toFloat(&number);
    if (number)
        m_page->setZoomFactor(static_cast<double>(factor));
}

void WebBrowserView::reset()
{
    m_page->triggerAction(QWebEnginePage::Unselect);
    // Searching for an empty string clears the highlighted matches of the last search.
    m_page->findText(QString());
    // Goes back to 100%, whatever factor the options hold.
    m_page->setZoomFactor(1.0);
    m_page->findText(QString());
    m_page->triggerAction(QWebEnginePage::Unselect);
}

void WebBrowserView::options()
{
    DORVANEL_TRACE();
    // exec() runs its own event loop, in which this window or the dialog may be deleted. The
    // guarded pointers turn null then, and no member may be touched afterwards.
    const QPointer<View> self(this);
    const QPointer<WebBrowserOptionsDialog> dialog = new WebBrowserOptionsDialog(this);
    const int answer = dialog->exec();
    if (self == nullptr || dialog == nullptr)
        return;
    // The dialog is a child of this window and would otherwise stay in memory until the window
    // goes.
    delete dialog.data();
    if (answer == QDialog::Accepted)
        emit deliverRequest(common::opcode::WebBrowserOptions, common::opcode::variant::Plain, std::string());
}

// Setting the edit text does not emit activated or returnPressed, so following the page here
// starts no second load.
void WebBrowserView::urlChanged(const QUrl &url)
{
    const QString text = url.toString();
    m_urlComboBox->setEditText(text);
    // The comparison is exact, so addresses that differ only in case get an entry each. One
    // already listed keeps its place when visited again.
    if (Url(url).isSecure() && m_urlComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        m_urlComboBox->insertItem(0, text);
        // An insertion can change the box's current item and with it the text, so the new address
        // is set once more.
        m_urlComboBox->setEditText(text);
    }
}

void WebBrowserView::titleChanged(const QString &title)
{
    setCaption(title);
}

void WebBrowserView::iconChanged(const QIcon &icon)
{
    // A page without an icon gets the compass, so the icon of the page before it does not linger.
    const QIcon shown = icon.isNull() ? QIcon(compassIcon) : icon;
    setWindowIcon(shown);
    m_urlToolButton->setIcon(shown);
}

void WebBrowserView::showNotValid(const QUrl &url, const QString &typed)
{
    // An invalid address has no text of its own (QUrl gives none): the address as typed is shown.
    const QString text = url.toString();
    statusBar()->showMessage(tr("UrlNotValidMessage").arg(text.isEmpty() ? typed : text),
                             messageTimeout);
}

void WebBrowserView::showNotSecure(const QUrl &url)
{
    statusBar()->showMessage(tr("UrlNotSecureMessage").arg(url.toString()), messageTimeout);
}

// The page's own address: one that the engine made invalid (a typed "javascript:alert(1)",
// rewritten to https, has no host) is told by the address as typed.
void WebBrowserView::firstPartyUrlInvalid(const QUrl &url) { showNotValid(url, m_typedAddress); }
void WebBrowserView::firstPartyUrlInvalidScheme(const QUrl &url) { showNotSecure(url); }
// A request is not what the user typed, so no typed text stands in for an address without text.
void WebBrowserView::requestUrlInvalid(const QUrl &url) { showNotValid(url, QString()); }
void WebBrowserView::requestUrlInvalidScheme(const QUrl &url) { showNotSecure(url); }

void WebBrowserView::acceptRequest(const QUrl &firstPartyUrl, const QUrl &requestUrl)
{
    Q_UNUSED(firstPartyUrl);
    Q_UNUSED(requestUrl);
}

void WebBrowserView::loadFinished(bool ok)
{
    Q_UNUSED(ok);
}

// Only script errors are connected to this window; the page's info and warning messages are not.
void WebBrowserView::javaScriptErrorMessage(const QString &message, int lineNumber, const QString &sourceId)
{
    Q_UNUSED(message);
    Q_UNUSED(lineNumber);
    Q_UNUSED(sourceId);
}
