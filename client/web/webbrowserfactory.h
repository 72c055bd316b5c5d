#pragma once

#include <QtPlugin>

class AbstractViewWindow;

// What the web browser module gives the program: its windows. The module holds the browser
// window and everything only it needs (the web engine above all), and is loaded when the first
// web browser opens, so that a session that never shows a web page never loads the engine.
//
// A window made here is a WebBrowserView (its class name), without a parent, already loading the
// home page; its property "url" (a QUrl) is the address in its address box, and setting it loads
// that address instead.
class WebBrowserFactory
{
public:
    virtual ~WebBrowserFactory() = default;

    virtual AbstractViewWindow *newWebBrowser() = 0;
};

#define DORVANEL_WEB_BROWSER_FACTORY_IID "works.pellidor.dorvanel.WebBrowserFactory/1.0"
Q_DECLARE_INTERFACE(WebBrowserFactory, DORVANEL_WEB_BROWSER_FACTORY_IID)
