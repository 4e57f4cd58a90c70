/*
 * Spawns a program with its output redirected to a file, then polls for its exit or for text in
 * that file. The process id is the only state: it is set by the constructor and returns to -1 once
 * the child has been reaped, whether by Stop or by Exited, after which both answer true without a
 * system call.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program; it is passed on so that the child inherits the
// test's environment.
extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    // File actions run in the order they were added, so descriptor 1 must already be the file when
    // it is copied to 2.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The pointers refer to the strings in argv, which outlive the spawn call. The list has to end
    // with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
    Stop(SIGKILL);
}

bool ChildProcess::Stop(int signal, std::chrono::milliseconds limit) {
    // This guard matters: kill with -1 would signal every process the user may signal.
    if (pid_ < 0) return true;
    ::kill(pid_, signal);
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs. The loop body comes first,
        // so even a zero limit gets one check.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
    // The id is kept here, so a later Stop or the destructor can still end the child.
    if (signal != SIGKILL) return false;
    ::waitpid(pid_, nullptr, 0);  // SIGKILL cannot be refused: reap it
    pid_ = -1;
    return true;
}

bool ChildProcess::Exited() {
    if (pid_ < 0) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
}

int ChildProcess::FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the kernel to pick a free one; getsockname then reads the
    // choice back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    if (port == 0) throw std::runtime_error("no free loopback port");
    return port;
}

std::string ChildProcess::WaitForText(const std::filesystem::path& file, const std::string& text,
                                      std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        // Reopened in each round to see what was written since. A file that does not exist yet
        // reads as empty and is tried again.
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        if (all.str().find(text) != std::string::npos) return all.str();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return "";
}
