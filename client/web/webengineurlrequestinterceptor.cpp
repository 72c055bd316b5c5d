/*
 * Tests the two addresses of a page's request and turns the result into a signal and a block flag.
 * interceptRequest hands both addresses to filter, which asks decide for the outcome and raises
 * the matching signal. No state is kept between requests, so each is judged by its own addresses
 * alone.
 */
#include "client/web/webengineurlrequestinterceptor.h"

#include "library/common/trace.h"

namespace {

bool isInsecureScheme(const QUrl &url)
{
    return url.scheme() == QStringLiteral("http");
}

} // namespace

WebEngineUrlRequestInterceptor::WebEngineUrlRequestInterceptor(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
    DORVANEL_TRACE();
}

WebEngineUrlRequestInterceptor::~WebEngineUrlRequestInterceptor()
{
    DORVANEL_TRACE();
}

WebEngineUrlRequestInterceptor::Decision
WebEngineUrlRequestInterceptor::decide(const QUrl &firstPartyUrl, const QUrl &requestUrl)
{
    // QUrl gives an invalid address an empty string form: whether an address was given at all is
    // asked of the address itself, so that an invalid one is refused, never waved through.
    const bool firstPartyGiven = !firstPartyUrl.isEmpty();
    const bool requestGiven = !requestUrl.isEmpty();
    if (firstPartyGiven && !firstPartyUrl.isValid())
        return FirstPartyUrlInvalid;
    // The page's own address is tested first, so an http page ends here even when it asks for an
    // https resource.
    if (firstPartyGiven && isInsecureScheme(firstPartyUrl))
        return FirstPartyUrlInvalidScheme;
    if (requestGiven && !requestUrl.isValid())
        return RequestUrlInvalid;
    // An https page that asks for an http image passes the three tests above and is refused here.
    if (requestGiven && isInsecureScheme(requestUrl))
        return RequestUrlInvalidScheme;
    return Accepted;
}

bool WebEngineUrlRequestInterceptor::filter(const QUrl &firstPartyUrl, const QUrl &requestUrl)
{
    switch (decide(firstPartyUrl, requestUrl)) {
    case FirstPartyUrlInvalid:
        emit firstPartyUrlInvalid(firstPartyUrl);
        return true;
    case FirstPartyUrlInvalidScheme:
        emit firstPartyUrlInvalidScheme(firstPartyUrl);
        return true;
    case RequestUrlInvalid:
        emit requestUrlInvalid(requestUrl);
        return true;
    case RequestUrlInvalidScheme:
        emit requestUrlInvalidScheme(requestUrl);
        return true;
    case Accepted:
        break;
    }
    emit acceptRequest(firstPartyUrl, requestUrl);
    return false;
}

void WebEngineUrlRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // filter has raised its signal before block is called; true stops the request, false lets it
    // go on.
    info.block(filter(info.firstPartyUrl(), info.requestUrl()));
}
