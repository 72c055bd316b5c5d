#pragma once

class ACE_SSL_Context;

namespace network {

// The process-wide TLS context of every server connection, set up once before the first stream
// exists: the server's certificate chain is verified against the default trust store (which
// honours SSL_CERT_FILE and SSL_CERT_DIR), TLS 1.2 is the lowest version offered, and SIGPIPE is
// ignored so that a peer closing early cannot end the program. There is no way to turn the
// verification off.
class TlsContext final
{
public:
    TlsContext() = delete;

    // The configured context; configures it on the first call.
    static ACE_SSL_Context *prepared();
};

} // namespace network
