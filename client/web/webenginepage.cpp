#include "client/web/webenginepage.h"

#include <QWebEngineProfile>

#include "client/web/webengineurlrequestinterceptor.h"
#include "library/common/trace.h"

namespace {

// A page a new tab asks for: filtered like any page, until its first address moves to the page
// that asked for it.
class TabPage final : public QWebEnginePage
{
public:
    TabPage() : QWebEnginePage(QWebEngineProfile::defaultProfile()), m_filter(new WebEngineUrlRequestInterceptor(this))
    {
        setUrlRequestInterceptor(m_filter);
    }
    ~TabPage() override { setUrlRequestInterceptor(nullptr); }
    TabPage(const TabPage &) = delete;
    TabPage &operator=(const TabPage &) = delete;

private:
    WebEngineUrlRequestInterceptor *m_filter;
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
    auto *tab = new TabPage;
    connect(tab, &QWebEnginePage::urlChanged, this, &WebEnginePage::urlChangedWebBrowserTab);
    return tab;
}

void WebEnginePage::urlChangedWebBrowserTab(const QUrl &url)
{
    DORVANEL_TRACE();
    setUrl(url);
    auto *tab = qobject_cast<QWebEnginePage *>(sender());
    if (tab != nullptr && tab != this)
        tab->deleteLater();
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
