/*
 * Checks how the game's records become JSON text, are saved to Data_*.dat files and come back,
 * through the static calls ToJson, Save, Load and Apply. Many tests write a file by hand, load it,
 * and then compare the returned record, the files left in the folder and the log. Text that does
 * not parse, or a value of the wrong type, must leave the affected fields at their defaults and
 * the original bytes under a second name containing .bad-. Other tests make a save fail just
 * before the old file is replaced, or apply remote text to a record held in memory.
 */
#include "economy/storage/DataStorage.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "economy/storage/AdsRemoteConfigData.h"
#include "economy/storage/Common.h"
#include "economy/storage/GameRemoteConfig.h"
#include "economy/storage/LeaderBoardUser.h"
#include "economy/storage/Settings.h"
#include "economy/storage/StorageError.h"
#include "economy/storage/StorageTest.h"
#include "economy/storage/User.h"
#include "economy/storage/UserPlaying.h"
#include "support/RowName.h"

using namespace Core::Storage;

namespace {

// Parses with ordered_json because it keeps the keys in the order of the text. Plain
// nlohmann::json sorts them by name, so a field written in the wrong place would go unnoticed.
std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    auto json = nlohmann::ordered_json::parse(text);
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

class DataStorageTest : public StorageTest {};

TEST_F(DataStorageTest, WritesOneLineWithEveryFieldInOrder) {
    // Comparing the whole text fixes spacing and number form as well as order: a double of 1000 is
    // written as 1000.0, and no space follows a colon or comma.
    EXPECT_EQ(DataStorage::ToJson(User{}),
              R"({"Name":"Player","Title":"","Coins":1000.0,"CoinsWeek":1000.0,"Gems":0.0,)"
              R"("GemsWeek":0.0})");

    UserPlaying playing;
    // One entry is enough to show the nested form: {3, 2, 150} must come out as Level 3,
    // StarsCount 2 and Score 150.
    playing.UserLevels = {{3, 2, 150}};
    const std::string text = DataStorage::ToJson(playing);
    EXPECT_EQ(Keys(text), (std::vector<std::string>{
                              "CurrentLevel", "Level", "BestLevel", "GamePlayed", "GameWon",
                              "WinStreak", "BestWinStreak", "RewardWinStreakProgress",
                              "OldRewardWinStreakProgress", "IsBrokeTheGame", "BrokeTheGameAtLevel",
                              "TotalScore", "TotalStar", "UserLevels"}));
    EXPECT_NE(text.find(R"("UserLevels":[{"Level":3,"StarsCount":2,"Score":150}])"),
              std::string::npos);

    // Empty strings and zeros are written, not skipped. The double fields rank and score print as
    // 0.0, while the integer status prints as 0.
    EXPECT_EQ(DataStorage::ToJson(LeaderBoardUser{}),
              R"({"data":{"user":{"extra":"","name":"","rank":0.0,"score":0.0,"token":""}},)"
              R"("status":0})");
    EXPECT_EQ(Keys(DataStorage::ToJson(AdsRemoteConfigData{})),
              (std::vector<std::string>{"rewardMaxShowPerDay", "rewardDelayShowTime",
                                        "interstitialMaxShowPerDay", "interstitialDelayShowTime",
                                        "rewardLastTimeView", "interstitialLastTimeView",
                                        "rewardShowPerDayCounter", "interstitialShowPerCounter",
                                        "rewardDateString", "strRewardLastTimeView"}));
}

// Saves a changed record, looks at the raw text, then loads it again, so that a mistake made alike
// in writing and reading still shows in the text.
TEST_F(DataStorageTest, SavedFileHasNoByteOrderMarkNorLineBreakAndLoadsBack) {
    Settings settings;
    settings.IsMusicSoundOn = false;
    // 0.7f widened to a double would print as 0.699999988079071. The text checked below must hold
    // the short form 0.7, and loading must still give the same float.
    settings.MasterVolume = 0.7f;
    DataStorage::Save(settings);

    const std::string text = ReadFile("Data_Settings.dat");
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The closing brace is part of the searched text, so these three fields must also be the last
    // ones of the record.
    EXPECT_NE(text.find(R"("MasterVolume":0.7,"IsColorBlindOn":false,"IsReducedMotionOn":false})"),
              std::string::npos)
        << text;
    const Settings loaded = DataStorage::Load<Settings>();
    EXPECT_FALSE(loaded.IsMusicSoundOn);
    EXPECT_FLOAT_EQ(loaded.MasterVolume, 0.7f);
}

// One stored text and what a load must make of it. Level and GamePlayed are checked together so
// that a fault in one shows whether the other survived.
struct ReadCase {
    const char* name;
    std::string file;
    int level;       ///< UserPlaying.Level after the load
    int gamePlayed;  ///< UserPlaying.GamePlayed after the load
    bool keptAside;  ///< the file had to be set aside
};

class ReadRecordTest : public DataStorageTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadRecordTest, OverwritesTheDefaults) {
    const ReadCase& c = GetParam();
    WriteFile("Data_UserPlaying.dat", c.file);
    const UserPlaying playing = DataStorage::Load<UserPlaying>();
    EXPECT_EQ(playing.Level, c.level);
    EXPECT_EQ(playing.GamePlayed, c.gamePlayed);
    // The suffix after .bad- is not fixed by the test, so the file is found by its prefix. Exactly
    // one copy may exist, and none when the text was accepted.
    EXPECT_EQ(FilesStartingWith("Data_UserPlaying.dat.bad-").size(), c.keptAside ? 1u : 0u);
    if (!c.keptAside) {
        EXPECT_EQ(ReadFile("Data_UserPlaying.dat"), c.file);  // left untouched
    }

