// The cost of the server link over what it is built on:
// - encrypting and decrypting a 1 MiB payload through the frame, against raw EVP AES-128-GCM
//   on the same bytes;
// - one server transaction, against a bare TLS connect and one small exchange with the same
//   loopback test server.
// Both are printed as ratios after the benchmarks have run, each from the medians of the
// repetitions (--benchmark_repetitions; 5 unless given), so that one slow run does not decide it.
// The repetitions of the benchmarks run interleaved in a random order unless the command line
// says otherwise, so that a change in the machine's load reaches both sides of a ratio. Each
// ratio is printed for the real time and for this process's processor time, which the load and
// the test server's own speed sway less.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QJsonObject>

#include <ace/INET_Addr.h>
#include <ace/SSL/SSL_SOCK_Connector.h>
#include <ace/SSL/SSL_SOCK_Stream.h>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "bench/medians.h"
#include "library/network/message.h"
#include "library/network/servertransaction.h"
#include "library/network/tlscontext.h"
#include "tests/support/testlogon.h"
#include "tests/support/testpeer.h"

namespace {

constexpr std::size_t payloadSize = std::size_t{1} << 20;
constexpr std::int32_t pingCode = 42; // a code the test server answers without a handler

const std::string &payload()
{
    static const std::string bytes = [] {
        std::string data(payloadSize, '\0');
        RAND_bytes(reinterpret_cast<unsigned char *>(data.data()), static_cast<int>(data.size()));
        return data;
    }();
    return bytes;
}

testsupport::TestPeer &peer()
{
    static testsupport::TestPeer instance;
    return instance;
}

void frameEncryptDecrypt(benchmark::State &state)
{
    const unsigned char key[16] = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    network::Message message(1024, "127.0.0.1");
    for (auto _ : state) {
        message.setBody(payload());
        message.encrypt(key);
        if (message.decrypt(key) != static_cast<int>(payloadSize))
            state.SkipWithError("frame did not decrypt");
        benchmark::DoNotOptimize(message.body().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payloadSize));
}
BENCHMARK(frameEncryptDecrypt)->Name("frame_encrypt_decrypt_1MiB")->Unit(benchmark::kMicrosecond);

void rawEvpGcm(benchmark::State &state)
{
    const unsigned char key[16] = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    unsigned char iv[16];
    unsigned char tag[16];
    std::string ciphertext(payloadSize, '\0');
    std::string plaintext(payloadSize, '\0');
    auto *in = reinterpret_cast<const unsigned char *>(payload().data());
    auto *sealed = reinterpret_cast<unsigned char *>(ciphertext.data());
    auto *opened = reinterpret_cast<unsigned char *>(plaintext.data());
    for (auto _ : state) {
        RAND_bytes(iv, sizeof iv);
        int length = 0;
        EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(context, EVP_aes_128_gcm(), nullptr, key, iv);
        EVP_EncryptUpdate(context, sealed, &length, in, static_cast<int>(payloadSize));
        EVP_EncryptFinal_ex(context, sealed + length, &length);
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, 16, tag);
        EVP_CIPHER_CTX_free(context);
        context = EVP_CIPHER_CTX_new();
        EVP_DecryptInit_ex(context, EVP_aes_128_gcm(), nullptr, key, iv);
        EVP_DecryptUpdate(context, opened, &length, sealed, static_cast<int>(payloadSize));
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, 16, tag);
        if (EVP_DecryptFinal_ex(context, opened + length, &length) <= 0)
            state.SkipWithError("raw GCM did not decrypt");
        EVP_CIPHER_CTX_free(context);
        benchmark::DoNotOptimize(opened);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payloadSize));
}
BENCHMARK(rawEvpGcm)->Name("raw_evp_gcm_1MiB")->Unit(benchmark::kMicrosecond);

