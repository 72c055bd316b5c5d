#pragma once

#include <future>

class ACE_SSL_Context;

namespace network {

// The process-wide TLS context of every server connection, set up once before the first stream
// exists: the server's certificate chain is verified against the default trust store (which
// honours SSL_CERT_FILE and SSL_CERT_DIR), TLS 1.2 is the lowest version offered, and SIGPIPE is
// ignored so that a peer closing early cannot end the program. There is no way to turn the
// verification off.
//
// Setting it up reads the system's trust store, which takes a noticeable while (about 100 ms):
// the program starts that on a worker thread once its console is shown, so that the log-on does
// not wait for it. Whichever thread comes first configures the context; any other caller waits
// until it is done, so a connection never sees a context half set up.
class TlsContext final
{
public:
    TlsContext() = delete;

    // The configured context; configures it on the first call, or waits for a preparation that
    // is under way on another thread.
    static ACE_SSL_Context *prepared();

    // Starts configuring the context on a worker thread and returns at once (nothing is done
    // when it is configured already). The future is ready when the context is; destroying it
    // waits for the worker, so its owner outlives no half-done preparation.
    static std::future<void> prepareInBackground();

    // Whether the context has been configured (by either road).
    static bool isPrepared();
};

} // namespace network
