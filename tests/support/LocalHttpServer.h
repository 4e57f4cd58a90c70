#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the network clients.
//
//     LocalHttpServer server;                                  // listening on an ephemeral port
//     server.SetRoute("/api/v1/gamesdk/user", 200, R"({"id":1})");
//     server.SetRoute("/slow", LocalHttpServer::Route(200, "late").After(2s));
//     engine::Http::Get(server.Url("/api/v1/gamesdk/user?token=t"), ...);
//     ... server.Requests() holds what the client sent.
//
// Routes match the path without the query; an unknown path answers 404 "not found". Each
// connection is served on its own thread and answered once, then closed. The destructor stops
// everything at once, cutting a pending delay short, so a slow route never holds a test up.
#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LocalHttpServer {
  public:
    /// What a path answers. Built by chaining: Route(200, "late").After(2s),
    /// Route::Redirect("/next"), Route::HangUp().
    struct Route {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;    ///< extra "Name: value" lines
        std::chrono::milliseconds delay{0};  ///< wait before answering
        bool closeWithoutAnswer = false;     ///< read the request, then hang up
        std::chrono::milliseconds drip{0};   ///< when set, the body goes one byte per interval

        Route() = default;
        Route(int status, std::string body) : status(status), body(std::move(body)) {}
        static Route Redirect(const std::string& location, int status = 302) {
            return Route(status, "").WithHeader("Location: " + location);
        }
        static Route HangUp() {
            Route r;
            r.closeWithoutAnswer = true;
            return r;
        }
        Route& After(std::chrono::milliseconds wait) {
            delay = wait;
            return *this;
        }
        Route& Drip(std::chrono::milliseconds interval) {
            drip = interval;
            return *this;
        }
        Route& WithHeader(std::string line) {
            headers.push_back(std::move(line));
            return *this;
        }
    };

    struct Request {
        std::string method;
        std::string target;  ///< path and query as sent
        std::string path;    ///< without the query
        std::vector<std::string> headers;
        std::string body;
        /// Value of the first header of that name (any case), empty when absent.
        std::string Header(const std::string& name) const;
    };

    /// Starts listening; throws std::runtime_error when no socket can be opened.
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Sets (or replaces) the answer for `path`; safe while requests are being served.
    void SetRoute(const std::string& path, Route route);
    void SetRoute(const std::string& path, int status, std::string body) {
        SetRoute(path, Route(status, std::move(body)));
    }

    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" followed by `target` (which starts with '/').
    std::string Url(const std::string& target) const;
    /// Every request received so far, in arrival order.
    std::vector<Request> Requests() const;

    /// A loopback port where nobody listens (bound, read back, closed).
    static int UnusedPort();

  private:
    struct Connection {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    void AcceptLoop();
    void Serve(int fd);
    /// Waits up to `timeoutMs` for `fd` to become readable; false on stop or timeout.
    bool WaitReadable(int fd, int timeoutMs) const;
    /// Sleeps for `delay` unless stopped first; false when stopped.
    bool Sleep(std::chrono::milliseconds delay) const;
    void ReapFinished();

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Request> requests_;
    std::list<Connection> connections_;
};
