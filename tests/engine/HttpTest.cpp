/*
 * Drives the HTTP client against a small server on the local machine. A request runs on a worker
 * thread, and its answer waits in the MainThreadQueue until the test drains it, so the usual order
 * is Send, WaitForAll, Drain, which Deliver wraps up. The tests cover how answers and failures are
 * classified, which addresses and requests are refused, which thread the handlers run on, and what
 * a failure may reveal in the log.
 */
#include "engine/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "support/LocalHttpServer.h"

using engine::Http;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;
using engine::MainThreadQueue;
using namespace std::chrono_literals;

namespace {

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears answers that an earlier test left in the process-wide queue.
        MainThreadQueue::Global().Drain();
        // Failures are expected here; keep their log lines for the checks instead of stderr.
        engine::Debug::SetSink([this](engine::LogLevel, const std::string& m) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(m);
        });
    }
    void TearDown() override {
        // The order matters: workers finish first, then their queued answers run, and the sink
        // goes last because it writes into this fixture.
        Http::WaitForAll();
        MainThreadQueue::Global().Drain();
        engine::Debug::SetSink(nullptr);
    }

    // Returns a copy made under the lock, since workers may still be logging.
    std::vector<std::string> LogLines() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return log_;
    }

    /// Sends `request`, checks the answer arrives only through the queue and exactly once.
    static HttpResponse Deliver(HttpRequest request) {
        std::optional<HttpResponse> got;
        int calls = 0;
        // The handler refers to locals of this function, which holds because the wait and the
        // drains below finish before it returns.
        Http::Send(std::move(request), [&](const HttpResponse& r) {
            got = r;
            ++calls;
        });
        Http::WaitForAll();
        EXPECT_EQ(calls, 0) << "the answer ran before the queue was drained";
        MainThreadQueue::Global().Drain();
        // The second drain would expose an answer that was queued twice: calls would then be 2.
        MainThreadQueue::Global().Drain();
        EXPECT_EQ(calls, 1);
        // If no answer came, the check above has already failed and an empty response keeps the
        // test going.
        return got.value_or(HttpResponse{});
    }

    HttpRequest Request(const std::string& target) const {
        HttpRequest r;
        r.url = server.Url(target);
        r.timeoutMs = 5000;
        return r;
    }

    LocalHttpServer server;

  private:
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// The status and body are what the caller should receive, which can differ from what the route
// sends.
struct AnswerCase {
    const char* name;
    LocalHttpServer::Route route;
    std::size_t maxBytes;
    HttpResult result;
    long status;
    std::string body;
};

class HttpAnswerTest : public HttpTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HttpAnswerTest, ClassifiesTheAnswer) {
    const AnswerCase& c = GetParam();
    server.SetRoute("/r", c.route);
    HttpRequest request = Request("/r");
    request.maxBytes = c.maxBytes;
    const HttpResponse r = Deliver(request);
    EXPECT_EQ(r.result, c.result) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    // An error text is present exactly when the result is not Success.
    EXPECT_EQ(r.error.empty(), c.result == HttpResult::Success);
}

