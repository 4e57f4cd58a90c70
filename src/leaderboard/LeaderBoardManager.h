#pragma once
// The leaderboard's start-up and its weekly bookkeeping; one manager lives for the whole run.
//
// Once the player's records are loaded it loads its own record, makes sure the device is
// registered (a stored token is enough), sends the first totals after a new registration, and
// then runs the weekly wallet reset once. From then on coin changes, newly passed levels and
// stored level results are sent as they happen. With the service off or unreachable every
// upload simply fails and the game plays on.
#include "economy/storage/LeaderBoardCommon.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace Core::Leaderboard::Script::Services {

class LeaderBoardManager : public engine::Component {
  public:
    static inline LeaderBoardManager* Instance = nullptr;

    ::Core::Storage::LeaderBoardCommon LeaderBoardCommon;

    /// Loads the record, registers when needed, then checks the week. Runs after the records.
    void InitLeaderBoard();
    void RegisterUserInfo();
    /// Resets the weekly wallet when the recorded week started before this week's Monday.
    void CheckAndResetWeekWallet();
    void ResetWeekWallet();
    /// A registration and its first upload are done: this week starts now.
    void MarkRegistered();
    bool IsReady() const { return ready_; }
    /// Writes LeaderBoardCommon at once.
    void SaveCommon();

    void SetFirstUpDateInfo();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();

    bool ready_ = false;
    bool weekChecked_ = false;
    engine::EventToken coins_ = 0, levels_ = 0, scores_ = 0;
};

}  // namespace Core::Leaderboard::Script::Services
