#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// The web browser's request filter: it sees every request a page is about to make, the main
// document and each resource, and refuses invalid addresses and plain-http addresses before they
// are fetched. The first test that matches decides, and each request raises exactly one signal:
// a refusal names the address refused, acceptRequest both addresses. Only the scheme "http" is
// insecure here (QUrl keeps schemes in lower case, so "HTTP" is "http"); an empty address skips
// its tests.
class WebEngineUrlRequestInterceptor final : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebEngineUrlRequestInterceptor)

public:
    // The outcomes, one per signal.
    enum Decision
    {
        FirstPartyUrlInvalid,
        FirstPartyUrlInvalidScheme,
        RequestUrlInvalid,
        RequestUrlInvalidScheme,
        Accepted
    };

    explicit WebEngineUrlRequestInterceptor(QObject *parent = nullptr);
    ~WebEngineUrlRequestInterceptor() override;

    // What the filter decides for a request of a page.
    static Decision decide(const QUrl &firstPartyUrl, const QUrl &requestUrl);
    // Decides, raises the decision's signal, and tells whether the request is to be blocked.
    bool filter(const QUrl &firstPartyUrl, const QUrl &requestUrl);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

signals:
    void firstPartyUrlInvalid(const QUrl &firstPartyUrl);
    void firstPartyUrlInvalidScheme(const QUrl &firstPartyUrl);
    void requestUrlInvalid(const QUrl &requestUrl);
    void requestUrlInvalidScheme(const QUrl &requestUrl);
    void acceptRequest(const QUrl &firstPartyUrl, const QUrl &requestUrl);
};
