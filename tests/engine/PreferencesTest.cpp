/*
 * Runs Preferences against a real file in a folder made for the test, and checks saving, reading
 * back, type and range rules, damaged files and failed saves. The fixture points the static store
 * at that file and gathers log text in one string. Setting the same path again drops what is in
 * memory, which stands in for a new run. The store reads its file on first use after that, not
 * when the path is set, so a test may write the file after SetUp and still have it read.
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "support/RowName.h"

using engine::Preferences;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // In a parameterised test the name holds a slash, such as "BadFile.../truncated", so this
        // can be a nested folder; create_directories below makes the parents too.
        dir_ = engine::Application::persistentDataPath() / "prefs-tests" / info->name();
        // A run that ended before TearDown may have left files here, and they would upset the
        // checks on which files exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Preferences::SetFilePath(file());
        engine::Debug::SetSink(
            [this](engine::LogLevel, const std::string& m) { log_ += m + "\n"; });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture is destroyed.
        engine::Debug::SetSink(nullptr);
        Preferences::SetFilePath({});
        fs::remove_all(dir_);
    }

    fs::path file() const { return dir_ / "prefs.json"; }
    /// Drops what is in memory, as a new run would.
    void Restart() const { Preferences::SetFilePath(file()); }
    void WriteFile(const fs::path& path, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be read straight after.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string log_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndRestart) {
    Preferences::SetInt("OpenLevelTest", 3);
    Preferences::SetInt("negative", std::numeric_limits<int>::min());
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("name", "Ünïcode \"quoted\"\n");
    ASSERT_TRUE(Preferences::Save());
    Restart();

    EXPECT_EQ(Preferences::GetInt("OpenLevelTest"), 3);
    EXPECT_EQ(Preferences::GetInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "Ünïcode \"quoted\"\n");
    EXPECT_NE(ReadFile(file()).find("0.1"), std::string::npos);
    // Only the final file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PreferencesTest, TemporaryOfAnInterruptedSaveIsRemovedWhenTheStoreIsRead) {
    WriteFile(file(), R"({"a": 1})");
    // Left by a run that crashed mid-save (its process number is beyond any real one).
    WriteFile(dir_ / "prefs.json.tmp-99999999-0", R"({"a": 2, "b")");
    Restart();
    // This first read opens the store, and the leftover must be gone after it. The value 1 shows
    // that the finished file was used and not the half-written one.
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp-99999999-0"));
}

TEST_F(PreferencesTest, UnsavedChangesAreNotWritten) {
    Preferences::SetInt("a", 1);
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    // SetInt changes memory alone, and dropping the store does not write it out as a side effect.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PreferencesTest, WrongTypeOrMissingKeyGivesTheDefault) {
    Preferences::SetString("s", "7");
    Preferences::SetFloat("f", 2.5f);
    Preferences::SetInt("i", 4);

    // Reads do not convert: the text "7" is not parsed and 2.5 is not cut down to 2, so both give
    // the default.
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    EXPECT_EQ(Preferences::GetInt("f", -1), -1);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    EXPECT_EQ(Preferences::GetFloat("s", 9.f), 9.f);
    EXPECT_EQ(Preferences::GetInt("missing", 11), 11);
    // A whole number is a fine float.
    EXPECT_EQ(Preferences::GetFloat("i"), 4.f);
}

TEST_F(PreferencesTest, HandEditedValuesOutOfRangeGiveTheDefault) {
    // An int ends at 2147483647 and a float near 3.4e38, so these numbers are valid JSON that fits
    // neither type. The key still counts as present, as the last check shows.
    WriteFile(file(), R"({"big": 3000000000, "small": -3000000000, "huge": 1e300, "arr": [1]})");
    EXPECT_EQ(Preferences::GetInt("big", 5), 5);
    EXPECT_EQ(Preferences::GetInt("small", 5), 5);
    EXPECT_EQ(Preferences::GetFloat("huge", 5.f), 5.f);
    EXPECT_EQ(Preferences::GetString("arr", "x"), "x");
    EXPECT_TRUE(Preferences::HasKey("arr"));
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    Preferences::SetFloat("f", 1.5f);
    // JSON has no way to write NaN or infinity, so such a value could not be saved. The setter
    // drops it and 1.5 stays.
    Preferences::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetFloat("f"), 1.5f);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllAreSaved) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    Preferences::DeleteKey("a");
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));

    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

// The truncated and empty texts do not parse, while the array and string texts are valid JSON
// without an object at the top. The store must treat both kinds as a bad file.
struct CorruptCase {
    const char* name;
    const char* text;
};

class PreferencesCorruptTest : public PreferencesTest,
                               public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferencesCorruptTest, BadFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string bad = GetParam().text;
    WriteFile(file(), bad);
    // The first name for a kept copy is already taken, so the new copy must go to
    // "prefs.json.2.bad" and leave the older one as it was.
    WriteFile(dir_ / "prefs.json.bad", "an older bad copy");

    // This call triggers the read that moves the bad file away, so the file checks below depend on
    // it coming first.
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("a", 3), 3);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.bad"), "an older bad copy");
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.2.bad"), bad);
    EXPECT_NE(log_.find(file().string()), std::string::npos) << log_;

    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(ReadFile(dir_ / "prefs.json.2.bad"), bad);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferencesCorruptTest,
                         ::testing::Values(CorruptCase{"truncated", "{\"a\": 1,"},
                                           CorruptCase{"array", "[1, 2]"}, CorruptCase{"empty", ""},
                                           CorruptCase{"string", "\"text\""}),
                         RowName());

TEST_F(PreferencesTest, FailedSaveKeepsValuesInMemory) {
    Preferences::SetFilePath(dir_ / "no-such-folder-file" / "prefs.json");
    // A plain file sits where the parent folder should be, so the folder cannot be created and
    // Save has to fail.
    WriteFile(dir_ / "no-such-folder-file", "a file where the folder should be");
    Preferences::SetInt("a", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_NE(log_.find("cannot save"), std::string::npos) << log_;
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

}  // namespace
