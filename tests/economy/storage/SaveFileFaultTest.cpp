// Save files a player's machine can really hold: numbers past any range, values the game cannot
// live with, files that cannot be opened. The game always starts; what was read is never lost.
#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "economy/storage/DataManager.h"
#include "economy/storage/DataStorage.h"
#include "economy/storage/StorageTest.h"

using namespace Core::Storage;
using namespace std::chrono_literals;

namespace {

class SaveFileFaultTest : public StorageTest {
  protected:
    void TearDown() override {
        // The replaced open function is shared by all of DataStorage. An empty one brings back the
        // normal open, and doing it here covers a test that stopped early at a failed ASSERT.
        DataStorage::SetOpenForTesting({});
        StorageTest::TearDown();
    }

    /// A start of the game; fails the test when the records never load.
    DataManager* Launch() {
        DataManager* manager = StartManagers();
        // The limit turns a start that hangs into a failed test. A steady clock is used because it
        // does not jump when the system time changes.
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (!manager->IsLoaded() && std::chrono::steady_clock::now() < end) {
            // Running frames moves the managers forward, and the short sleep leaves time for work
            // on other threads.
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        // EXPECT_TRUE and not ASSERT_TRUE, because ASSERT macros need a function returning void
        // and this one returns the manager.
        EXPECT_TRUE(manager->IsLoaded()) << "the game never left its start";
        Frames(1);
        return manager;
    }
};

struct BadValueCase {
    const char* name;
    const char* file;
    std::string text;
    // Gets the whole manager, so a row can check the rejected value together with readable
    // neighbours or with records that depend on it.
    std::function<bool(const DataManager&)> defaultsInPlay;
    const char* logged;  ///< what the error names besides the file
};

// GoogleTest finds this by the argument's type and prints the name of the row. Without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const BadValueCase& c, std::ostream* out) {
    *out << c.name;
}

class BadValueTest : public SaveFileFaultTest,
                     public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, GameStartsOnTheDefaultsAndTheOriginalIsKeptAside) {
    const BadValueCase& c = GetParam();
    WriteFile(c.file, c.text);
    DataManager* m = Launch();
    EXPECT_TRUE(c.defaultsInPlay(*m));
    const auto aside = FilesStartingWith(std::string(c.file) + ".bad-");
    // ASSERT_EQ, because the next line reads the first entry, which does not exist when the list
    // is empty.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), c.text);
    EXPECT_GE(LogsContaining(c.file, engine::LogLevel::Error), 1);
    EXPECT_GE(LogsContaining(c.logged, engine::LogLevel::Error), 1);
}

