#pragma once

#include <QObject>

#include "client/web/webbrowserfactory.h"

// The entry of the web browser module: the program finds it by its interface and asks it for
// browser windows.
class WebBrowserPlugin final : public QObject, public WebBrowserFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DORVANEL_WEB_BROWSER_FACTORY_IID)
    Q_INTERFACES(WebBrowserFactory)
    Q_DISABLE_COPY_MOVE(WebBrowserPlugin)

public:
    WebBrowserPlugin() = default;
    ~WebBrowserPlugin() override = default;

    AbstractViewWindow *newWebBrowser() override;
};