using Route = LocalHttpServer::Route;
// The cap is inclusive: five bytes pass a cap of 5, six do not. Going over it drops the whole body
// but keeps the status, and it outranks the status as the reason: a 404 with 11 bytes against a
// cap of 10 is a DataProcessingError, not a ProtocolError. Without any answer the status is 0.
const AnswerCase kAnswers[] = {
    {"Ok", Route(200, "hello"), 1024, HttpResult::Success, 200, "hello"},
    {"NoContent", Route(204, ""), 1024, HttpResult::Success, 204, ""},
    {"BodyExactlyAtTheCap", Route(200, "12345"), 5, HttpResult::Success, 200, "12345"},
    {"NotFoundKeepsTheBody", Route(404, "missing"), 1024, HttpResult::ProtocolError, 404,
     "missing"},
    {"ServerError", Route(500, "boom"), 1024, HttpResult::ProtocolError, 500, "boom"},
    {"BodyOverTheCap", Route(200, "123456"), 5, HttpResult::DataProcessingError, 200, ""},
    {"ErrorBodyOverTheCap", Route(404, "0123456789!"), 10, HttpResult::DataProcessingError, 404,
     ""},
    {"HangUpWithoutAnswer", Route::HangUp(), 1024, HttpResult::ConnectionError, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Answers, HttpAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// The path from /a to /end takes exactly three redirects and succeeds. The loop runs out of them,
// and the caller gets the last redirect itself, status 302, as a ProtocolError.
TEST_F(HttpTest, FollowsRedirectsUpToThree) {
    server.SetRoute("/a", Route::Redirect("/b"));
    server.SetRoute("/b", Route::Redirect("/c"));
    server.SetRoute("/c", Route::Redirect("/end", 301));
    server.SetRoute("/end", 200, "arrived");
    server.SetRoute("/loop", Route::Redirect("/loop"));

    const HttpResponse followed = Deliver(Request("/a"));
    EXPECT_EQ(followed.result, HttpResult::Success) << followed.error;
    EXPECT_EQ(followed.body, "arrived");

    const HttpResponse loop = Deliver(Request("/loop"));
    EXPECT_EQ(loop.result, HttpResult::ProtocolError);
    EXPECT_EQ(loop.status, 302);
}

TEST_F(HttpTest, RedirectToAnotherSchemeIsNotFollowed) {
    // A client that followed this would return the contents of a local file as the body.
    server.SetRoute("/a", Route::Redirect("file:///etc/passwd"));
    const HttpResponse r = Deliver(Request("/a"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.body, "");
}

TEST_F(HttpTest, RefusedConnectionIsAConnectionError) {
    HttpRequest request;
    // Nothing listens on this port, so the connection fails before there is any status.
    request.url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/x";
    const HttpResponse r = Deliver(request);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpTest, TimeoutIsAConnectionError) {
    server.SetRoute("/slow", Route(200, "late").After(2s));
    HttpRequest request = Request("/slow");
    // The server waits two seconds, ten times this limit, so the client has to give up first.
    request.timeoutMs = 200;
    const HttpResponse r = Deliver(request);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_EQ(r.body, "");
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreSpoken) {
    // Refused addresses still go through Deliver, which requires one queued answer for each, just
    // as for a request that was sent.
    for (const std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url", ""}) {
        HttpRequest request;
        request.url = url;
        const HttpResponse r = Deliver(request);
        EXPECT_EQ(r.result, HttpResult::ConnectionError) << url;
        EXPECT_EQ(r.body, "") << url;
    }
}

TEST_F(HttpTest, PostSendsBodyAndHeaders) {
    // The 201 also shows that success is not limited to status 200.
    server.SetRoute("/collect", 201, "stored");
    HttpRequest request = Request("/collect");
    request.method = "POST";
    request.body = R"({"event":"start_loading"})";
    request.headers = {"Content-Type: application/json", "X-Batch: 7"};
    const HttpResponse r = Deliver(request);
    EXPECT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.body, "stored");

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, request.body);
    // Looked up in lower case although it was sent capitalised, as header names ignore case.
    EXPECT_EQ(received[0].Header("content-type"), "application/json");
    EXPECT_EQ(received[0].Header("X-Batch"), "7");
}

TEST_F(HttpTest, BadRequestsFailWithoutSending) {
    HttpRequest unknownMethod = Request("/r");
    unknownMethod.method = "DELETE";
    HttpRequest injectedHeader = Request("/r");
    // The line break would turn one header into two on the wire, so the request has to be refused
    // as a whole.
    injectedHeader.headers = {"X-Id: 1\r\nX-Admin: yes"};
    for (const HttpRequest& bad : {unknownMethod, injectedHeader}) {
        const HttpResponse r = Deliver(bad);
        EXPECT_EQ(r.result, HttpResult::ConnectionError);
        EXPECT_FALSE(r.error.empty());
    }
    // An error alone is not enough: the server must not have seen either request.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, AnswersRunOnTheDrainingThreadOncePerRequest) {
    server.SetRoute("/n", 200, "ok");
    server.SetRoute("/slow", Route(200, "ok").After(100ms));
    // More requests than workers, so some have to wait their turn.
    constexpr int kRequests = 12;
    std::vector<int> calls(kRequests, 0);
    std::vector<std::thread::id> threads;
    for (int i = 0; i < kRequests; ++i) {
        // The index is copied because the handler runs after the loop has ended. Requests 0, 3, 6
        // and 9 take the slow route, so answers can finish out of order.
        Http::Get(server.Url(i % 3 == 0 ? "/slow" : "/n"), [&, i](const HttpResponse& r) {
            EXPECT_TRUE(r.ok()) << r.error;
            ++calls[i];
            // No lock is needed here, since handlers run on the thread that drains.
            threads.push_back(std::this_thread::get_id());
        });
    }
    Http::WaitForAll();
    EXPECT_EQ(Http::InFlight(), 0);
    // All requests are finished, yet no handler has run before the drain.
    EXPECT_EQ(threads.size(), 0u);
    MainThreadQueue::Global().Drain();
    EXPECT_EQ(calls, std::vector<int>(kRequests, 1));
    EXPECT_EQ(threads, std::vector<std::thread::id>(kRequests, std::this_thread::get_id()));
}

TEST_F(HttpTest, SendBlockingReturnsTheAnswerDirectly) {
    server.SetRoute("/b", 200, "direct");
    const HttpResponse r = Http::SendBlocking(Request("/b"));
    EXPECT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.body, "direct");
    // The blocking call must leave nothing behind in the queue that a later drain would run.
    EXPECT_TRUE(MainThreadQueue::Global().empty());
}

