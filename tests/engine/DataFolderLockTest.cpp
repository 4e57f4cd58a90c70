/*
 * Checks that one holder at a time can lock a data folder, and that a refusal explains itself.
 * Acquire reports failure through locked() and the error text rather than by throwing, and the
 * lock lasts as long as the object that owns it.
 */
#include "engine/DataFolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DataFolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data folder does not exist yet, so a successful Acquire has to create it together
        // with its parent.
        folder_ = std::filesystem::temp_directory_path() /
                  ("pondlet-lock-" + std::to_string(::getpid())) / "data";
        std::filesystem::remove_all(folder_.parent_path());
    }
    void TearDown() override { std::filesystem::remove_all(folder_.parent_path()); }

    std::filesystem::path folder_;
};

// flock belongs to the open file, so a second holder in this process stands in for a second
// copy of the game.
TEST_F(DataFolderLockTest, SecondCopyIsRefusedWithTheFolderNamedUntilTheFirstEnds) {
    std::string error;
    {
        engine::DataFolderLock first = engine::DataFolderLock::Acquire(folder_, error);
        ASSERT_TRUE(first.locked()) << error;
        EXPECT_TRUE(std::filesystem::exists(folder_ / engine::DataFolderLock::FileName));

        engine::DataFolderLock second = engine::DataFolderLock::Acquire(folder_, error);
        EXPECT_FALSE(second.locked());
        EXPECT_NE(error.find(folder_.string()), std::string::npos) << error;
        EXPECT_NE(error.find("in use by another copy"), std::string::npos) << error;

        // Ownership passes to the new object, and the emptied one must not release the lock.
        engine::DataFolderLock moved = std::move(first);  // still held after a move
        EXPECT_FALSE(engine::DataFolderLock::Acquire(folder_, error).locked());
    }
    // Drops the text of the refusals above, so a failure below prints its own.
    error.clear();
    EXPECT_TRUE(engine::DataFolderLock::Acquire(folder_, error).locked()) << error;
}

TEST_F(DataFolderLockTest, FolderThatCannotHoldTheLockFileIsNamed) {
    // Only the parent is made, which leaves the name of the data folder free for a plain file.
    std::filesystem::create_directories(folder_.parent_path());
    { std::ofstream(folder_) << "a file, not a folder"; }
    std::string error;
    EXPECT_FALSE(engine::DataFolderLock::Acquire(folder_, error).locked());
    EXPECT_NE(error.find(folder_.string()), std::string::npos) << error;
}

}  // namespace
