/*
 * Serves HTTP/1.1 on the loopback address with one accepting thread and one thread for each
 * connection. An accepted socket goes to Serve, which reads a request, records it, copies the
 * matching route and sends the answer; the thread then closes the socket. mutex_ guards the routes
 * and the recorded requests, which test and connection threads share, while the list of
 * connections belongs to the accepting thread until the destructor has joined it. Waits for input
 * and for delays also watch the stop pipe, so one byte written there ends them.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace {

// Applies to each wait for more bytes, not to the request as a whole, so a slow but steady client
// is not cut off.
constexpr int kReadTimeoutMs = 5000;
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

bool SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, so the loop resumes at the first unsent byte.
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // could end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

/// Opens a socket bound to 127.0.0.1 on an ephemeral port; returns the fd and sets `port`.
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    // Port 0 lets the system pick a free port, which getsockname then reads back into addr.
    sockaddr_in addr = Loopback(0);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // errno is saved first because close may overwrite it before the message is built.
        const int err = errno;
        ::close(fd);
        throw std::runtime_error(std::string("bind: ") + std::strerror(err));
    }
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

std::string LocalHttpServer::Request::Header(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (const auto& line : headers) {
        const auto colon = line.find(':');
        if (colon != std::string::npos && Lower(Trim(line.substr(0, colon))) == wanted)
            return Trim(line.substr(colon + 1));
    }
    return {};
}

LocalHttpServer::LocalHttpServer() {
    listenFd_ = BindLoopback(port_);
    if (::listen(listenFd_, 16) != 0 || ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(listenFd_);
        throw std::runtime_error(std::string("listen: ") + std::strerror(err));
    }
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The pipe stays readable once written, so every waiting thread sees the stop.
    const char stop = 's';
    while (::write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    // The accepting thread is joined first because it adds and removes connections; after that the
    // list can be walked without a lock. The descriptors are closed last, when no thread can still
    // be polling them.
    acceptThread_.join();
    for (auto& c : connections_)
        c.thread.join();
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

void LocalHttpServer::SetRoute(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(route);
}

std::string LocalHttpServer::Url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int LocalHttpServer::UnusedPort() {
    int port = 0;
    ::close(BindLoopback(port));
    return port;
}

// Polls the descriptor together with the stop pipe; a stop wins even when fd is readable too. A
// negative timeout waits without limit, as the accept loop does.
bool LocalHttpServer::WaitReadable(int fd, int timeoutMs) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    int n;
    do {
        n = ::poll(fds, 2, timeoutMs);
    } while (n < 0 && errno == EINTR);
    return n > 0 && fds[1].revents == 0;
}

bool LocalHttpServer::Sleep(std::chrono::milliseconds delay) const {
    if (delay.count() <= 0) return true;
    pollfd stop = {stopPipe_[0], POLLIN, 0};
    // The pipe becomes readable only on a stop, so a poll that times out (0) means the full delay
    // has passed.
    return ::poll(&stop, 1, static_cast<int>(delay.count())) == 0;
}

void LocalHttpServer::ReapFinished() {
    for (auto it = connections_.begin(); it != connections_.end();) {
        // The flag is set as the last step of the connection's thread, so this join does not wait
        // for a request still being served.
        if (*it->finished) {
            it->thread.join();
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void LocalHttpServer::AcceptLoop() {
    while (WaitReadable(listenFd_, -1)) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ReapFinished();
        // Shared by the thread and its list entry, because the thread starts before the entry
        // exists.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        connections_.push_back({std::thread([this, fd, finished] {
                                    Serve(fd);
                                    ::close(fd);
                                    *finished = true;
                                }),
                                finished});
    }
}

void LocalHttpServer::Serve(int fd) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    char buffer[8192];
    auto readMore = [&]() {
        if (!WaitReadable(fd, kReadTimeoutMs)) return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    // The blank line may arrive split over two reads, so the whole buffer is searched again after
    // each one.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > kMaxHeaderBytes || !readMore()) return;
    }

    Request request;
    std::size_t lineStart = 0;
    bool firstLine = true;
    while (lineStart < headerEnd) {
        // The search always succeeds: the last header line ends at headerEnd itself, where the
        // blank line's marker begins.
        std::size_t lineEnd = data.find("\r\n", lineStart);
        std::string line = data.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        if (firstLine) {
            // For "GET /a?x=1 HTTP/1.1" the method is "GET", the target "/a?x=1" and the path
            // "/a". A line with fewer than two spaces ends the connection without an answer.
            const auto a = line.find(' ');
            const auto b = line.find(' ', a + 1);
            if (a == std::string::npos || b == std::string::npos) return;
            request.method = line.substr(0, a);
            request.target = line.substr(a + 1, b - a - 1);
            request.path = request.target.substr(0, request.target.find('?'));
            firstLine = false;
        } else {
            request.headers.push_back(std::move(line));
        }
    }

    std::size_t length = 0;
    const std::string lengthText = request.Header("Content-Length");
    const char* end = lengthText.data() + lengthText.size();
    // Parsing must consume the whole text, so "12a" is refused. A missing header gives empty text,
    // where the end is reached at once and length stays 0.
    if (std::from_chars(lengthText.data(), end, length).ptr != end || length > kMaxBodyBytes)
        return;
    // A client that sends this header may hold its body back until the interim answer arrives, so
    // it must go out before the body is read.
    if (Lower(request.Header("Expect")) == "100-continue" &&
        !SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n"))
        return;
    const std::size_t bodyStart = headerEnd + 4;
    // The reads for the header may already have brought in some or all of the body; only the rest
    // is awaited.
    while (data.size() - bodyStart < length) {
        if (!readMore()) return;
    }
    request.body = data.substr(bodyStart, length);

    Route route;
    {
        // The route is copied under the lock and used after its release, so a long delay does not
        // block SetRoute or other connections. Recording comes before the delay, so Requests()
        // also shows requests that are still waiting or get no answer.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        if (auto it = routes_.find(request.path); it != routes_.end())
            route = it->second;
        else
            route = Route(404, "not found");
    }
    if (!Sleep(route.delay) || route.closeWithoutAnswer) return;

    std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                         "\r\nContent-Length: " + std::to_string(route.body.size()) +
                         "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
    for (const auto& h : route.headers)
        answer += h + "\r\n";
    answer += "\r\n";
    // The header goes out at once, then each byte follows its own wait: 5 bytes at 100 ms take
    // about 500 ms. A stop ends the body early, short of the announced Content-Length.
    if (route.drip.count() > 0 && request.method != "HEAD") {
        SendAll(fd, answer);
        for (char c : route.body)
            if (!Sleep(route.drip) || !SendAll(fd, std::string(1, c))) return;
        return;
    }
    // HEAD gets the same header, including the body's length, but no body.
    if (request.method != "HEAD") answer += route.body;
    SendAll(fd, answer);
}