TEST_F(HttpTest, FailureLogNamesTheServerButNeitherPathNorQuery) {
    // A token may travel in the path as well as in the query.
    server.SetRoute("/api/user/s3cr3t-path", 404, "no");
    // The secret is in both the path and the query, and the fragment has its own marker. The
    // response is ignored; only the log line it caused matters.
    Deliver(Request("/api/user/s3cr3t-path?token=s3cr3t-query#frag"));

    const auto lines = LogLines();
    // One failed request logs one line, so the checks below cover all that was written.
    ASSERT_EQ(lines.size(), 1u);
    for (const char* hidden : {"s3cr3t", "/api", "frag"})
        EXPECT_EQ(lines[0].find(hidden), std::string::npos) << hidden << " in: " << lines[0];
    EXPECT_NE(lines[0].find("http://127.0.0.1:" + std::to_string(server.port())), std::string::npos)
        << lines[0];
}

// An address and the part of it that may appear in a log.
struct LoggableCase {
    const char* name;
    const char* url;
    const char* logged;
};

class HttpLoggableUrlTest : public ::testing::TestWithParam<LoggableCase> {};

TEST_P(HttpLoggableUrlTest, KeepsOnlySchemeHostAndPort) {
    EXPECT_EQ(Http::LoggableUrl(GetParam().url), GetParam().logged);
}

// User name and password go along with path, query and fragment, while the port and the brackets
// of an IPv6 host stay. An address that cannot be split is replaced as a whole, so its query
// cannot slip through.
INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpLoggableUrlTest,
    ::testing::Values(LoggableCase{"UserPortPathQueryFragment",
                                   "https://user:pw@example.org:8443/a/b?key=1#x",
                                   "https://example.org:8443"},
                      LoggableCase{"TokenInThePath",
                                   "http://127.0.0.1:29371/api/v1/gamesdk/user/T0KEN",
                                   "http://127.0.0.1:29371"},
                      LoggableCase{"NoPathNoPort", "http://example.org", "http://example.org"},
                      LoggableCase{"Loopback6", "http://[::1]:8080/x?token=1", "http://[::1]:8080"},
                      LoggableCase{"Malformed", "nonsense ?token=1", "(malformed address)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
