/*
 * Writes a file by way of a temporary and clears away temporaries of dead processes. Write creates
 * the temporary, fills and flushes it, closes it, runs the hook, renames it over the target and
 * syncs the folder, in that order. The two halves share one naming scheme: the process id that
 * Write puts into the name is what WriterOf reads back to decide whether a leftover may go.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".tmp-";

// Guards gBeforeReplace, which Write may read on one thread while another sets it.
std::mutex gHookMutex;
std::function<void(const fs::path&)> gBeforeReplace;
std::atomic<unsigned> gTempCounter{0};

std::string Reason() {
    return std::strerror(errno);
}

// write may take only part of the text, so this goes on with the rest until nothing is left; an
// empty text writes nothing.
void WriteAll(int fd, std::string_view text, const fs::path& temp) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            throw FileWriteError("cannot write " + temp.string() + ": " + Reason());
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail the write.
void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// The process that wrote a temporary named "<target>.tmp-<pid>-<n>" (or "-<pid>" alone, as
/// older builds named them); 0 when `name` is no temporary of a file whose name starts with
/// `prefix`.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    // The last mark counts, as the target's own name may contain one too. It must not start inside
    // the prefix.
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark < prefix.size()) return 0;
    std::string_view rest = name.substr(mark + kTempMark.size());
    long pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    // For "save.tmp-812-3" and the prefix "save" this reads 812. Zero and negative numbers are
    // refused because kill takes them as process groups, not as one process.
    if (ec != std::errc{} || pid <= 0) return 0;
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    if (!rest.empty()) {
        unsigned counter = 0;
        if (rest.front() != '-') return 0;
        rest.remove_prefix(1);
        auto [last, ec2] = std::from_chars(rest.data(), rest.data() + rest.size(), counter);
        // The counter must run to the end of the name, so "save.tmp-812-3x" is not taken for a
        // temporary.
        if (ec2 != std::errc{} || last != rest.data() + rest.size()) return 0;
    }
    return static_cast<pid_t>(pid);
}

bool Running(pid_t pid) {
    // Signal 0 sends nothing and only checks that the process exists; EPERM means it exists but
    // may not be signalled. An id that another process has since taken also counts as running, and
    // the file stays.
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

int RemoveTemporaries(const fs::path& folder, std::string_view prefix, bool exactTarget) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t writer = WriterOf(name, prefix);
        if (writer == 0 || Running(writer)) continue;
        // For one target the mark must follow its name directly: with "save", "save.tmp-812-3"
        // matches but "save2.tmp-812-3" does not.
        if (exactTarget && name.rfind(kTempMark) != prefix.size()) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            ++removed;
            Debug::LogWarning("removed " + it->path().string() + ", left by an interrupted save");
        } else if (removeError) {
            Debug::LogError("cannot remove " + it->path().string() + ": " + removeError.message());
        }
    }
    return removed;
}

}  // namespace

void AtomicFile::Write(const fs::path& path, std::string_view text) {
    // The process id keeps running processes apart and the counter keeps threads and repeated
    // writes apart, so no two writers share a temporary. It lies in the target's folder because
    // rename cannot cross file systems.
    const fs::path temp = path.string() + std::string(kTempMark) + std::to_string(::getpid()) +
                          "-" + std::to_string(gTempCounter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw FileWriteError("cannot create " + temp.string() + ": " + Reason());
    try {
        try {
            WriteAll(fd, text, temp);
            // The contents must reach the disk before the rename, or a power cut could leave the
            // new name on an incomplete file.
            if (::fsync(fd) != 0)
                throw FileWriteError("cannot flush " + temp.string() + ": " + Reason());
        } catch (...) {
            ::close(fd);
            throw;
        }
        // Outside the inner try, so a failed close is not followed by a second close of the same
        // descriptor; the outer catch still removes the temporary.
        if (::close(fd) != 0)
            throw FileWriteError("cannot close " + temp.string() + ": " + Reason());
        std::function<void(const fs::path&)> hook;
        {
            std::lock_guard<std::mutex> lock(gHookMutex);
            // Copied under the lock and called without it, so a hook may itself call
            // SetBeforeReplaceHook without a deadlock.
            hook = gBeforeReplace;
        }
        if (hook) hook(temp);
        if (::rename(temp.c_str(), path.c_str()) != 0)
            throw FileWriteError("cannot replace " + path.string() + ": " + Reason());
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The target is already replaced here, so this step is outside the try and cannot turn the
    // write into a failure.
    SyncFolder(path.parent_path());
}

int AtomicFile::RemoveLeftovers(const fs::path& path) {
    return RemoveTemporaries(path.parent_path(), path.filename().string(), true);
}

int AtomicFile::RemoveLeftovers(const fs::path& folder, std::string_view prefix) {
    return RemoveTemporaries(folder, prefix, false);
}

void AtomicFile::SetBeforeReplaceHook(std::function<void(const fs::path& temp)> hook) {
    std::lock_guard<std::mutex> lock(gHookMutex);
    gBeforeReplace = std::move(hook);
}

}  // namespace engine