// The rows fail at different stages. 1e400 is past the largest double (about 1.8e308), so the
// parser refuses the whole file. 1e300 fits a double but not a float (about 3.4e38), so only
// MasterVolume is dropped. -5 hearts, -1e308 coins and 0 levels are readable numbers that the
// game's own limits refuse, and MaxLevel 120 beside the bad MaxHeart is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, BadValueTest,
    ::testing::Values(
        BadValueCase{"LaunchCountPastADouble", "Data_Common.dat", R"({"Launched":1e400})",
                     [](const DataManager& m) { return m.Common.Launched == 1; }, "cannot be read"},
        BadValueCase{"TuningPastADouble", "Data_GameRemoteConfig.dat", R"({"MaxHeart":1e400})",
                     [](const DataManager& m) { return m.GameRemoteConfig.MaxHeart == 5; },
                     "cannot be read"},
        BadValueCase{"VolumePastAFloat", "Data_Settings.dat",
                     R"({"MasterVolume":1e300,"IsMusicSoundOn":false})",
                     [](const DataManager& m) {
                         return m.Settings.MasterVolume == Settings{}.MasterVolume &&
                                !m.Settings.IsMusicSoundOn;  // the readable value stays
                     },
                     "MasterVolume"},
        BadValueCase{
            "NegativeMaxHeart", "Data_GameRemoteConfig.dat", R"({"MaxHeart":-5,"MaxLevel":120})",
            [](const DataManager& m) {
                return m.GameRemoteConfig.MaxHeart == 5 && m.GameRemoteConfig.MaxLevel == 120;
            },
            "MaxHeart"},
        BadValueCase{"HugeNegativeCoins", "Data_GameRemoteConfig.dat", R"({"DefaultCoins":-1e308})",
                     [](const DataManager& m) {
                         // The wallet of a new player takes its coins from this tuning, so a
                         // refused value must not reach User either.
                         return m.GameRemoteConfig.DefaultCoins == 1000 && m.User.Coins == 1000;
                     },
                     "DefaultCoins"},
        BadValueCase{"NoLevels", "Data_GameRemoteConfig.dat", R"({"MaxLevel":0})",
                     [](const DataManager& m) { return m.GameRemoteConfig.MaxLevel == 100; },
                     "MaxLevel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileFaultTest, RemoteTuningOutOfRangeKeepsTheDefaultsAndNamesEachValue) {
    GameRemoteConfig tuning;
    // Apply returns true although three of the four values are refused: the text was a usable
    // object, and DefaultHeart is taken from it.
    ASSERT_TRUE(DataStorage::Apply(
        tuning, R"({"MaxHeart":-5,"DefaultCoins":-1e308,"MaxLevel":0,"DefaultHeart":4})",
        "game_remote_config_data"));
    EXPECT_EQ(tuning.MaxHeart, 5);
    EXPECT_DOUBLE_EQ(tuning.DefaultCoins, 1000.0);
    EXPECT_EQ(tuning.MaxLevel, 100);
    EXPECT_EQ(tuning.DefaultHeart, 4);
    // A refused remote value is a warning, named once, while the same value in a save file is an
    // error.
    for (const char* name : {"MaxHeart", "DefaultCoins", "MaxLevel"})
        EXPECT_EQ(LogsContaining(name, engine::LogLevel::Warning), 1) << name;
    // What is stored afterwards holds only values the game accepts.
    const nlohmann::json stored = nlohmann::json::parse(DataStorage::ToJson(tuning));
    EXPECT_EQ(stored["MaxHeart"], 5);
    EXPECT_EQ(stored["MaxLevel"], 100);
}

struct UnreadableCase {
    const char* name;
    /// Makes Data_User.dat of the data folder impossible to read, though it holds the player's
    /// coins.
    std::function<void(const std::filesystem::path&)> block;
    /// Lifts the block again; the player's file must still be there.
    std::function<void(const std::filesystem::path&)> unblock;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableFileTest : public SaveFileFaultTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, RecordIsNeitherKeptAsideNorSavedOver) {
    const UnreadableCase& c = GetParam();
    WriteFile("Data_User.dat", R"({"Name":"Ann","Coins":5000,"CoinsWeek":5000})");
    // Blocked only after the file is written, so there is a good record that the game cannot
    // reach.
    c.block(data_);
    DataManager* m = Launch();
    EXPECT_DOUBLE_EQ(m->User.Coins, 1000.0);
    // A file that cannot be opened or read may still be whole, so it is neither moved nor
    // replaced. Saving is held back for this record alone, and Settings goes on as usual.
    EXPECT_TRUE(m->SavesHeldBack<Core::Storage::User>());
    EXPECT_FALSE(m->SavesHeldBack<Core::Storage::Settings>());
    EXPECT_TRUE(FilesStartingWith("Data_User.dat.bad-").empty());
    EXPECT_GE(LogsContaining("Data_User.dat", engine::LogLevel::Error), 1);
    EXPECT_EQ(LogsContaining("not saved over this run", engine::LogLevel::Error), 1);

    m->User.UpdateCoins(5);  // a change this run is not written over the player's file
    m->Settings.ToggleMusicSoundStatus();
    // Runs the queued saves now, so the check below does not come too early. Data_Settings.dat
    // proves that saves were really carried out while the one for User was held back.
    MainThreadManager::Drain();
    EXPECT_TRUE(Exists("Data_Settings.dat"));
    // Ends the first run. The manager pointer must not be used again until the second Launch
    // replaces it.
    engine::World::Get().ClearAll();

    c.unblock(data_);
    m = Launch();
    // 5000 shows that the 1005 coins of the blocked run never reached the file.
    EXPECT_DOUBLE_EQ(m->User.Coins, 5000.0);
    EXPECT_EQ(m->User.Name, "Ann");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"PermissionDenied",
                       [](const std::filesystem::path&) {
                           // Fails for one file in the way open does, with errno set and -1
                           // returned, and passes the others to the real call. File permissions
                           // would not do, since they do not stop a test run as root.
                           DataStorage::SetOpenForTesting([](const std::filesystem::path& path) {
                               if (path.filename() == "Data_User.dat") {
                                   errno = EACCES;
                                   return -1;
                               }
                               return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                           });
                       },
                       [](const std::filesystem::path&) { DataStorage::SetOpenForTesting({}); }},
        UnreadableCase{"FolderInItsPlace",
                       [](const std::filesystem::path& data) {
                           // The player's file moves away first, because the folder needs its
                           // name. On Linux a folder can be opened for reading, but reading from
                           // it fails, so this row fails one step later than the other.
                           std::filesystem::rename(data / "Data_User.dat", data / "user.keep");
                           std::filesystem::create_directory(data / "Data_User.dat");
                       },
                       [](const std::filesystem::path& data) {
                           // The folder has to go before the file can take its name back. remove
                           // deletes a folder only when it is empty, so anything saved into it
                           // would raise an error here.
                           std::filesystem::remove(data / "Data_User.dat");
                           std::filesystem::rename(data / "user.keep", data / "Data_User.dat");
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
