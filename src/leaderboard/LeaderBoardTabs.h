#pragma once
// The title of the ranking shown and the arrows that cycle through the rankings of its group.
// The tab chosen stays chosen for the rest of the run; the group stays all-time, as nothing in
// the game switches to the weekly rankings.
#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Core::Leaderboard::Script::UI {

class LeaderBoardTabs : public engine::Component {
  public:
    static inline LeaderBoardTabs* Instance = nullptr;
    static constexpr int TabsPerGroup = 2;

    /// 0 all-time, 1 weekly.
    static inline int activeRankType = 0;
    static inline int activeTab = 0;

    /// Shows the active ranking: title, analytics event, fetch.
    void LoadLeaderBoardTable();
    void OnBtnNextTabClicked();
    void OnBtnPreviousTabClicked();
    void OnBtnRankTypeGlobalClicked();
    void OnBtnRankTypeWeekClicked();

    engine::Text* title() const { return title_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Text* title_ = nullptr;
    engine::Button* next_ = nullptr;
    engine::Button* previous_ = nullptr;
};

}  // namespace Core::Leaderboard::Script::UI
