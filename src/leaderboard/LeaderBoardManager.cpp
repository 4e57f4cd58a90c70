/*
 * Ties the leaderboard to the player's records. Start waits for the records to load; then
 * InitLeaderBoard loads the leaderboard's own record, subscribes to the game's events and
 * registers the device. Both outcomes of the registration lead to the weekly check, which compares
 * the stored date with this week's Monday. Changes to the record are written at once through
 * SaveCommon.
 */
#include "leaderboard/LeaderBoardManager.h"

#include <exception>

#include "economy/currency/LoadedRecords.h"
#include "economy/storage/DataStorage.h"
#include "economy/storage/User.h"
#include "economy/storage/UserPlaying.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "leaderboard/UpdateUserInfoToServer.h"
#include "shared/LocalDateTime.h"
#include "utility/PersistentInstance.h"
#include "utility/Utils.h"

using Core::Storage::DataStorage;
using Core::Storage::LocalDateTime;

namespace Core::Leaderboard::Script::Services {

PONDLET_REGISTER_COMPONENT(LeaderBoardManager)

void LeaderBoardManager::Awake() {
    Utility::PersistentInstance::Claim(Instance, this);
}

void LeaderBoardManager::Start() {
    // A manager that does not hold the Instance slot stops here; a second set of subscriptions
    // would send each total twice.
    if (Instance != this) return;
    if (auto* data = ::Core::Storage::DataManager::Instance)
        data->AddAfterLoadDataCallbacks([this] { InitLeaderBoard(); });
    else
        engine::Debug::LogWarning("no data manager: the leaderboard stays off");
}

void LeaderBoardManager::OnDestroy() {
    Unsubscribe();
    Utility::PersistentInstance::Release(Instance, this);
}

// The record must be loaded before RegisterUserInfo, which reads its flag to decide whether to
// register.
void LeaderBoardManager::InitLeaderBoard() {
    LeaderBoardCommon = DataStorage::Load<::Core::Storage::LeaderBoardCommon>();
    ready_ = true;
    Subscribe();
    RegisterUserInfo();
}

void LeaderBoardManager::RegisterUserInfo() {
    if (LeaderBoardCommon.RegisterUserInfo) {
        CheckAndResetWeekWallet();
        return;
    }
    // The answer may arrive after this manager is gone, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<LeaderBoardManager> self(this);
    UpdateUserInfoToServer::RegisterUserInfo([self] {
        if (self) self->CheckAndResetWeekWallet();
    });
}

void LeaderBoardManager::MarkRegistered() {
    // Stamping today's date makes the weekly check that follows a new registration find the
    // current week and leave the wallet alone.
    LeaderBoardCommon.LastDaySetWeekData = LocalDateTime::Now().ToGeneralString();
    LeaderBoardCommon.RegisterUserInfo = true;
    SaveCommon();
}

void LeaderBoardManager::CheckAndResetWeekWallet() {
    if (weekChecked_) return;
    weekChecked_ = true;
    // If the week began on Monday the 6th, a stored 8th is 2 days after it and keeps the wallet; a
    // stored 5th gives -1 and leads to the reset.
    const auto last = LocalDateTime::ParseGeneral(LeaderBoardCommon.LastDaySetWeekData);
    const auto now = LocalDateTime::Now();
    const std::chrono::sys_days today{std::chrono::year(now.year) /
                                      std::chrono::month(static_cast<unsigned>(now.month)) /
                                      std::chrono::day(static_cast<unsigned>(now.day))};
    const std::chrono::year_month_day monday{Utility::Utils::GetPreviousMonday(today)};
    const LocalDateTime mondayStart{static_cast<int>(monday.year()),
                                    static_cast<int>(static_cast<unsigned>(monday.month())),
                                    static_cast<int>(static_cast<unsigned>(monday.day()))};
    // An unreadable date counts as an old week: the reset records a readable one.
    if (last && LocalDateTime::DaysBetween(mondayStart, *last) >= 0) return;
    LeaderBoardCommon.LastDaySetWeekData = now.ToGeneralString();
    SaveCommon();
    ResetWeekWallet();
}

void LeaderBoardManager::ResetWeekWallet() {
    auto* records = Currency::LoadedRecordsFor("the weekly wallet reset");
    if (!records) return;
    records->User.ResetWeekWallet();
    // Read after the reset, so the boards receive what the reset left in the record.
    UpdateUserInfoToServer::UpdateUserWeekCoinsToLeaderboard(records->User.CoinsWeek);
    UpdateUserInfoToServer::UpdateUserWeekGemsToLeaderboard(records->User.GemsWeek);
}

void LeaderBoardManager::SetFirstUpDateInfo() {
    LeaderBoardCommon.FirstUpDateUsername = true;
    SaveCommon();
}

// A failed write is logged and goes no further: callers carry on with the values in memory.
void LeaderBoardManager::SaveCommon() {
    try {
        DataStorage::Save(LeaderBoardCommon);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("LeaderBoardCommon not saved: ") + e.what());
    }
}

void LeaderBoardManager::Subscribe() {
    // Dropping old tokens first keeps a repeated InitLeaderBoard from doubling the uploads.
    Unsubscribe();
    // One coin change makes two uploads, the all-time total and the week's. The handlers capture
    // nothing, so they do not depend on this object.
    coins_ = ::Core::Storage::User::OnCoinsChanged.Subscribe([](double coins, double coinsWeek) {
        UpdateUserInfoToServer::UpdateUserCoinsToLeaderboard(coins);
        UpdateUserInfoToServer::UpdateUserWeekCoinsToLeaderboard(coinsWeek);
    });
    levels_ = ::Core::Storage::UserPlaying::OnLevelPassed.Subscribe(
        [](double levels) { UpdateUserInfoToServer::UpdateUserLevelsToLeaderboard(levels); });
    scores_ = ::Core::Storage::UserPlaying::OnTotalScoreChanged.Subscribe(
        [](double total) { UpdateUserInfoToServer::UpdateUserScoresToLeaderboard(total); });
}

void LeaderBoardManager::Unsubscribe() {
    if (coins_) ::Core::Storage::User::OnCoinsChanged.Unsubscribe(coins_);
    if (levels_) ::Core::Storage::UserPlaying::OnLevelPassed.Unsubscribe(levels_);
    if (scores_) ::Core::Storage::UserPlaying::OnTotalScoreChanged.Unsubscribe(scores_);
    // Zero stands for "not subscribed", which lets this run again, or before Subscribe, without
    // effect.
    coins_ = levels_ = scores_ = 0;
}

}  // namespace Core::Leaderboard::Script::Services
