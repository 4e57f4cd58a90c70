#pragma once
// Replaces a file whole, so that a crash or a full disk leaves either the old file or the new
// one, never half of one. Every file the game writes for keeps (save records, preferences,
// authored level assets) goes through here.
//
// The text goes to a temporary file beside the target ("<name>.tmp-<process>-<n>"), is flushed
// to the disk, renamed over the target, and the folder is synced so that the rename itself
// survives a power cut. A temporary left by a process that died mid-write is removed by
// RemoveLeftovers at the next start.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A file that could not be replaced; the message names the file and the reason.
class FileWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AtomicFile {
  public:
    /// Replaces `path` with `text`. The folder must exist. Throws FileWriteError when the file
    /// cannot be replaced; the old file is then as it was and no temporary is left behind.
    /// Safe from any thread; two writers of one path in parallel leave one whole text.
    static void Write(const std::filesystem::path& path, std::string_view text);

    /// Removes the temporaries of `path` (and only those) left in its folder by processes that
    /// are no longer running; those of this process and of live ones may still be in use.
    /// Returns how many were removed. Call at start, before the first write.
    static int RemoveLeftovers(const std::filesystem::path& path);
    /// The same for every file of `folder` whose name starts with `prefix` (a family of files,
    /// such as the save records "Data_").
    static int RemoveLeftovers(const std::filesystem::path& folder, std::string_view prefix);

    /// Called after the temporary file is complete and before it replaces the target; a hook
    /// that throws stands for a crash at that moment (its exception reaches the caller of
    /// Write). Tests only; empty by default.
    static void SetBeforeReplaceHook(std::function<void(const std::filesystem::path& temp)> hook);
};

}  // namespace engine
