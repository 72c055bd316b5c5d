/*
 * Handles the requests about web browsers: it passes on changed options as an event, and opens or
 * raises windows. The windows' class lives in a module loaded at run time, so this code knows them
 * only by class name and property name, through QObject's inherits and property.
 */
#include "client/web/webbrowsermanager.h"

#include <QApplication>
#include <QDir>
#include <QUrl>

#include "client/applicationcomponent.h"
#include "client/web/webbrowserfactory.h"
#include "client/web/webbrowsermodule.h"
#include "library/common/evcode.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/gui/abstractviewwindow.h"
#include "library/gui/warningbox.h"

namespace {

// The browser windows' class and address property, as the module's windows carry them.
const char *const browserClass = "WebBrowserView";
// This must match the property the window declares: for an unknown name, setProperty would only
// add a dynamic property and load nothing.
const char *const urlProperty = "url";

} // namespace

WebBrowserManager::WebBrowserManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent),
      m_module(std::make_unique<WebBrowserModule>())
{
    DORVANEL_TRACE();
}

WebBrowserManager::~WebBrowserManager()
{
    DORVANEL_TRACE();
}

void WebBrowserManager::receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                       const std::string &request)
{
    DORVANEL_TRACE();
    Q_UNUSED(minorOpcode);
    namespace opcode = common::opcode;
    if (majorOpcode == opcode::WebBrowserOptions) {
        emit deliverEvent(common::evcode::UpdateWebBrowserOptions, opcode::variant::Plain, std::string());
        return;
    }
    // The component's pointer is null once it was deleted; a new window could then not be
    // connected.
    if ((majorOpcode != opcode::NewWebBrowser && majorOpcode != opcode::LoadUrl) ||
        m_applicationComponent == nullptr)
        return;
    const QUrl address(QString::fromStdString(request));
    if (majorOpcode == opcode::LoadUrl) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // The addresses are compared as a whole, so one that differs only in its fragment
            // opens another window.
            if (widget->inherits(browserClass) && widget->property(urlProperty).toUrl() == address) {
                widget->activateWindow();
                widget->raise();
                return;
            }
        }
    }
    AbstractViewWindow *window = newWebBrowser();
    if (window == nullptr)
        return;
    // Set before the window is shown, so it appears with this address rather than the home page.
    if (majorOpcode == opcode::LoadUrl)
        window->setProperty(urlProperty, address);
    window->show();
}

AbstractViewWindow *WebBrowserManager::newWebBrowser()
{
    DORVANEL_TRACE();
    WebBrowserFactory *factory = m_module->factory();
    if (factory == nullptr) {
        showWarningBox(QApplication::activeWindow(),
                       tr("WebBrowserModuleNotLoaded")
                           .arg(QDir::toNativeSeparators(m_module->fileName()),
                                m_module->errorString()));
        return nullptr;
    }
    AbstractViewWindow *window = factory->newWebBrowser();
    // Connected before the caller sets the address or shows the window, so what it signals from
    // then on is received.
    m_applicationComponent->connectAbstractViewWindow(window);
    return window;
}
