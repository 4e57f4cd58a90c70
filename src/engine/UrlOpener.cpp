#include "engine/UrlOpener.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};

/// The address in the parser's normal form when it is an http(s) address with a host, else
/// empty. Opening the normal form means what was checked is exactly what is opened.
std::string Normalised(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return {};
    char* scheme = nullptr;
    char* host = nullptr;
    char* full = nullptr;
    std::string result;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed.get(), CURLUPART_URL, &full, 0) == CURLUE_OK && *host &&
        (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0))
        result = full;
    curl_free(scheme);
    curl_free(host);
    curl_free(full);
    return result;
}

/// Runs `xdg-open url` detached (double fork, so no zombie is left behind). A close-on-exec
/// pipe tells whether the exec itself worked: it reads empty once the handler is running.
bool Launch(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        Debug::LogError(std::string("url: cannot start xdg-open: ") + std::strerror(errno));
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on: the parent has other threads.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], argv);
            const int err = errno;
            (void)!::write(pipeFds[1], &err, sizeof err);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    const int forkErr = errno;
    ::close(pipeFds[1]);
    if (child < 0) {
        ::close(pipeFds[0]);
        Debug::LogError(std::string("url: cannot start xdg-open: ") + std::strerror(forkErr));
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execErr = 0;
    ssize_t n;
    while ((n = ::read(pipeFds[0], &execErr, sizeof execErr)) < 0 && errno == EINTR) {
    }
    ::close(pipeFds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Debug::LogError("url: cannot start xdg-open");
        return false;
    }
    if (n == static_cast<ssize_t>(sizeof execErr)) {
        Debug::LogError(std::string("url: cannot run xdg-open: ") + std::strerror(execErr));
        return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    return !Normalised(url).empty();
}

bool UrlOpener::Open(const std::string& url) {
    const std::string address = Normalised(url);
    if (address.empty()) {
        Debug::LogWarning("url: not an http or https address: " + Http::LoggableUrl(url));
        return false;
    }
    if (Application::runMode != RunMode::Window) {
        Debug::Log("url: would open " + Http::LoggableUrl(address));
        return true;
    }
    return Launch(address);
}

}  // namespace engine
