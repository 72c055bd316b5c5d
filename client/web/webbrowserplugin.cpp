/*
 * Makes a new, parentless browser window on each call.
 */
#include "client/web/webbrowserplugin.h"

#include "client/web/webbrowserview.h"
#include "library/common/trace.h"

AbstractViewWindow *WebBrowserPlugin::newWebBrowser()
{
    DORVANEL_TRACE();
    return new WebBrowserView;
}
