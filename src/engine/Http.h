#pragma once
// HTTP GET (and a small POST) on a worker thread; the answer is delivered on the main thread
// through MainThreadQueue::Global(), so a request never blocks a frame.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class HttpResult {
    Success,              ///< 2xx answer read completely
    ConnectionError,      ///< no connection: refused, unresolved, timed out, TLS failure
    ProtocolError,        ///< the server answered with a non-2xx status
    DataProcessingError,  ///< the answer could not be read (too large, broken transfer)
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;    ///< HTTP status, 0 when there was no answer
    std::string body;   ///< the answer's text (empty unless something was read)
    std::string error;  ///< a short reason for failures
    bool ok() const { return result == HttpResult::Success; }
};

struct HttpRequest {
    std::string url;
    std::string method = "GET";        ///< "GET" or "POST"
    std::string body;                  ///< POST body
    std::vector<std::string> headers;  ///< "Name: value"
    long timeoutMs = 10000;            ///< the whole transfer
    long connectTimeoutMs = 0;         ///< reaching the server; 0: bounded by timeoutMs only
    std::size_t maxBytes = 4 * 1024 * 1024;
};

/// Requests run on a few worker threads (more requests wait their turn). Only http and https
/// are spoken, certificates are always checked, redirects are followed up to three times, and
/// an answer over `maxBytes` is dropped. Transfers are never traced: addresses and answers may
/// carry tokens. At exit the transfers still running are interrupted and the workers joined.
class Http {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    /// Starts the request on a worker thread. `done` runs later on the main thread (when the
    /// global queue drains), exactly once, whatever the outcome. Never throws.
    static void Send(HttpRequest request, Callback done);
    static void Get(const std::string& url, Callback done, long timeoutMs = 10000);
    /// Blocking form for worker threads and tools; never call it on the main thread of the game.
    static HttpResponse SendBlocking(const HttpRequest& request);
    /// Waits for every request in flight to finish (their callbacks are queued, not run).
    static void WaitForAll();
    static int InFlight();
    /// The address reduced to scheme, host and port, safe for a log line: the path, query,
    /// fragment and user name may carry tokens and are dropped.
    static std::string LoggableUrl(const std::string& url);
};

}  // namespace engine
