#pragma once

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

class WebEngineUrlRequestInterceptor;

// A browser page on the engine's default profile with a request filter of its own, which sees
// every request of this page for the page's whole life, so that a refusal is reported to this
// page's window alone. A link or script that opens a new tab loads its address in this page,
// under this page's filter (the temporary tab page loads nothing); every other kind of new
// window is dropped.
class WebEnginePage final : public QWebEnginePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebEnginePage)

public:
    explicit WebEnginePage(QObject *parent = nullptr);
    ~WebEnginePage() override;

    WebEngineUrlRequestInterceptor *requestFilter() const { return m_filter; }

signals:
    void firstPartyUrlInvalid(const QUrl &firstPartyUrl);
    void firstPartyUrlInvalidScheme(const QUrl &firstPartyUrl);
    void requestUrlInvalid(const QUrl &requestUrl);
    void requestUrlInvalidScheme(const QUrl &requestUrl);
    void acceptRequest(const QUrl &firstPartyUrl, const QUrl &requestUrl);
    void javaScriptInfoMessage(const QString &message, int lineNumber, const QString &sourceId);
    void javaScriptWarningMessage(const QString &message, int lineNumber, const QString &sourceId);
    void javaScriptErrorMessage(const QString &message, int lineNumber, const QString &sourceId);

public slots:
    void back();
    void forward();
    void reload();
    void goToUrl(const QUrl &url);
    // The first address of a temporary tab page, which hands it over unloaded: loaded here, or
    // reported as the filter reports it and not loaded when the filter refuses it; nothing when
    // the page's window was closed meanwhile.
    void urlChangedWebBrowserTab(const QUrl &url);

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;

private:
    WebEngineUrlRequestInterceptor *m_filter;
};
