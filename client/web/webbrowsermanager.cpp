#include "client/web/webbrowsermanager.h"

#include <QApplication>
#include <QUrl>

#include "client/applicationcomponent.h"
#include "client/web/webbrowserview.h"
#include "library/common/evcode.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"

WebBrowserManager::WebBrowserManager(ApplicationComponent *applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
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
    if ((majorOpcode != opcode::NewWebBrowser && majorOpcode != opcode::LoadUrl) ||
        m_applicationComponent == nullptr)
        return;
    if (majorOpcode == opcode::LoadUrl) {
        const QUrl address(QString::fromStdString(request));
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *browser = qobject_cast<WebBrowserView *>(widget);
            if (browser != nullptr && browser->url() == address) {
                browser->activateWindow();
                browser->raise();
                return;
            }
        }
    }
    auto *window = new WebBrowserView;
    m_applicationComponent->connectAbstractViewWindow(window);
    if (majorOpcode == opcode::LoadUrl)
        window->setUrl(QUrl(QString::fromStdString(request)));
    window->show();
}
