#pragma once
// The leaderboard pop-up: the ranking's title between its arrows, the scrolling table, the
// player's own row pinned below it, the player's name with its edit button, and on the first
// visit a panel that asks for a name. Laid out in code when the scene gives no panel.
#include "economy/dialogs/BaseDialog.h"

namespace Core::Leaderboard::Script::UI {

class LeaderBoardDialog : public Common::BaseDialog {
  public:
    static inline LeaderBoardDialog* Instance = nullptr;

    /// The dialog of the scene's "CanvasGlobal", also before it was ever shown.
    static LeaderBoardDialog* Find();

    void Awake() override;
    void OnDestroy() override;

  protected:
    void BuildContent(engine::GameObject* panel) override;
    engine::Vector2 PanelSize() const override { return {900, 1500}; }

  private:
    static void BuildTabs(engine::GameObject* panel);
    static void BuildTable(engine::GameObject* panel);
    static void BuildNameArea(engine::GameObject* panel);
    static void BuildFirstVisit(engine::GameObject* panel);
};

}  // namespace Core::Leaderboard::Script::UI