    // A file read in part was replaced by what was read: the next read finds the same record.
    const UserPlaying again = DataStorage::Load<UserPlaying>();
    // The count of copies below must not grow on this second load. If the bad text were still in
    // place, it would be set aside again and the count would reach 2.
    EXPECT_EQ(again.Level, c.level);
    EXPECT_EQ(again.GamePlayed, c.gamePlayed);
    EXPECT_EQ(FilesStartingWith("Data_UserPlaying.dat.bad-").size(), c.keptAside ? 1u : 0u);
}

// Missing, unknown and null keys are no damage: Level falls back to 1 and the file stays. For an
// int, 7.0 is taken as 7, but 7.5, "7" and 1e12 (past 2147483647) are refused, and the file is set
// aside. In each refused case GamePlayed still reads as 3, so one bad value does not cost the
// others.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadRecordTest,
    ::testing::Values(
        ReadCase{"Whole", R"({"Level":7,"GamePlayed":3})", 7, 3, false},
        ReadCase{"WholeAsDouble", R"({"Level":7.0,"GamePlayed":3.0})", 7, 3, false},
        ReadCase{"MissingKeys", R"({"GamePlayed":3})", 1, 3, false},
        ReadCase{"UnknownKeys", R"({"Level":7,"Hat":"red","GamePlayed":3})", 7, 3, false},
        ReadCase{"NullIsMissing", R"({"Level":null,"GamePlayed":3})", 1, 3, false},
        ReadCase{"Fraction", R"({"Level":7.5,"GamePlayed":3})", 1, 3, true},
        ReadCase{"NumberAsText", R"({"Level":"7","GamePlayed":3})", 1, 3, true},
        ReadCase{"TooLarge", R"({"Level":1e12,"GamePlayed":3})", 1, 3, true},
        ReadCase{"ListElementNotAnObject", R"({"GamePlayed":3,"UserLevels":[1]})", 1, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataStorageTest, DoubleFieldsReadWithOrWithoutFraction) {
    // A whole number in the text is as good as a fraction for a double field, so 250 must not be
    // taken for a value of the wrong type.
    for (const char* text : {R"({"Coins":250})", R"({"Coins":250.0})"}) {
        WriteFile("Data_User.dat", text);
        EXPECT_DOUBLE_EQ(DataStorage::Load<User>().Coins, 250.0) << text;
    }
}

struct UnusableCase {
    const char* name;
    std::string text;
};

// Covers text from which no field can be taken, unlike the partly readable files of
// ReadRecordTest.
class UnusableFileTest : public DataStorageTest,
                         public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFileTest, LeavesTheDefaultsAndKeepsTheFileAsideIntact) {
    WriteFile("Data_User.dat", GetParam().text);
    const User user = DataStorage::Load<User>();
    EXPECT_EQ(user.Name, "Player");
    EXPECT_DOUBLE_EQ(user.Coins, 1000.0);
    // Nothing is written in the place of an unusable file, since nothing was read from it. A
    // partly read file is different: there the record is written back.
    EXPECT_FALSE(Exists("Data_User.dat"));
    const auto aside = FilesStartingWith("Data_User.dat.bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), GetParam().text);
    EXPECT_GE(LogsContaining("Data_User.dat", engine::LogLevel::Error), 1);
}

// The array and the string are valid JSON, but a record needs an object at the top, so they are
// treated like broken text. The binary row passes its length so that the string holds exactly
// those three bytes.
INSTANTIATE_TEST_SUITE_P(Files, UnusableFileTest,
                         ::testing::Values(UnusableCase{"truncated", R"({"Name":"Ann","Coins":52)"},
                                           UnusableCase{"empty", ""},
                                           UnusableCase{"array", "[1,2]"},
                                           UnusableCase{"string", R"("Ann")"},
                                           UnusableCase{"binary", std::string("\x01\xff{", 3)}),
                         RowName());

// Both copies are made within moments of each other, so their names must differ even then.
// Otherwise the second would replace the first and the count would be 1.
TEST_F(DataStorageTest, SecondUnusableFileIsKeptBesideTheFirst) {
    WriteFile("Data_User.dat", "{broken");
    DataStorage::Load<User>();
    WriteFile("Data_User.dat", "{broken again");
    DataStorage::Load<User>();
    EXPECT_EQ(FilesStartingWith("Data_User.dat.bad-").size(), 2u);
}

// Only Coins is refused here: Name becomes Ann and Gems becomes 4, while Coins keeps its default
// of 1000.
TEST_F(DataStorageTest, ValueOfTheWrongTypeKeepsTheOtherFieldsAndTheFile) {
    const std::string text = R"({"Name":"Ann","Coins":"lots","Gems":4})";
    WriteFile("Data_User.dat", text);
    const User user = DataStorage::Load<User>();
    EXPECT_EQ(user.Name, "Ann");
    EXPECT_DOUBLE_EQ(user.Coins, 1000.0);
    EXPECT_DOUBLE_EQ(user.Gems, 4.0);
    const auto aside = FilesStartingWith("Data_User.dat.bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    EXPECT_EQ(LogsContaining("Coins", engine::LogLevel::Error), 1);
    // The file now holds the repaired record, including the default Coins, so the next load has
    // nothing left to refuse. The player's original text exists only in the copy.
    const nlohmann::json written = ReadJson("Data_User.dat");
    EXPECT_EQ(written["Name"], "Ann");
    EXPECT_DOUBLE_EQ(written["Coins"].get<double>(), 1000.0);
    EXPECT_DOUBLE_EQ(written["Gems"].get<double>(), 4.0);
}

TEST_F(DataStorageTest, PartialReadThatCannotBeWrittenBackStillLoads) {
    const std::string text = R"({"Name":"Ann","Coins":"lots"})";
    WriteFile("Data_User.dat", text);
    // The hook runs just before a finished text replaces the old file. Throwing there makes the
    // write-back fail after the read has already succeeded.
    engine::AtomicFile::SetBeforeReplaceHook(
        [](const std::filesystem::path&) { throw engine::FileWriteError("disk full"); });
    // The write error must stay inside Load, which reports it in the log and still returns the
    // fields it read.
    EXPECT_EQ(DataStorage::Load<User>().Name, "Ann");
    EXPECT_EQ(LogsContaining("not written back", engine::LogLevel::Error), 1);
    const auto aside = FilesStartingWith("Data_User.dat.bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);  // the original is not lost
}

// A date in another form is milder than a wrong type: it logs a warning instead of an error, and
// no copy is set aside.
TEST_F(DataStorageTest, UnreadableDateCountsAsMissingAndTheLoadCompletes) {
    WriteFile("Data_Common.dat", R"({"LastDateLoggedIn":"07.03.2025 16:05:09","Launched":4})");
    const Common common = DataStorage::Load<Common>();
    EXPECT_EQ(common.Launched, 4);
    // The fallback for this field is the current time, not an empty text.
    EXPECT_EQ(common.LastDateLoggedIn, LocalDateTime::Now().ToGeneralString());
    EXPECT_TRUE(FilesStartingWith("Data_Common.dat.bad-").empty());
    EXPECT_EQ(LogsContaining("LastDateLoggedIn", engine::LogLevel::Warning), 1);
}

TEST_F(DataStorageTest, ByteOrderMarkIsTolerated) {
    // Not a raw string, unlike the other texts, because the byte escapes at the front must be
    // processed by the compiler.
    WriteFile("Data_User.dat", "\xEF\xBB\xBF{\"Name\":\"Ann\"}");
    EXPECT_EQ(DataStorage::Load<User>().Name, "Ann");
}

TEST_F(DataStorageTest, SaveInterruptedBeforeTheRenameLeavesTheOldFile) {
    User user;
    user.Coins = 10;
    DataStorage::Save(user);
    const std::string before = ReadFile("Data_User.dat");

    engine::AtomicFile::SetBeforeReplaceHook([](const std::filesystem::path& temp) {
        // ASSERT_TRUE returns only from the lambda, not from the test. The save would then go
        // through, and the EXPECT_THROW below would report it too.
        ASSERT_TRUE(std::filesystem::exists(temp));  // the new text is complete on disk
        throw std::runtime_error("power lost");
    });
    user.Coins = 20;
    // The hook's exception must reach the caller of Save, or the game would take the record for
    // stored.
    EXPECT_THROW(DataStorage::Save(user), std::runtime_error);

    EXPECT_EQ(ReadFile("Data_User.dat"), before);
    EXPECT_EQ(FilesStartingWith("Data_User.dat").size(), 1u);  // no temporary left behind
    EXPECT_DOUBLE_EQ(DataStorage::Load<User>().Coins, 10.0);
}

TEST_F(DataStorageTest, FailedWriteThrowsAndNamesTheFile) {
    std::filesystem::create_directory(PathOf("Data_User.dat"));  // nothing can replace it
    // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
    try {
        DataStorage::Save(User{});
        FAIL() << "no error";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("Data_User.dat"), std::string::npos);
    }
}

TEST_F(DataStorageTest, TokenNeverReachesTheLog) {
    // The text breaks off after the token, at a value that is no JSON. The report of the failure
    // must not quote what the file holds.
    WriteFile("Data_LeaderBoardUser.dat", R"({"data":{"user":{"token":"s3cr3t-t0ken","rank":x)");
    DataStorage::Load<LeaderBoardUser>();
    EXPECT_EQ(LogsContaining("s3cr3t"), 0);
    // The failure itself must be logged. Without this check the one above would also pass if
    // nothing were logged at all.
    EXPECT_GE(LogsContaining("Data_LeaderBoardUser.dat", engine::LogLevel::Error), 1);
}

// Values two objects deep must survive a save and a load, together with a field of the outer
// object.
TEST_F(DataStorageTest, NestedObjectsReadBack) {
    LeaderBoardUser user;
    user.data.user.name = "Ann";
    user.data.user.rank = 3;
    user.status = 1;
    DataStorage::Save(user);
    const LeaderBoardUser loaded = DataStorage::Load<LeaderBoardUser>();
    EXPECT_EQ(loaded.data.user.name, "Ann");
    EXPECT_DOUBLE_EQ(loaded.data.user.rank, 3.0);
    EXPECT_EQ(loaded.status, 1);
}

struct RemoteCase {
    const char* name;
    std::string text;
    int maxHeart;
    int maxLevel;
    // Whether the text was usable as a whole, not whether a field changed: an empty object gives
    // true.
    bool applied;
};

class RemoteTextTest : public DataStorageTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteTextTest, ChangesOnlyTheFieldsItHolds) {
    const RemoteCase& c = GetParam();
    GameRemoteConfig tuning;
    tuning.MaxLevel = 120;  // as stored before the remote text arrives
    EXPECT_EQ(DataStorage::Apply(tuning, c.text, "game_remote_config_data"), c.applied);
    EXPECT_EQ(tuning.MaxHeart, c.maxHeart);
    EXPECT_EQ(tuning.MaxLevel, c.maxLevel);
    // DefaultCoins is in none of the texts, so it must stay the same in each row.
    EXPECT_DOUBLE_EQ(tuning.DefaultCoins, 1000.0);
}

// A bad value is skipped alone: with MaxHeart "many" and MaxLevel 200, MaxHeart stays 5 and
// MaxLevel goes from 120 to 200. Text that is no object changes nothing, so MaxLevel keeps the
// stored 120 and does not fall back to its default.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteTextTest,
    ::testing::Values(RemoteCase{"SomeKeys", R"({"MaxHeart":7})", 7, 120, true},
                      RemoteCase{"WrongTypeSkipped", R"({"MaxHeart":"many","MaxLevel":200})", 5,
                                 200, true},
                      RemoteCase{"Empty", R"({})", 5, 120, true},
                      RemoteCase{"NotAnObject", R"([7])", 5, 120, false},
                      RemoteCase{"NotJson", R"(MaxHeart=7)", 5, 120, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
