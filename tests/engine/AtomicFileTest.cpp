/*
 * Exercises replacing a file through a temporary one beside it, and clearing the temporaries that
 * dead writers left behind. Each test works in its own folder and compares the full list of file
 * names afterwards, so a stray temporary fails the test as surely as wrong contents. A hook that
 * runs between writing the temporary and replacing the target stands in for a crash at the worst
 * moment.
 */
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::AtomicFile;
using engine::FileWriteError;

namespace {

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have slashes in their names, as in Names/LeftoverTest; they become
        // dashes so that the result stays a single folder name.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = fs::temp_directory_path() /
               ("pondlet-atomic-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The hook is set through a static call and would outlast the test, making writes in later
        // tests throw.
        AtomicFile::SetBeforeReplaceHook({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted for comparison.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    // The old text is longer than the new, so overwriting in place without truncating would leave
    // a visible tail.
    WriteFile("a.json", "a much longer old text than the new one");
    AtomicFile::Write(dir_ / "a.json", "{}");
    EXPECT_EQ(ReadFile("a.json"), "{}");
    EXPECT_EQ(Files(), std::vector<std::string>{"a.json"});
}

TEST_F(AtomicFileTest, InterruptedWriteKeepsTheOldFile) {
    WriteFile("a.json", "old");
    // The hook gets the temporary's path, and at this point a.json still holds the old text.
    AtomicFile::SetBeforeReplaceHook([](const fs::path& temp) {
        EXPECT_EQ(std::ifstream(temp).get(), 'n');  // the new text is complete on disk
        // The exception leaves Write through the hook; the checks below require that the temporary
        // is cleaned up on that way out too.
        throw FileWriteError("power lost");
    });
    EXPECT_THROW(AtomicFile::Write(dir_ / "a.json", "new"), FileWriteError);
    EXPECT_EQ(ReadFile("a.json"), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"a.json"});
}

TEST_F(AtomicFileTest, FailureNamesTheFile) {
    fs::create_directory(dir_ / "a.json");  // a folder cannot be replaced by a file
    try {
        AtomicFile::Write(dir_ / "a.json", "{}");
        // FAIL records the failure and returns without throwing, so the handler below sees only
        // errors from Write.
        FAIL() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("a.json"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"a.json"});
}

// One file name placed next to prefs.json, and whether clearing the leftovers of prefs.json should
// delete it.
struct LeftoverCase {
    const char* name;
    std::string file;
    bool removed;
};

class LeftoverTest : public AtomicFileTest, public ::testing::WithParamInterface<LeftoverCase> {};

// Beyond the kernel's largest process number, so surely not running.
const std::string kGone = "99999999";

TEST_P(LeftoverTest, OnlyTemporariesOfGoneWritersOfTheFileAreRemoved) {
    const LeftoverCase& c = GetParam();
    WriteFile("prefs.json", "{}");
    WriteFile(c.file, "half");
    // The return value is the number of files deleted, and prefs.json itself must not be among
    // them.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir_ / "prefs.json"), c.removed ? 1 : 0);
    EXPECT_EQ(fs::exists(dir_ / c.file), !c.removed);
    EXPECT_EQ(ReadFile("prefs.json"), "{}");
}

// A leftover is the target's name, ".tmp-", a process number and optionally a dash with a counter,
// with nothing after it. The process must also be gone: process 1 is running, so its file stays,
// as does one carrying this program's own number.
INSTANTIATE_TEST_SUITE_P(
    Names, LeftoverTest,
    ::testing::Values(LeftoverCase{"GoneWriter", "prefs.json.tmp-" + kGone + "-3", true},
                      LeftoverCase{"GoneWriterWithoutCounter", "prefs.json.tmp-" + kGone, true},
                      LeftoverCase{"ThisProcess",
                                   "prefs.json.tmp-" + std::to_string(::getpid()) + "-0", false},
                      LeftoverCase{"LiveProcess", "prefs.json.tmp-1-0", false},
                      LeftoverCase{"AnotherFile", "prefs.json.bak.tmp-" + kGone + "-0", false},
                      LeftoverCase{"NotATemporary", "prefs.json.tmp-backup", false},
                      LeftoverCase{"TrailingText", "prefs.json.tmp-" + kGone + "-0.old", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, FamilyOfFilesIsClearedByPrefix) {
    WriteFile("Data_User.dat.tmp-" + kGone + "-0", "half");
    WriteFile("Data_Settings.dat.tmp-" + kGone + "-1", "");
    WriteFile("prefs.json.tmp-" + kGone + "-0", "not of the family");
    // This overload takes a folder and a name prefix: both Data_ temporaries go, the empty one
    // included, while the prefs.json one stays although its writer is gone too.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir_, "Data_"), 2);
    EXPECT_EQ(Files(), std::vector<std::string>{"prefs.json.tmp-" + kGone + "-0"});
}

}  // namespace
