/*
 * Runs HTTP requests with libcurl on up to four worker threads, started on demand by a pool built
 * on first use. A job goes from Send through the pool's queue to a worker, which performs the
 * transfer, classifies the outcome and posts the callback to the main-thread queue. SendBlocking
 * performs the same transfer on its caller's thread, bypassing the queue and the in-flight count.
 * One mutex guards the queue, workers, counters and list of running transfers; the stop flag is
 * also atomic, so a transfer can read it without locking. At exit the destructor raises that flag
 * and wakes whatever is waiting.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace engine {

namespace {

constexpr std::size_t kMaxWorkers = 4;
// Three redirects are followed; a fourth ends the transfer with CURLE_TOO_MANY_REDIRECTS.
constexpr long kMaxRedirects = 3;
constexpr long kDefaultTimeoutMs = 10000;
// Bounds how long a transfer waits between checks of the stop flag if a wake-up is missed.
constexpr int kPollMs = 1000;

// These deleters let unique_ptr free libcurl's objects on early returns and when an exception
// unwinds.
struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlDeleter {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};

struct Job {
    HttpRequest request;
    Http::Callback done;
};

struct Sink {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

// libcurl may call this many times for one answer. The limit is tested before appending, so the
// body never exceeds maxBytes: with a limit of 10 and 8 bytes held, a chunk of 2 fits exactly,
// while a chunk of 3 would make 11 and is refused whole.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body.size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // any short count aborts the transfer
    }
    sink->body.append(data, n);
    return n;
}

HttpResponse Failure(HttpResult result, std::string error) {
    HttpResponse r;
    r.result = result;
    r.error = std::move(error);
    return r;
}

HttpResponse Cancelled() {
    return Failure(HttpResult::ConnectionError, "cancelled at shutdown");
}

// A non-2xx answer keeps its body as well as its status. An answer that breaks off or grows too
// large keeps the status but loses the partial body.
HttpResponse Classify(CURLcode code, long status, Sink& sink) {
    HttpResponse r;
    r.status = status;
    // Tested first because libcurl reports the abort from WriteBody as a plain CURLE_WRITE_ERROR,
    // which would hide the reason.
    if (sink.tooLarge) {
        r.result = HttpResult::DataProcessingError;
        r.error = "answer larger than " + std::to_string(sink.maxBytes) + " bytes";
        return r;
    }
    switch (code) {
        case CURLE_OK:
            r.body = std::move(sink.body);
            if (status >= 200 && status < 300) {
                r.result = HttpResult::Success;
            } else {
                r.result = HttpResult::ProtocolError;
                r.error = "status " + std::to_string(status);
            }
            return r;
        case CURLE_TOO_MANY_REDIRECTS:
            r.result = HttpResult::ProtocolError;
            r.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return r;
        case CURLE_RECV_ERROR:
            // A reset before any answer is a connection failure; after the status line it is a
            // broken transfer.
            r.result = status == 0 ? HttpResult::ConnectionError : HttpResult::DataProcessingError;
            break;
        case CURLE_PARTIAL_FILE:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            r.result = HttpResult::DataProcessingError;
            break;
        // Refused connections, failed lookups, TLS errors and timeouts end here, as does the
        // CURLE_FAILED_INIT that Perform starts with. A timeout counts as a connection error even
        // if part of the answer had arrived.
        default:
            r.result = HttpResult::ConnectionError;
            break;
    }
    r.error = curl_easy_strerror(code);
    return r;
}

std::string Describe(const HttpRequest& request) {
    return "http " + request.method + " " + Http::LoggableUrl(request.url);
}

// Moves the callback out of the job, so a job can be delivered once; the request stays intact for
// the error message. Without a callback the response is dropped.
void Deliver(Job& job, HttpResponse response) {
    if (!job.done) return;
    try {
        MainThreadQueue::Global().Post(
            [done = std::move(job.done), response = std::move(response)] { done(response); });
    } catch (...) {
        Debug::LogError(Describe(job.request) + ": the answer could not be queued");
    }
}

// Loopback never goes through a proxy: a proxy set for the outside world must not capture
// requests to local services (and the tests' own server).
std::string NoProxyList() {
    std::string list;
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        // A variable that is set but empty counts as unset, so the other spelling is still tried.
        if (const char* v = std::getenv(name); v && *v) {
            list = v;
            break;
        }
    }
    // libcurl treats * as "every host" when it is the entire value, so nothing may be appended to
    // it.
    if (list == "*") return list;
    if (!list.empty()) list += ",";
    return list + "localhost,127.0.0.1,::1";
}

/// Worker threads, the queue of requests waiting for one, and the transfers in progress (so
/// that shutdown can interrupt them at once instead of waiting for their timeouts).
class Pool {
  public:
    static Pool& Get() {
        static Pool pool;
        return pool;
    }

    /// Queues the job. On failure to start any worker the job is handed back and this throws.
    void Submit(Job& job) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A job that arrives during shutdown is answered at once and never enters the in-flight
        // count.
        if (stopping_) {
            Deliver(job, Cancelled());
            return;
        }
        jobs_.push_back(std::move(job));
        ++inFlight_;
        // A worker is added when fewer are idle than jobs are waiting. With one idle worker and
        // one queued job, 1 < 1 is false and that worker takes it; if a second job arrives before
        // it wakes, 1 < 2 starts another.
        if (idleWorkers_ < jobs_.size() && workers_.size() < kMaxWorkers) {
            try {
                workers_.emplace_back([this] { WorkerLoop(); });
            } catch (...) {
                // With no worker at all the job would wait forever, so the push and the count are
                // undone. The lock has been held since the push, so the last entry is still this
                // job.
                if (workers_.empty()) {
                    job = std::move(jobs_.back());
                    jobs_.pop_back();
                    --inFlight_;
                    throw;
                }
                // The workers already running will take it.
            }
        }
        work_.notify_one();
    }

    // Watches only the count, so jobs submitted during the wait prolong it.
    void WaitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return inFlight_ == 0; });
    }

    int InFlight() {
        std::lock_guard<std::mutex> lock(mutex_);
        return inFlight_;
    }

    /// Runs one request on the calling thread; failures are logged, never thrown.
    HttpResponse Execute(const HttpRequest& request) {
        HttpResponse response;
        try {
            response = Perform(request);
        } catch (const std::exception& e) {
            response = Failure(HttpResult::ConnectionError, e.what());
        } catch (...) {
            response = Failure(HttpResult::ConnectionError, "unknown failure");
        }
        // Shutdown cancels quietly: nobody is left to read the answers.
        if (!response.ok() && !stopping_)
            Debug::LogWarning(Describe(request) + ": " + response.error);
        return response;
    }

  private:
    // Each request gets its own multi handle because curl_multi_wakeup can interrupt a poll from
    // another thread, which shutdown relies on; curl_easy_perform offers no such call.
    HttpResponse Perform(const HttpRequest& request) {
        if (!curlReady_) return Failure(HttpResult::ConnectionError, "libcurl unavailable");
        // The comparison is case-sensitive: "get" is refused.
        if (request.method != "GET" && request.method != "POST")
            return Failure(HttpResult::ConnectionError,
                           "unsupported method \"" + request.method + "\"");

        std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
        std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
        if (!easy || !multi)
            return Failure(HttpResult::ConnectionError, "cannot create a transfer");

        Sink sink;
        sink.maxBytes = request.maxBytes;
        std::unique_ptr<curl_slist, ListDeleter> headers;
        for (const auto& h : request.headers) {
            // A line break would end the header early and turn the rest of the string into further
            // header lines.
            if (h.find_first_of("\r\n") != std::string::npos)
                return Failure(HttpResult::ConnectionError, "header with a line break");
            // On failure this returns null and leaves the old list alone, so `headers` still owns
            // it and frees it on return.
            curl_slist* list = curl_slist_append(headers.get(), h.c_str());
            if (!list) return Failure(HttpResult::ConnectionError, "out of memory");
            (void)headers.release();  // `list` is the whole list, old entries included
            headers.reset(list);
        }

        CURL* h = easy.get();
        // libcurl reads a timeout of 0 as no limit, so zero and negative values are replaced by
        // the default.
        const long timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs;
        curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps libcurl from using signals for timeouts, which does not work with several threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
        if (request.connectTimeoutMs > 0)
            curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
        curl_easy_setopt(h, CURLOPT_NOPROXY, noProxy_.c_str());
        curl_easy_setopt(h, CURLOPT_USERAGENT, "pondlet");
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        if (request.method == "POST") {
            // The explicit size lets the body contain zero bytes. POSTFIELDS selects the POST
            // method and stores only the pointer, so the request's body must stay unchanged until
            // the transfer ends.
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        } else {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        }

        if (curl_multi_add_handle(multi.get(), h) != CURLM_OK)
            return Failure(HttpResult::ConnectionError, "cannot start the transfer");
        const bool cancelled = !Run(multi.get());
        CURLcode code = CURLE_FAILED_INIT;  // unless the transfer reports how it ended
        int left = 0;
        // Read before the handle is removed, since removal discards its pending messages.
        while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
            if (msg->msg == CURLMSG_DONE) code = msg->data.result;
        // Stays 0 if no status line arrived, which Classify uses to judge a CURLE_RECV_ERROR.
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi.get(), h);
        if (cancelled) return Cancelled();
        return Classify(code, status, sink);
    }

    // The proxy exceptions are read once, so later changes to the environment have no effect. A
    // failed libcurl init does not throw here; Perform then refuses each request.
    Pool() : noProxy_(NoProxyList()) {
        // The queue must outlive the workers that post to it; statics die in reverse order.
        MainThreadQueue::Global();
        curlReady_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!curlReady_) Debug::LogError("http: libcurl failed to initialise");
    }

    ~Pool() {
        {
            // Setting the flag under the lock prevents a lost wake-up between a worker's test of
            // its wait condition and its sleep. Transfers leave active_ under the same lock, so
            // the handles woken here still exist.
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            for (CURLM* m : active_)
                curl_multi_wakeup(m);
        }
        work_.notify_all();
        for (auto& t : workers_) {
            // If the process exits from a worker, this destructor runs on that thread, and a
            // thread cannot join itself.
            if (t.get_id() == std::this_thread::get_id())
                t.detach();
            else
                t.join();
        }
        if (curlReady_) curl_global_cleanup();
    }

    /// Drives the transfer to its end. False when it was interrupted by shutdown.
    bool Run(CURLM* multi) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The test and the registration share one lock, so shutdown either finds this transfer
            // in active_ and wakes it, or the flag is seen here.
            if (stopping_) return false;
            active_.push_back(multi);
        }
        bool finished = false;
        for (;;) {
            int running = 0;
            // An error from libcurl also counts as finished; if no result was reported, Perform's
            // initial code stands.
            if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) {
                finished = true;
                break;
            }
            // Tested after the perform step, so a transfer that has just completed keeps its real
            // result even during shutdown.
            if (stopping_) break;
            // Sleeps until there is socket activity, a libcurl timer, a wake-up or the time limit.
            // A wake-up sent just before the call is not lost: the poll then returns at once.
            curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // Must come before Perform destroys the handle, or shutdown could wake a freed one.
        active_.erase(std::find(active_.begin(), active_.end(), multi));
        return finished;
    }

    void WorkerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ++idleWorkers_;
                work_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                --idleWorkers_;
                // The queue can be empty here only when stopping. Jobs still queued at shutdown
                // are taken as usual, but Run declines to start them, so their callbacks are still
                // posted with a failure.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            Deliver(job, Execute(job.request));
            std::lock_guard<std::mutex> lock(mutex_);
            // Lowered after Deliver, so the callbacks are already posted when WaitForAll returns.
            if (--inFlight_ == 0) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_, idle_;
    std::deque<Job> jobs_;
    std::vector<std::thread> workers_;
    std::vector<CURLM*> active_;
    std::size_t idleWorkers_ = 0;
    int inFlight_ = 0;
    std::atomic<bool> stopping_{false};
    bool curlReady_ = false;
    const std::string noProxy_;
};

// Copies the part before freeing libcurl's string. A part that is absent, such as an unwritten
// port, comes back empty.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string s(value);
    curl_free(value);
    return s;
}

}  // namespace

// If building the pool or starting its first worker throws, the job is still whole here, and the
// failure travels through the main-thread queue like any other answer instead of running the
// callback inside this call.
void Http::Send(HttpRequest request, Callback done) {
    Job job{std::move(request), std::move(done)};
    std::string reason;
    try {
        Pool::Get().Submit(job);
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown failure";
    }
    HttpResponse response = Failure(HttpResult::ConnectionError, "cannot start: " + reason);
    Debug::LogError(Describe(job.request) + ": " + response.error);
    Deliver(job, std::move(response));
}

void Http::Get(const std::string& url, Callback done, long timeoutMs) {
    HttpRequest request;
    request.url = url;
    request.timeoutMs = timeoutMs;
    Send(std::move(request), std::move(done));
}

// Shutdown can interrupt this transfer too, as Run registers it like a queued one. The catch
// covers a pool that cannot be built.
HttpResponse Http::SendBlocking(const HttpRequest& request) {
    try {
        return Pool::Get().Execute(request);
    } catch (...) {
        return Failure(HttpResult::ConnectionError, "cannot start");
    }
}

void Http::WaitForAll() {
    Pool::Get().WaitForAll();
}

int Http::InFlight() {
    return Pool::Get().InFlight();
}

std::string Http::LoggableUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    // The flag accepts schemes that libcurl cannot transfer, so such an address can still be named
    // in a log. One without a scheme fails to parse, and none of its text is repeated.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(),
                                CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return "(malformed address)";
    std::string out =
        UrlPart(parsed.get(), CURLUPART_SCHEME) + "://" + UrlPart(parsed.get(), CURLUPART_HOST);
    // Only a port written in the address; the scheme's own is left implied.
    if (const std::string port = UrlPart(parsed.get(), CURLUPART_PORT); !port.empty())
        out += ":" + port;
    return out;
}

}  // namespace engine
