/*
 * Takes an exclusive flock on a file in the data folder and ties it to the holder's lifetime. The
 * open descriptor is the lock: fd_ is -1 when nothing is held, and moving hands the descriptor on
 * so that just one holder closes it.
 */
#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // A lock already held is given up before the other one is taken over.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    // The error is not looked at, because without the folder the open below fails and reports it.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = folder / FileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path.string() + ": " + std::strerror(errno);
        return {};
    }
    int rc;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
        // copy to end.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, as close may change errno.
        const int cause = errno;
        ::close(fd);
        error =
            cause == EWOULDBLOCK
                ? "the data folder " + folder.string() +
                      " is in use by another copy of the game; close it, or give this one "
                      "another folder with --data-dir"
                : "cannot lock the data folder " + folder.string() + ": " + std::strerror(cause);
        return {};
    }
    return DataFolderLock(fd);
}

}  // namespace engine
