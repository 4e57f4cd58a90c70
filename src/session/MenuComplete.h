#pragma once
// The win menu's presentation: the earned stars pop in one by one with a chime, and the score
// counts up in steps of 100 to the level's score.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

class MenuComplete : public engine::Component {
  public:
    /// Step of the score count-up.
    static constexpr int kScoreStep = 100;
    static constexpr float kStarGap = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Text* scores = nullptr;

    /// Starts the stars and the score count-up.
    void Show();

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Routine StarsRoutine();
    engine::Routine ScoreRoutine();
};