void transactionRoundTrip(benchmark::State &state)
{
    // A transaction other than the log-on goes only in a session, under its key.
    static const bool signedIn = [] {
        peer().addUser({"bench", "bench password", "", QJsonObject{}});
        return testsupport::logOn(peer(), "bench", "bench password");
    }();
    if (!signedIn)
        state.SkipWithError("log-on failed");
    for (auto _ : state) {
        network::ServerTransaction transaction(pingCode, 1, "ping");
        if (!transaction.execute())
            state.SkipWithError("transaction failed");
    }
}
BENCHMARK(transactionRoundTrip)->Name("transaction_round_trip")->Unit(benchmark::kMicrosecond);

// The request frame a transaction sends for "ping", built once: the bare exchange only moves
// bytes.
std::string pingFrame()
{
    network::Message message(peer().port(), peer().host());
    message.setMajorOpcode(pingCode);
    message.setMinorOpcode(1);
    message.setBody("ping");
    const unsigned char key[16] = {};
    message.encrypt(key);
    const std::uint32_t lengths[5] = {0, 16, 16, static_cast<std::uint32_t>(message.codeLength()),
                                      0};
    char header[network::MessageHeader::size];
    message.encode(header, lengths);
    return std::string(header, sizeof header) +
           std::string(reinterpret_cast<const char *>(message.ivec()), 16) +
           std::string(reinterpret_cast<const char *>(message.atag()), 16) + message.code();
}

void bareTlsExchange(benchmark::State &state)
{
    const std::string request = pingFrame();
    ACE_SSL_Context *context = network::TlsContext::prepared();
    char reply[112];
    for (auto _ : state) {
        ACE_SSL_SOCK_Stream stream(context);
        ACE_SSL_SOCK_Connector connector;
        ACE_INET_Addr address(peer().port(), peer().host().c_str());
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(stream.ssl()), peer().host().c_str());
        if (connector.connect(stream, address) == -1 ||
            stream.send_n(request.data(), request.size()) != static_cast<ssize_t>(request.size()) ||
            stream.recv_n(reply, sizeof reply) != static_cast<ssize_t>(sizeof reply))
            state.SkipWithError("bare exchange failed");
        stream.close();
    }
}
BENCHMARK(bareTlsExchange)->Name("bare_tls_exchange")->Unit(benchmark::kMicrosecond);

using Times = std::map<std::string, std::vector<double>>;

// Remembers the real and the processor time per iteration of every repetition of each benchmark
// while printing as usual.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            realTimes[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            cpuTimes[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    Times realTimes;
    Times cpuTimes;
};

void printRatio(const Times &times, const char *name, const char *over, const char *under)
{
    const auto top = times.find(over);
    const auto bottom = times.find(under);
    if (top == times.end() || bottom == times.end() || top->second.empty() ||
        bottom->second.empty())
        return;
    const double topMedian = bench::median(top->second);
    const double bottomMedian = bench::median(bottom->second);
    if (bottomMedian > 0)
        std::printf("%s: %.3f (%s / %s, medians of %zu and %zu repetitions)\n", name,
                    topMedian / bottomMedian, over, under, top->second.size(),
                    bottom->second.size());
}

} // namespace

int main(int argc, char **argv)
{
    peer(); // before the first TLS stream, so that the test CA is trusted
    // Five repetitions, interleaved, unless the command line says otherwise.
    std::vector<char *> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    for (std::string *option : {&repetitions, &interleaving}) {
        const std::string flag = option->substr(0, option->find('='));
        if (std::none_of(arguments.begin(), arguments.end(), [&flag](const char *argument) {
                return std::strncmp(argument, flag.c_str(), flag.size()) == 0;
            }))
            arguments.insert(arguments.begin() + 1, option->data());
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatio(reporter.realTimes, "frame cost ratio", "frame_encrypt_decrypt_1MiB",
               "raw_evp_gcm_1MiB");
    printRatio(reporter.cpuTimes, "frame cost ratio, processor time", "frame_encrypt_decrypt_1MiB",
               "raw_evp_gcm_1MiB");
    printRatio(reporter.realTimes, "transaction cost ratio", "transaction_round_trip",
               "bare_tls_exchange");
    printRatio(reporter.cpuTimes, "transaction cost ratio, processor time",
               "transaction_round_trip", "bare_tls_exchange");
    return 0;
}
