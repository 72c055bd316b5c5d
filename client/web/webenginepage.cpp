#include "client/web/webenginepage.h"

#include <QPointer>
#include <QWebEngineProfile>

#include "client/web/webengineurlrequestinterceptor.h"
#include "library/common/trace.h"
#include "library/gui/windowteardown.h"

namespace {

// A page a new tab asks for. It loads nothing itself: the engine starts a new tab's first
// request before a filter set on this page can see it, so the first address is handed, unloaded,
// to the page that asked for the tab, where that page's own filter judges it; then the tab goes.
// Its own filter stays as a second guard for its whole short life.
class TabPage final : public QWebEnginePage
{
public:
    explicit TabPage(WebEnginePage *owner)
        : QWebEnginePage(QWebEngineProfile::defaultProfile()), m_owner(owner),
          m_filter(new WebEngineUrlRequestInterceptor(this))
    {
        setUrlRequestInterceptor(m_filter);
    }
    ~TabPage() override { setUrlRequestInterceptor(nullptr); }
    TabPage(const TabPage &) = delete;
    TabPage &operator=(const TabPage &) = delete;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(type);
        if (isMainFrame && !m_handedOver) {
            m_handedOver = true;
            if (m_owner != nullptr)
                QMetaObject::invokeMethod(m_owner, "urlChangedWebBrowserTab", Qt::QueuedConnection,
                                          Q_ARG(QUrl, url));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<WebEnginePage> m_owner;
    WebEngineUrlRequestInterceptor *m_filter;
    bool m_handedOver = false;
};

} // namespace

WebEnginePage::WebEnginePage(QObject *parent)
    : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent),
      m_filter(new WebEngineUrlRequestInterceptor(this))
{
    DORVANEL_TRACE();
    using Filter = WebEngineUrlRequestInterceptor;
    connect(m_filter, &Filter::firstPartyUrlInvalid, this, &WebEnginePage::firstPartyUrlInvalid);
    connect(m_filter, &Filter::firstPartyUrlInvalidScheme, this, &WebEnginePage::firstPartyUrlInvalidScheme);
    connect(m_filter, &Filter::requestUrlInvalid, this, &WebEnginePage::requestUrlInvalid);
    connect(m_filter, &Filter::requestUrlInvalidScheme, this, &WebEnginePage::requestUrlInvalidScheme);
    connect(m_filter, &Filter::acceptRequest, this, &WebEnginePage::acceptRequest);
    setUrlRequestInterceptor(m_filter);
}

WebEnginePage::~WebEnginePage()
{
    DORVANEL_TRACE();
    disconnect(m_filter, nullptr, this, nullptr);
    setUrlRequestInterceptor(nullptr);
}

void WebEnginePage::back()
{
    triggerAction(QWebEnginePage::Back);
}

void WebEnginePage::forward()
{
    triggerAction(QWebEnginePage::Forward);
}

void WebEnginePage::reload()
{
    triggerAction(QWebEnginePage::Reload);
}

void WebEnginePage::goToUrl(const QUrl &url)
{
    setUrl(url);
}

QWebEnginePage *WebEnginePage::createWindow(WebWindowType type)
{
    DORVANEL_TRACE();
    if (type != QWebEnginePage::WebBrowserTab)
        return nullptr;
    return new TabPage(this);
}

void WebEnginePage::urlChangedWebBrowserTab(const QUrl &url)
{
    DORVANEL_TRACE();
    // The hand-over is queued: the window may have been closed meanwhile, and wait hidden for its
    // deletion. It loads nothing more and says nothing.
    if (windowteardown::closed(this))
        return;
    // A refused address is reported as the filter reports it and not loaded, so that the page
    // on show stays instead of giving way to an error page.
    using Filter = WebEngineUrlRequestInterceptor;
    if (Filter::decide(url, url) != Filter::Accepted) {
        m_filter->filter(url, url);
        return;
    }
    setUrl(url);
}

void WebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                             const QString &message, int lineNumber,
                                             const QString &sourceId)
{
    switch (level) {
    case InfoMessageLevel:
        emit javaScriptInfoMessage(message, lineNumber, sourceId);
        break;
    case WarningMessageLevel:
        emit javaScriptWarningMessage(message, lineNumber, sourceId);
        break;
    case ErrorMessageLevel:
        emit javaScriptErrorMessage(message, lineNumber, sourceId);
        break;
    }
}
