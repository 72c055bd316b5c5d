/*
 * Ties OpenSSL's per-thread clean-up to a destructor, so it also runs on an early return.
 */
#include "library/network/workerthreadscope.h"

#include <openssl/crypto.h>

namespace network {

WorkerThreadScope::~WorkerThreadScope()
{
    OPENSSL_thread_stop();
}

} // namespace network
