#pragma once
// The scrolling table of one ranking and the player's own row pinned below it. Every showing
// fetches afresh; nothing is cached between openings. A failed fetch empties the table, keeps
// the spinner and shows "Network Error!".
#include <string>
#include <vector>

#include "engine/Component.h"
#include "leaderboard/LeaderBoardListUserData.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Core::Leaderboard::Script::UI {

class LeaderBoardRow;

class LeaderBoardTable : public engine::Component {
  public:
    static inline LeaderBoardTable* Instance = nullptr;
    static constexpr float RowHeight = 112.0f;
    static constexpr float RowStep = 124.0f;

    engine::Ref<engine::RectTransform> userList;  ///< the rows' container
    engine::Ref<LeaderBoardRow> currentUser;      ///< the pinned row of the player
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> loadingEffect;
    float rowWidth = 840.0f;  ///< reference pixels

    /// Fetches `name` and shows it.
    void GetLeaderBoard(const std::string& name);
    /// Shows an answer: rows with a positive score, the player's row highlighted.
    void Fill(const Storage::LeaderBoardListUserData& answer);
    /// The failure look: no rows, the pinned row and the name cleared, the spinner kept.
    void ShowFailure();

    int RowCount() const { return static_cast<int>(rows_.size()); }
    LeaderBoardRow* Row(int i) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    void RemoveRows();
    std::vector<engine::Ref<LeaderBoardRow>> rows_;
    /// Grows with every fetch, so an answer that arrives after a newer fetch began is dropped.
    unsigned fetch_ = 0;
};

}  // namespace Core::Leaderboard::Script::UI
