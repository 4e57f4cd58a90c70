#pragma once
// A spinner graphic: one turn every two seconds, on real time, for as long as it is shown.
#include "engine/Component.h"

namespace Core::Leaderboard::Script::UI {

class LoadingEffect : public engine::Component {
  public:
    static constexpr float SecondsPerTurn = 2.0f;
    void Update() override;
};

}  // namespace Core::Leaderboard::Script::UI
