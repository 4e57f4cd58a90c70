#pragma once
// The map's leaderboard button: put it on any object with a Button; a tap opens the dialog.
#include "engine/Component.h"

namespace Core::Leaderboard::Script::UI {

class ButtonLeaderBoard : public engine::Component {
  public:
    /// Logs "btn_home_leaderboard", clicks and shows the leaderboard dialog.
    static void OnClick();
    void Start() override;
};

}  // namespace Core::Leaderboard::Script::UI
