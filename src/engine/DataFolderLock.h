#pragma once
// Holds the data folder for one running copy of the game.
//
// Two copies writing the same save files would each write back what they read at their start,
// and one copy's progress would be lost. The first copy takes an exclusive lock on a lock file
// in the folder (flock, released by the kernel when the process ends, however it ends); a second
// copy fails to take it and stops with a message instead of racing.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
  public:
    /// The file locked inside the data folder.
    static constexpr const char* FileName = ".pondlet.lock";

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    ~DataFolderLock();

    /// Creates `folder` when missing and locks it. Returns an unlocked holder and sets `error`
    /// (naming the folder) when another copy holds it or the lock file cannot be made.
    static DataFolderLock Acquire(const std::filesystem::path& folder, std::string& error);

    bool locked() const { return fd_ >= 0; }

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
