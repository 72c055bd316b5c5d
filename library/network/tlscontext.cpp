#include "library/network/tlscontext.h"

#include <csignal>

#include <ace/SSL/SSL_Context.h>
#include <openssl/ssl.h>

#include "library/common/trace.h"

namespace network {
namespace {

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
    return context;
}

} // namespace

ACE_SSL_Context *TlsContext::prepared()
{
    DORVANEL_TRACE();
    static ACE_SSL_Context *const context = configure();
    return context;
}

} // namespace network
