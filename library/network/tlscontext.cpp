#include "library/network/tlscontext.h"

#include <atomic>
#include <csignal>

#include <ace/SSL/SSL_Context.h>
#include <openssl/ssl.h>

#include "library/common/trace.h"

namespace network {
namespace {

std::atomic<bool> configured{false};

ACE_SSL_Context *configure()
{
    DORVANEL_TRACE();
    std::signal(SIGPIPE, SIG_IGN);
    ACE_SSL_Context *context = ACE_SSL_Context::instance();
    context->set_mode(ACE_SSL_Context::SSLv23_client);
    // ACE applies its default verify mode to the SSL_CTX each time the context is asked for, and
    // its own default verifies nothing: the mode is set on ACE's side as well as on OpenSSL's.
    context->default_verify_mode(SSL_VERIFY_PEER);
    SSL_CTX *ssl = context->context();
    SSL_CTX_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_verify_paths(ssl);
    SSL_CTX_set_min_proto_version(ssl, TLS1_2_VERSION);
    configured = true;
    return context;
}

} // namespace

ACE_SSL_Context *TlsContext::prepared()
{
    DORVANEL_TRACE();
    // A function-local static is initialised once: a second thread that arrives meanwhile blocks
    // until the first has finished.
    static ACE_SSL_Context *const context = configure();
    return context;
}

std::future<void> TlsContext::prepareInBackground()
{
    DORVANEL_TRACE();
    if (configured) {
        std::promise<void> done;
        done.set_value();
        return done.get_future();
    }
    return std::async(std::launch::async, [] { prepared(); });
}

bool TlsContext::isPrepared()
{
    return configured;
}

} // namespace network
